#include "ContourTree.h"

#include "Corvalin/Position/Position.h"
#include "Tessarin/Layout/LayoutUnits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <new>
#include <random>
#include <sstream>
#include <unordered_map>

namespace kvx::test {

// ---- segments ----------------------------------------------------------------------------

void CContourSegment::Segment(double x1, double y1, double x2, double y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
}

void CContourSegment::Start(double &x, double &y)
{
    x = m_x1;
    y = m_y1;
}

void CContourSegment::End(double &x, double &y)
{
    x = m_x2;
    y = m_y2;
}

void CContourSegment::SetFlags(int bits, bool on)
{
    m_flags = on ? (m_flags | bits) : (m_flags & ~bits);
}

void CContourSegment::LineCond(nsLayout::IContour *contour, nsLayout::ISegment *previous)
{
    const auto *box = static_cast<const CContourRecord *>(contour);
    m_line = box ? box->m_lineRule : 0;
    if (m_line == 0)
        if (const auto *before = static_cast<const CContourSegment *>(previous))
            m_line = before->m_line;
}

void CContourSegment::NextCond(nsLayout::IContour *contour, nsLayout::ISegment *next)
{
    const auto *box = static_cast<const CContourRecord *>(contour);
    int other = box ? box->m_lineRule : 0;
    if (other == 0) {
        const auto *after = static_cast<const CContourSegment *>(next);
        if (!after)
            return;
        other = after->m_line;
    }
    if (other != m_line)
        m_line = 0;
}

// ---- records -----------------------------------------------------------------------------

void CContourRecord::ChoiceAnswers(nsLayout::SContourChoice &answers)
{
    answers.group = m_group;
    answers.hidden = m_hiddenBox;
    answers.style = m_style;
    answers.count = int(m_children.size());
    answers.assistantChildren = 0;
    answers.freeForm = IsFreeForm(answers.freeFormMode);
    answers.downDrill = m_drilled;
    answers.upDrill = m_upDrill;
    answers.collapsed = m_collapsed;
    answers.multiRecord = false;
    answers.contours = int(m_children.size());
    answers.demoteGroup = m_demote;
    answers.demoteGroupKnown = true;
}

void CContourRecord::ApplyStyling(const nsLayout::SContourStyling &styling)
{
    // A record keeps no fields' side, box border or filling: the style, the place among its
    // siblings and the group border are what it answers later.
    m_layoutStyle = styling.style;
    m_indexInParent = styling.indexInParent;
    m_groupBorder = styling.groupBorder;
    m_styled = true;
}

void CContourRecord::StartPlacing(nsLayout::SContourPlacing &placing)
{
    AdjustedSize(placing.width, placing.height);
    Extents(-placing.width / 2, 0, placing.width / 2, placing.height);
    for (int i = 0; i < 4; ++i)
        placing.extents[i] = placing.border[i] = m_extents[i];
    // HConnectPoints and VConnectPoints below answer from the extents alone, or leave what
    // they are given.
    placing.plainCrossing = !m_tree->m_askCrossings && !m_tree->m_crossingsAsGiven;
    placing.crossingsAsGiven = !m_tree->m_askCrossings && m_tree->m_crossingsAsGiven;
}

void CContourRecord::ContoursAt(int first, int count, nsLayout::IContour **out)
{
    for (int i = 0; i < count; ++i)
        out[i] = ContourAt(first + i);
}

void CContourRecord::AdjustedSize(double &width, double &height)
{
    width = m_group ? 0 : m_width;
    height = m_group ? 0 : m_height;
}

bool CContourRecord::IsDrillLabel(double &height, int &alignment)
{
    height = m_tree->m_drillLabel;
    alignment = 2;
    return m_drilled && height > 0;
}

void CContourRecord::HConnectPoints(double, double, double &first, double &second)
{
    // A rectangle: across it at any height lie its left and right edges.
    if (m_tree->m_crossingsAsGiven)
        return;
    first = 0;
    second = m_extents[2] - m_extents[0];
}

void CContourRecord::VConnectPoints(double, double, double &first, double &second)
{
    if (m_tree->m_crossingsAsGiven)
        return;
    first = 0;
    second = m_extents[3] - m_extents[1];
}

void CContourRecord::Extents(double left, double top, double right, double bottom)
{
    m_extents[0] = left;
    m_extents[1] = top;
    m_extents[2] = right;
    m_extents[3] = bottom;
    ++m_extentSets;
}

void CContourRecord::Extents(double &left, double &top, double &right, double &bottom, bool)
{
    left = m_extents[0];
    top = m_extents[1];
    right = m_extents[2];
    bottom = m_extents[3];
}

void CContourRecord::GroupRect(double left, double top, double right, double bottom)
{
    m_groupRectStored = true;
    m_groupRect[0] = left;
    m_groupRect[1] = top;
    m_groupRect[2] = right;
    m_groupRect[3] = bottom;
}

void CContourRecord::ChildExtents(double left, double top, double right, double bottom)
{
    m_childExtents[0] = left;
    m_childExtents[1] = top;
    m_childExtents[2] = right;
    m_childExtents[3] = bottom;
}

void CContourRecord::Border(double &left, double &top, double &right, double &bottom)
{
    Extents(left, top, right, bottom, false);
}

bool CContourRecord::IsFreeForm(int &mode)
{
    mode = m_freeFormMode < 0 ? 0 : m_freeFormMode;
    return m_freeFormMode >= 0;
}

void CContourRecord::EmployeeCount(int &count, int &assistantChildren)
{
    count = int(m_children.size());
    assistantChildren = 0;
}

void CContourRecord::EmployeeSpace(double (&values)[9])
{
    for (int i = 0; i < 9; ++i)
        values[i] = m_tree->m_spacing[i];
}

nsLayout::IContour *CContourRecord::ContourAt(int index)
{
    return index >= 0 && size_t(index) < m_children.size() ? m_children[size_t(index)] : nullptr;
}

nsLayout::ISegment *CContourRecord::NewSegment(nsLayout::IContour *other, int kind)
{
    CContourSegment *segment = m_tree->newSegment();
    segment->m_owner = this;
    segment->m_other = static_cast<CContourRecord *>(other);
    segment->m_kind = kind;
    m_segments.push_back(segment);
    return segment;
}

nsLayout::ISegment *CContourRecord::SegmentAt(int index)
{
    return index >= 0 && size_t(index) < m_segments.size() ? m_segments[size_t(index)] : nullptr;
}

void CContourRecord::LayoutStyle(int style, int indexInParent)
{
    m_layoutStyle = style;
    m_indexInParent = indexInParent;
}

void CContourRecord::Displacement(double dx, double dy)
{
    m_displacement[0] = dx;
    m_displacement[1] = dy;
}

void CContourRecord::ConnectorWidth(double &width)
{
    width = m_tree->m_connectorWidth;
}

// ---- the tree ----------------------------------------------------------------------------

CContourTree::CContourTree() = default;
CContourTree::~CContourTree() = default;

namespace {
constexpr size_t segmentsPerBlock = 4096;
}

CContourSegment *CContourTree::newSegment()
{
    const size_t block = m_segmentCount / segmentsPerBlock;
    if (block == m_segmentBlocks.size())
        m_segmentBlocks.push_back(std::make_unique<CContourSegment[]>(segmentsPerBlock));
    CContourSegment *segment = &m_segmentBlocks[block][m_segmentCount++ % segmentsPerBlock];
    // Made anew in its slot (no fresh record built and copied over it).
    segment->~CContourSegment();
    return new (segment) CContourSegment();
}

/// A row of a tree to be made: the parent is the index of an earlier row (-1: the root).
struct CContourTree::SRow
{
    int id = 0;
    int parent = -1;
    double width = 0, height = 0;
    bool group = false;
};

namespace {
constexpr size_t contourTreeSlotsPerSlab = 256;
}

CContourTree::SRecordSlot *CContourTree::nextSlot()
{
    if (m_freeSlot == m_slotsEnd) {
        m_slabs.push_back(std::make_unique<SRecordSlot[]>(contourTreeSlotsPerSlab));
        m_freeSlot = m_slabs.back().get();
        m_slotsEnd = m_freeSlot + contourTreeSlotsPerSlab;
    }
    return m_freeSlot++;
}

CContourRecord *CContourTree::newRecord(SRecordSlot *slot)
{
    auto *record = new (slot->bytes) CContourRecord();
    record->m_tree = this;
    m_records.emplace_back(record);
    return record;
}

CContourRecord *CContourTree::Add(int id, CContourRecord *parent, double width, double height)
{
    CContourRecord *record = newRecord(nextSlot());
    record->m_id = id;
    record->m_parent = parent;
    record->m_width = width;
    record->m_height = height;
    if (parent)
        parent->m_children.push_back(record);
    return record;
}

std::unique_ptr<CContourTree> CContourTree::fromRows(const std::vector<SRow> &rows)
{
    auto tree = std::make_unique<CContourTree>();
    const size_t count = rows.size();
    if (count == 0)
        return tree;
    // The rows' children, in row order, as ranges of one list.
    std::vector<size_t> first(count + 1, 0);
    for (const SRow &row : rows)
        if (row.parent >= 0)
            ++first[size_t(row.parent) + 1];
    for (size_t i = 0; i < count; ++i)
        first[i + 1] += first[i];
    std::vector<size_t> children(first[count]);
    {
        std::vector<size_t> filled(first.begin(), first.end() - 1);
        for (size_t i = 0; i < count; ++i)
            if (rows[i].parent >= 0)
                children[filled[size_t(rows[i].parent)]++] = i;
    }
    // The building walk's order: a box entered makes the makers of all its subordinates at
    // once, then goes down into the first of them (an explicit stack: a chain a million deep).
    std::vector<size_t> slotOf(count, 0), rowAt(count, 0);
    size_t next = 1;
    std::vector<size_t> stack{0};
    while (!stack.empty()) {
        const size_t row = stack.back();
        stack.pop_back();
        for (size_t at = first[row]; at < first[row + 1]; ++at) {
            slotOf[children[at]] = next;
            rowAt[next++] = children[at];
        }
        for (size_t at = first[row + 1]; at > first[row]; --at)
            stack.push_back(children[at - 1]);
    }
    tree->m_slabs.push_back(std::make_unique<SRecordSlot[]>(count));
    SRecordSlot *slab = tree->m_slabs.back().get();
    tree->m_records.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        CContourRecord *record = tree->newRecord(slab + slotOf[i]);
        record->m_id = rows[i].id;
        record->m_width = rows[i].width;
        record->m_height = rows[i].height;
        record->m_group = rows[i].group;
    }
    // Each child list made at its size, in the walk's order too.
    for (size_t slot = 0; slot < count; ++slot) {
        const size_t row = rowAt[slot];
        if (first[row + 1] > first[row])
            tree->m_records[row]->m_children.reserve(first[row + 1] - first[row]);
    }
    for (size_t i = 0; i < count; ++i)
        if (rows[i].parent >= 0) {
            CContourRecord *parent = tree->m_records[size_t(rows[i].parent)].get();
            tree->m_records[i]->m_parent = parent;
            parent->m_children.push_back(tree->m_records[i].get());
        }
    return tree;
}

void CContourTree::ClearResults()
{
    m_segmentCount = 0;
    for (const auto &record : m_records) {
        record->m_segments.clear();
        for (double &value : record->m_extents)
            value = 0;
        for (double &value : record->m_childExtents)
            value = 0;
        record->m_extentSets = 0;
        record->m_styled = record->m_groupRectStored = false;
        record->m_groupBorder = 0;
        if (record->m_unwidened[0] >= 0) {
            record->m_width = record->m_unwidened[0];
            record->m_height = record->m_unwidened[1];
            record->m_unwidened[0] = record->m_unwidened[1] = -1;
        }
    }
}

void CContourTree::SetStyleEverywhere(int style)
{
    for (const auto &record : m_records)
        record->m_style = style;
}

CContourRecord *CContourTree::WrapInGroup(CContourRecord *child)
{
    CContourRecord *parent = child->m_parent;
    CContourRecord *group = newRecord(nextSlot());
    group->m_id = int(m_records.size()) - 1 + 1000000000; // the number before it was added
    group->m_parent = parent;
    group->m_group = true;
    group->m_style = child->m_style;
    if (parent)
        for (CContourRecord *&slot : parent->m_children)
            if (slot == child)
                slot = group;
    group->m_children.push_back(child);
    child->m_parent = group;
    return group;
}

CContourRecord *CContourTree::MakeAssistants(CContourRecord *owner, int count, int code)
{
    count = std::min<int>(count, int(owner->m_children.size()));
    CContourRecord *group = newRecord(nextSlot());
    group->m_id = int(m_records.size()) - 1 + 1000000000; // the number before it was added
    group->m_parent = owner;
    group->m_group = true;
    group->m_style = code;
    group->m_children.assign(owner->m_children.begin(), owner->m_children.begin() + count);
    for (CContourRecord *child : group->m_children)
        child->m_parent = group;
    owner->m_children.erase(owner->m_children.begin(), owner->m_children.begin() + count);
    owner->m_children.insert(owner->m_children.begin(), group);
    return group;
}

void CContourTree::AddAssistants(std::uint32_t seed, int code)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<CContourRecord *> owners;
    for (const auto &record : m_records)
        if (!record->m_group && record->m_children.size() >= 2 && percent(random) < 40)
            owners.push_back(record.get());
    for (CContourRecord *owner : owners) {
        // Boxes only: a demoted group stays where it is.
        int boxes = 0;
        while (size_t(boxes) < owner->m_children.size() &&
               !owner->m_children[size_t(boxes)]->m_group)
            ++boxes;
        const int wanted = 1 + percent(random) % 3;
        if (boxes > 0)
            MakeAssistants(owner, std::min(wanted, boxes), code);
    }
}

void CContourTree::Decorate(std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> percent(0, 99);
    const int modes[] = {0, 256, 512, 1024, 2048, 128 | 512, 128};
    const size_t count = m_records.size();
    std::vector<CContourRecord *> toDemote;
    for (size_t i = 1; i < count; ++i) {
        CContourRecord *record = m_records[i].get();
        if (record->m_group)
            continue;
        const int roll = percent(random);
        if (roll < 3)
            record->m_collapsed = true;
        else if (roll < 6)
            record->m_hiddenBox = true;
        else if (roll < 8)
            record->m_drilled = true;
        else if (roll < 10)
            record->m_freeFormMode = modes[size_t(percent(random)) % std::size(modes)];
        if (record->m_children.size() >= 3 && percent(random) < 10)
            toDemote.push_back(
                record->m_children[percent(random) < 50 ? 0 : record->m_children.size() - 1]);
    }
    for (CContourRecord *child : toDemote) {
        if (child->m_parent && child->m_parent->m_group)
            continue;
        CContourRecord *group = WrapInGroup(child);
        group->m_demote = true;
        group->m_demoteLevel = 1 + percent(random) % 3;
    }
}

bool CContourTree::OptimizeRatio(double &ratio)
{
    ratio = m_ratio;
    return m_ratio > 0;
}

void CContourTree::DrillSize(double &width, double &height)
{
    width = m_drillWidth;
    height = m_drillHeight;
}

std::unique_ptr<CContourTree> CContourTree::FromOrganisation(CPosition *root, std::uint32_t seed)
{
    if (!root)
        return std::make_unique<CContourTree>();
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> widths(1.2, 2.2), heights(0.6, 1.2);
    // Breadth first with an explicit queue: the organisation may be a chain a million deep.
    std::vector<std::pair<CPosition *, int>> queue{{root, -1}};
    std::vector<SRow> rows;
    for (size_t at = 0; at < queue.size(); ++at) {
        auto [position, parent] = queue[at];
        const int kind = position->GetKind();
        const bool group =
            kind == CPosition::pkSubChartTop || kind == CPosition::pkGroupBox || position == root;
        const double w = widths(random), h = heights(random);
        rows.push_back({int(at), parent, group ? 0 : w, group ? 0 : h, group});
        for (const XPtr<CPosition> &child : position->Children())
            queue.emplace_back(child.Get(), int(at));
    }
    return fromRows(rows);
}

namespace {

bool parseNumber(std::string_view text, double &value)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    if (text.empty())
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

} // namespace

std::unique_ptr<CContourTree> CContourTree::FromCsv(const std::string &text, std::string &error)
{
    std::vector<SRow> rows;
    std::unordered_map<long long, int> byId; // the row of each id
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (line.empty() || line == "\r")
            continue;
        std::vector<std::string_view> fields;
        std::string_view rest(line);
        for (size_t comma; (comma = rest.find(',')) != std::string_view::npos;) {
            fields.push_back(rest.substr(0, comma));
            rest.remove_prefix(comma + 1);
        }
        fields.push_back(rest);
        double values[4] = {};
        bool numeric = fields.size() == 4;
        for (size_t i = 0; numeric && i < 4; ++i)
            numeric = parseNumber(fields[i], values[i]);
        if (!numeric) {
            if (lineNumber == 1 && fields.size() == 4)
                continue; // a header row
            error = "line " + std::to_string(lineNumber) + ": not four numbers";
            return nullptr;
        }
        const double limit = 1e6;
        if (values[0] != std::floor(values[0]) || values[1] != std::floor(values[1]) ||
            std::abs(values[0]) > 2147483647.0 || std::abs(values[1]) > 2147483647.0) {
            error = "line " + std::to_string(lineNumber) + ": ids must be whole numbers";
            return nullptr;
        }
        if (values[2] < 0 || values[3] < 0 || values[2] > limit || values[3] > limit) {
            error = "line " + std::to_string(lineNumber) + ": a size out of range";
            return nullptr;
        }
        const long long id = (long long)values[0], parentId = (long long)values[1];
        if (byId.count(id)) {
            error = "line " + std::to_string(lineNumber) + ": id used twice";
            return nullptr;
        }
        int parent = -1;
        if (parentId == -1) {
            if (!rows.empty()) {
                error = "line " + std::to_string(lineNumber) + ": a second root";
                return nullptr;
            }
        } else {
            const auto found = byId.find(parentId);
            if (found == byId.end()) {
                error = "line " + std::to_string(lineNumber) + ": parent not defined before";
                return nullptr;
            }
            parent = found->second;
        }
        byId[id] = int(rows.size());
        rows.push_back({int(id), parent, values[2], values[3], false});
    }
    if (rows.empty()) {
        error = "no rows";
        return nullptr;
    }
    return fromRows(rows);
}

std::string CContourTree::ToCsv() const
{
    std::ostringstream out;
    out.precision(17);
    out << "id,parent,width,height\n";
    for (const auto &record : m_records)
        out << record->m_id << ',' << (record->m_parent ? record->m_parent->m_id : -1) << ','
            << record->m_width << ',' << record->m_height << '\n';
    return out.str();
}

} // namespace kvx::test
