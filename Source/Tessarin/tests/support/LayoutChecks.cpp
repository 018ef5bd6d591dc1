#include "LayoutChecks.h"

#include "ContourTree.h"

#include <algorithm>
#include <cmath>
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

/// The first subordinate of a co-manager branch (an assistant block does not count) when
/// there are at least two more.
bool isCoManager(const CContourRecord &parent, const CContourRecord &record)
{
    std::vector<const CContourRecord *> ordinary;
    for (const CContourRecord *child : parent.m_children)
        if (!isAssistantBlock(*child))
            ordinary.push_back(child);
    return ordinary.size() > 2 && ordinary.front() == &record;
}

/// Codes 149, 181 and 213 may stand as line assistants, level with their owner: their own
/// branches hang beside the owner's, which starts below their row, not below their branches
/// (the family checks hold those).
bool mayStandInLine(const CContourRecord &block)
{
    return block.m_style == 149 || block.m_style == 181 || block.m_style == 213;
}

std::string name(const CContourRecord &record)
{
    return "box " + std::to_string(record.m_id);
}

/// On the frame a maker drew around a branch (a list's group rectangle), its border line
/// as wide as the record's or its owner's border width.
bool onFrame(const CContourRecord *record, double x, double y)
{
    if (!record || record->m_groupBorder == 0)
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
            if (isAssistantBlock(*child) && !child->m_children.empty() &&
                !mayStandInLine(*child))
                block = child;
        if (!block)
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
    for (const auto &[owner, segments] : byOwner) {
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

std::vector<double> CLayoutChecks::Fingerprint(const CContourTree &tree)
{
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
