#include "LayoutChecks.h"

#include "ContourTree.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace kvx::test {

namespace {

constexpr double eps = 1e-6;

struct SRect
{
    double l, t, r, b;
};

SRect rectOf(const double (&v)[4])
{
    return {v[0], v[1], v[2], v[3]};
}

bool onBorder(const SRect &rect, double x, double y)
{
    const bool inside = x >= rect.l - eps && x <= rect.r + eps && y >= rect.t - eps &&
                        y <= rect.b + eps;
    if (!inside)
        return false;
    return std::abs(x - rect.l) <= eps || std::abs(x - rect.r) <= eps ||
           std::abs(y - rect.t) <= eps || std::abs(y - rect.b) <= eps;
}

bool onSegment(const CContourSegment &s, double x, double y)
{
    const double dx = s.m_x2 - s.m_x1, dy = s.m_y2 - s.m_y1;
    const double length2 = dx * dx + dy * dy;
    if (length2 <= eps * eps)
        return std::abs(x - s.m_x1) <= eps && std::abs(y - s.m_y1) <= eps;
    double t = ((x - s.m_x1) * dx + (y - s.m_y1) * dy) / length2;
    t = std::clamp(t, 0.0, 1.0);
    const double px = s.m_x1 + t * dx - x, py = s.m_y1 + t * dy - y;
    return px * px + py * py <= eps * eps * 4;
}

bool isAssistantBlock(const CContourRecord &record)
{
    return record.m_group && record.m_style != 256 && (record.m_style & 0x1F) == 21;
}

bool isAssistantCode(int code)
{
    return code != 256 && (code & 0x1F) == 21;
}

bool isLineCode(int code)
{
    return code == 149 || code == 181 || code == 213;
}

/// The code of the maker a record gets (a contour tree has no automatic or forced styles): a
/// box never keeps an assistant code, and a superior list is a plain list for a group or in a
/// co-manager branch.
int makerCode(const CContourRecord &record)
{
    auto boxCode = [](const CContourRecord &r) {
        int code = r.m_style;
        if (!r.m_group && isAssistantCode(code)) {
            switch (code) {
            case 53: code = 10; break;
            case 85: code = 6; break;
            case 117: code = 16; break;
            case 149: code = 1; break;
            case 181: code = 2; break;
            case 213: code = 0; break;
            case 245: code = 19; break;
            default: code = 11; break;
            }
        }
        return code == 256 ? 0 : code;
    };
    int code = boxCode(record);
    if (code == 19 && (record.m_group || (record.m_parent && boxCode(*record.m_parent) == 20)))
        code = 16;
    return code;
}

int assistantMakerStyle(const CContourRecord &group);

/// The style of the maker standing for `record`'s parent: a box's or group's code, or the
/// style of the assistant maker an assistant group got.
int parentMakerStyle(const CContourRecord &record)
{
    const CContourRecord *parent = record.m_parent;
    if (!parent)
        return 0;
    if (parent->m_group && isAssistantCode(parent->m_style))
        return assistantMakerStyle(*parent);
    return makerCode(*parent);
}

/// Whether a group of code 149, 181 or 213 gets a line assistant maker by the maker choice:
/// a superior list owner, and an owner whose parent is a column block of those codes or a
/// co-manager branch, give the column and two-column makers instead.
bool choosesLine(const CContourRecord &group)
{
    if (!isLineCode(group.m_style))
        return false;
    if (!group.m_parent)
        return true; // the chart's top group: nothing to choose by
    const CContourRecord &owner = *group.m_parent;
    if (makerCode(owner) == 19)
        return false;
    if (!owner.m_parent)
        return true;
    const int g = parentMakerStyle(owner);
    if (isAssistantCode(g)) {
        const int variant = g & 0xF5;
        return !isLineCode(variant);
    }
    return (g & 0x1F) != 20;
}

/// An assistant group of line or list assistants inside an assistant group has no owner box:
/// it lays out as an ordinary group, one more member of the outer group.
bool nestedAsOrdinary(const CContourRecord &group)
{
    const CContourRecord *owner = group.m_parent;
    if (!owner || !owner->m_group || !isAssistantCode(owner->m_style) ||
        assistantMakerStyle(*owner) == 0)
        return false;
    return choosesLine(group) || group.m_style == 117 || group.m_style == 245;
}

/// The style of the maker an assistant group gets: its own code for line and list
/// assistants, 21, 53 or 85 for the column blocks, 0 for an ordinary group.
int assistantMakerStyle(const CContourRecord &group)
{
    if (nestedAsOrdinary(group))
        return 0;
    switch (group.m_style) {
    case 21:
    case 53:
    case 85:
    case 117:
    case 245: return group.m_style;
    case 149:
    case 181:
    case 213:
        if (choosesLine(group))
            return group.m_style;
        return group.m_style == 149 ? 53 : group.m_style == 181 ? 21 : 85;
    default: return 53;
    }
}

/// The owner's assistant block: the first of its assistant groups that gets an assistant
/// maker. A second one is laid out as one of the owner's ordinary members.
bool isOwnersBlock(const CContourRecord &group)
{
    if (!group.m_parent || !isAssistantBlock(group))
        return false;
    for (const CContourRecord *child : group.m_parent->m_children)
        if (isAssistantBlock(*child) && assistantMakerStyle(*child) != 0)
            return child == &group;
    return false;
}

/// Line assistants stand level with their owner: their own branches hang beside the owner's,
/// which starts below their row, not below their branches (the family checks hold those).
bool standsInLine(const CContourRecord &group)
{
    return isLineCode(group.m_style) && assistantMakerStyle(group) == group.m_style;
}

/// The first subordinate of a co-manager branch (the owner's assistant block does not count)
/// when there are at least two more.
bool isCoManager(const CContourRecord &parent, const CContourRecord &record)
{
    std::vector<const CContourRecord *> ordinary;
    for (const CContourRecord *child : parent.m_children)
        if (!isOwnersBlock(*child))
            ordinary.push_back(child);
    return ordinary.size() > 2 && ordinary.front() == &record;
}

std::string name(const CContourRecord &record)
{
    return "box " + std::to_string(record.m_id);
}

/// On the frame a maker drew around a branch (a list's group rectangle), its border line
/// as wide as the record's or its owner's border width. The first pass hands a frame its
/// border kind; a layout by the final pass alone hands none, and there the rectangle the pass
/// stored stands for the frame.
bool onFrame(const CContourRecord *record, double x, double y)
{
    if (!record)
        return false;
    const bool framed =
        record->m_groupBorder != 0 || (!record->m_styled && record->m_groupRectStored);
    if (!framed)
        return false;
    const SRect frame = rectOf(record->m_groupRect);
    double width = record->m_borderWidth;
    if (record->m_parent)
        width = std::max(width, record->m_parent->m_borderWidth);
    if (x < frame.l - eps || x > frame.r + eps || y < frame.t - eps || y > frame.b + eps)
        return false;
    const double edge = std::min({x - frame.l, frame.r - x, y - frame.t, frame.b - y});
    return edge <= width + eps;
}

/// Laid out in an assistant group (maybe through groups inside it): beside or below its
/// owner, never above it.
bool inAssistantGroup(const CContourRecord &record)
{
    for (const CContourRecord *group = record.m_parent; group && group->m_group;
         group = group->m_parent)
        if (group->m_layoutStyle != 256 && (group->m_layoutStyle & 0x1F) == 21)
            return true;
    return false;
}

/// Listed in a box list: the list's frame has the connector, its boxes have none.
bool inBoxList(const CContourRecord &record)
{
    const CContourRecord *list = record.m_parent;
    if (!list)
        return false;
    const int style = list->m_layoutStyle;
    return (style >= 16 && style <= 19) || style == 117 || style == 245;
}

} // namespace

std::vector<std::string> CLayoutChecks::Check(const CContourTree &tree, size_t limit)
{
    std::vector<std::string> failures;
    auto fail = [&](const std::string &text) {
        if (failures.size() < limit)
            failures.push_back(text);
    };
    const int orientation = tree.m_orientation;
    // Laid out: reached from the root without entering a collapsed or drilled box. The
    // branch below a free-form box keeps the user's place (it may lie over others), and a
    // co-manager's box is stretched behind its co-subordinates: neither takes part in the
    // overlap check.
    std::unordered_set<const CContourRecord *> laidOut, apart;
    std::vector<const CContourRecord *> order;
    if (tree.Root()) {
        std::vector<std::pair<const CContourRecord *, bool>> stack{{tree.Root(), false}};
        while (!stack.empty()) {
            const auto [record, inFreeForm] = stack.back();
            stack.pop_back();
            laidOut.insert(record);
            order.push_back(record);
            if (inFreeForm)
                apart.insert(record);
            const CContourRecord *parent = record->m_parent;
            if (parent && parent->m_style == 20 && isCoManager(*parent, *record))
                apart.insert(record);
            if (record->m_collapsed || record->m_drilled)
                continue;
            const bool below = inFreeForm || record->m_freeFormMode >= 0;
            for (const CContourRecord *child : record->m_children)
                stack.push_back({child, below});
        }
    }
    auto shownBox = [&](const CContourRecord *record) {
        return laidOut.count(record) && !record->m_group && !record->m_hiddenBox &&
               record->m_width > 0 && record->m_height > 0;
    };

    // Overlaps, swept from left to right.
    std::vector<const CContourRecord *> boxes;
    for (const CContourRecord *record : order)
        if (shownBox(record) && !apart.count(record))
            boxes.push_back(record);
    std::sort(boxes.begin(), boxes.end(), [](auto *a, auto *b) {
        return a->m_extents[0] < b->m_extents[0] ||
               (a->m_extents[0] == b->m_extents[0] && a->m_id < b->m_id);
    });
    for (size_t i = 0; i < boxes.size(); ++i) {
        const SRect a = rectOf(boxes[i]->m_extents);
        if (std::abs((a.r - a.l) - boxes[i]->m_width) > 1.0 / 144 + eps ||
            std::abs((a.b - a.t) - boxes[i]->m_height) > 1.0 / 144 + eps)
            fail(name(*boxes[i]) + " changed its size");
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const SRect b = rectOf(boxes[j]->m_extents);
            if (b.l >= a.r - eps)
                break;
            if (b.t < a.b - eps && a.t < b.b - eps)
                fail(name(*boxes[i]) + " overlaps " + name(*boxes[j]));
        }
    }

    // Below the superior, and the child extents holding the branch.
    for (const CContourRecord *record : order) {
        const SRect own = rectOf(record->m_extents);
        const SRect extent = rectOf(record->m_childExtents);
        if (own.l < extent.l - eps || own.t < extent.t - eps || own.r > extent.r + eps ||
            own.b > extent.b + eps)
            fail(name(*record) + ": child extents do not hold its box");
        if (!record->m_collapsed && !record->m_drilled && record->m_freeFormMode < 0 &&
            !apart.count(record))
            for (const CContourRecord *child : record->m_children) {
                if (child->m_freeFormMode >= 0)
                    continue; // a free-form branch keeps its own place
                const SRect inner = rectOf(child->m_childExtents);
                if (inner.l < extent.l - eps || inner.t < extent.t - eps ||
                    inner.r > extent.r + eps || inner.b > extent.b + eps)
                    fail(name(*record) + ": child extents do not hold " + name(*child));
            }
        if (!shownBox(record))
            continue;
        const CContourRecord *superior = record->m_parent;
        while (superior && superior->m_group)
            superior = superior->m_parent;
        if (!superior || superior->m_group)
            continue;
        const SRect up = rectOf(superior->m_extents);
        if (inAssistantGroup(*record)) {
            // Its middle, at least: a line assistant taller than its owner may stand
            // centred on the owner's line.
            const double x = (own.l + own.r) / 2, y = (own.t + own.b) / 2;
            const bool notAbove = orientation == 1   ? x >= up.l - eps
                                  : orientation == 2 ? x <= up.r + eps
                                  : orientation == 3 ? y <= up.b + eps
                                                     : y >= up.t - eps;
            if (!notAbove)
                fail(name(*record) + " stands above its owner " + name(*superior));
            continue;
        }
        const bool below = orientation == 1   ? own.l >= up.r - eps
                           : orientation == 2 ? own.r <= up.l + eps
                           : orientation == 3 ? own.b <= up.t + eps
                                              : own.t >= up.b - eps;
        if (!below)
            fail(name(*record) + " is not below its superior " + name(*superior));
    }

    // An owner's ordinary branches start below its assistant block.
    for (const CContourRecord *record : order) {
        if (record->m_collapsed || record->m_drilled || record->m_freeFormMode >= 0)
            continue;
        const CContourRecord *block = nullptr;
        for (const CContourRecord *child : record->m_children)
            if (isOwnersBlock(*child)) {
                block = child;
                break;
            }
        if (!block)
            continue;
        // The maker the block got, as the choice by its owner and the owner's parent gives.
        const int wanted = assistantMakerStyle(*block);
        if (block->m_layoutStyle != wanted)
            fail("the assistants of " + name(*record) + " were laid out in style " +
                 std::to_string(block->m_layoutStyle) + ", not " + std::to_string(wanted));
        if (block->m_children.empty() || standsInLine(*block))
            continue;
        const SRect bottom = rectOf(block->m_childExtents);
        for (const CContourRecord *child : record->m_children) {
            if (child == block || child->m_freeFormMode >= 0)
                continue;
            const SRect branch = rectOf(child->m_childExtents);
            const bool below = orientation == 1   ? branch.l >= bottom.r - eps
                               : orientation == 2 ? branch.r <= bottom.l + eps
                               : orientation == 3 ? branch.b <= bottom.t + eps
                                                  : branch.t >= bottom.b - eps;
            if (!below)
                fail(name(*child) + " does not start below the assistants of " + name(*record));
        }
    }

    // Connectors: every shown end touches a box border or another shown piece of its owner's
    // (or of the box it leads to); every shown box under a superior box is reached.
    std::unordered_map<const CContourRecord *, std::vector<const CContourSegment *>> byOwner;
    for (const CContourRecord *record : order)
        for (const CContourSegment *segment : record->m_segments)
            if (!segment->m_hidden)
                byOwner[record].push_back(segment);
    std::unordered_set<const CContourRecord *> reached;
    for (const auto &ownerSegments : byOwner) {
        // Named references, not a structured binding: the lambdas below capture them (clang
        // before 16 refuses a captured binding).
        const CContourRecord *const owner = ownerSegments.first;
        const auto &segments = ownerSegments.second;
        for (const CContourSegment *segment : segments) {
            std::vector<const CContourSegment *> near = segments;
            auto addPiecesOf = [&](const CContourRecord *record) {
                const auto other = byOwner.find(record);
                if (other != byOwner.end())
                    near.insert(near.end(), other->second.begin(), other->second.end());
            };
            if (segment->m_other && segment->m_other != owner)
                addPiecesOf(segment->m_other);
            // A chain may run on through a group without a box of its own (a block of
            // assistants below its owner): the group's pieces and its owner's meet.
            for (const CContourRecord *child : owner->m_children)
                if (child->m_group)
                    addPiecesOf(child);
            if (owner->m_group && owner->m_parent)
                addPiecesOf(owner->m_parent);
            auto touches = [&](double x, double y) {
                if (onBorder(rectOf(owner->m_extents), x, y))
                    return true;
                if (segment->m_other && onBorder(rectOf(segment->m_other->m_extents), x, y))
                    return true;
                if (onFrame(owner, x, y) || onFrame(segment->m_other, x, y))
                    return true;
                for (const CContourRecord *member : owner->m_children)
                    if (member->m_group && onFrame(member, x, y))
                        return true;
                // A group's connectors run among its members and to its owner's box or
                // the owner's own lines.
                if (owner->m_group && owner->m_parent) {
                    if (onBorder(rectOf(owner->m_parent->m_extents), x, y) ||
                        onFrame(owner->m_parent, x, y))
                        return true;
                    const auto up = byOwner.find(owner->m_parent);
                    if (up != byOwner.end())
                        for (const CContourSegment *piece : up->second)
                            if (onSegment(*piece, x, y))
                                return true;
                    for (const CContourRecord *member : owner->m_children)
                        if (onBorder(rectOf(member->m_extents), x, y))
                            return true;
                }
                for (const CContourSegment *piece : near)
                    if (piece != segment && onSegment(*piece, x, y))
                        return true;
                return false;
            };
            if (!touches(segment->m_x1, segment->m_y1) || !touches(segment->m_x2, segment->m_y2)) {
                std::ostringstream text;
                text << "a loose connector end of " << name(*owner) << " (kind "
                     << segment->m_kind << ", " << segment->m_x1 << "," << segment->m_y1 << " to "
                     << segment->m_x2 << "," << segment->m_y2 << ")";
                fail(text.str());
            }
        }
        // A subordinate is reached when one of its superior's shown pieces ends on it.
        for (const CContourRecord *child : owner->m_children) {
            const SRect border = rectOf(child->m_extents);
            for (const CContourSegment *segment : segments)
                if (onBorder(border, segment->m_x1, segment->m_y1) ||
                    onBorder(border, segment->m_x2, segment->m_y2)) {
                    reached.insert(child);
                    break;
                }
        }
    }
    for (const CContourRecord *record : order) {
        if (!shownBox(record) || !record->m_parent)
            continue;
        const CContourRecord *superior = record->m_parent;
        while (superior && (superior->m_group || superior->m_hiddenBox))
            superior = superior->m_parent;
        if (superior && !superior->m_group && !superior->m_hiddenBox && !reached.count(record) &&
            !record->m_parent->m_hiddenBox && !record->m_parent->m_group && !inBoxList(*record))
            fail(name(*record) + " has no shown connector from its superior");
    }
    return failures;
}

namespace {

/// With ZT_LAYOUT_FINGERPRINTS naming a file, every fingerprint taken appends a line to it: a
/// hash of all the engine wrote into the records (the fingerprint's values and the segments'
/// caps, arrows, flags, line conditions and chain links, the styles, displacements and group
/// rectangles). Two builds' files of the same sweep differ where their layouts do.
void layoutChecksRecordHash(const CContourTree &tree)
{
    static const char *path = std::getenv("ZT_LAYOUT_FINGERPRINTS");
    if (!path || !*path)
        return;
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](std::uint64_t value) {
        hash ^= value;
        hash *= 1099511628211ull;
    };
    auto mixDouble = [&mix](double value) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        mix(bits);
    };
    std::unordered_map<const nsLayout::ISegment *, std::uint64_t> order;
    for (const auto &record : tree.Records())
        for (const CContourSegment *segment : record->m_segments)
            order.emplace(segment, order.size() + 1);
    for (const auto &record : tree.Records()) {
        for (const double value : record->m_extents)
            mixDouble(value);
        for (const double value : record->m_childExtents)
            mixDouble(value);
        for (const double value : record->m_groupRect)
            mixDouble(value);
        for (const double value : record->m_displacement)
            mixDouble(value);
        mix(std::uint64_t(record->m_layoutStyle));
        mix(std::uint64_t(record->m_indexInParent));
        mix(std::uint64_t(record->m_groupBorder));
        mix(std::uint64_t(record->m_demoteLevel));
        for (const CContourSegment *segment : record->m_segments) {
            for (const double value : {segment->m_x1, segment->m_y1, segment->m_x2, segment->m_y2})
                mixDouble(value);
            mix(std::uint64_t(segment->m_kind));
            mix(std::uint64_t(segment->m_startCap) << 32 | std::uint32_t(segment->m_endCap));
            mix(std::uint64_t(segment->m_flags) << 8 | std::uint64_t(segment->m_hidden) << 2 |
                std::uint64_t(segment->m_startArrow) << 1 | std::uint64_t(segment->m_endArrow));
            mix(std::uint64_t(segment->m_line));
            const auto previous = order.find(segment->m_prev);
            mix(previous == order.end() ? 0 : previous->second);
        }
    }
    std::ofstream(path, std::ios::app) << std::hex << hash << ' ' << std::dec
                                       << tree.Records().size() << '\n';
}

} // namespace

std::vector<double> CLayoutChecks::Fingerprint(const CContourTree &tree)
{
    layoutChecksRecordHash(tree);
    std::vector<double> values;
    for (const auto &record : tree.Records()) {
        values.insert(values.end(), std::begin(record->m_extents), std::end(record->m_extents));
        values.insert(values.end(), std::begin(record->m_childExtents),
                      std::end(record->m_childExtents));
        for (const CContourSegment *segment : record->m_segments) {
            values.insert(values.end(), {segment->m_x1, segment->m_y1, segment->m_x2,
                                         segment->m_y2, double(segment->m_hidden),
                                         double(segment->m_kind)});
        }
    }
    return values;
}

} // namespace kvx::test
