// The grid index of a laid-out chart's boxes, connector segments and aux lines.

#include "Tessarin/ChartSpatialIndex.h"

#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/SubCharts/ChartStyleAccess.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/ChartPaintCull.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxContent/ZTSubBox.h"
#include "Tessarin/BoxContent/ZTSubBoxLayoutInfo.h"
#include "Tessarin/Tessarin.h"
#include "Tessarin/ViewInfo.h"
#include "Tessarin/ZTAuxLine.h"
#include "Tessarin/ZTBox.h"
#include "Tessarin/ZTConnector.h"
#include "Tessarin/ZTConnectorSegment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace kvx {

namespace {
/// Grids stay within a few cells per element and this many cells along a side.
constexpr double indexCellsPerElement = 1.0;
constexpr int indexMostCellsPerSide = 1 << 16;
/// The least hit reach of an aux line (its point), as the line's own test takes it.
constexpr double indexAuxLineLeast = 1.0 / 72.0;
/// How many nodes ahead of the one it reads the segment pass asks for a node's list of
/// segments and for the segments.
constexpr std::size_t indexListsAhead = 16;
constexpr std::size_t indexSegmentsAhead = 8;

bool indexFinite(const CDRect &rect)
{
    return std::isfinite(rect.left) && std::isfinite(rect.top) && std::isfinite(rect.right) &&
           std::isfinite(rect.bottom);
}

/// A rectangle that can hold a point by the half-open rule.
bool indexHasArea(const CDRect &rect)
{
    return rect.right > rect.left && rect.bottom > rect.top;
}

void indexJoin(CDRect &into, const CDRect &rect)
{
    if (indexHasArea(rect))
        into.UnionRect(rect);
}

/// The picture fields of a content layout (one level of sub-boxes), whose handles a
/// picture selection tests.
void indexJoinPictures(CZTBox &box, CZTBoxLayoutInfo *info, CDRect &into, int depth)
{
    if (!info)
        return;
    for (CZTBoxElement *element : info->GetElementList()) {
        if (!element)
            continue;
        if (element->GetType() == zteSubBox) {
            if (depth == 0)
                indexJoinPictures(box, static_cast<CZTSubBox *>(element)->GetSubBoxLayoutInfo(),
                                  into, 1);
            continue;
        }
        if (element->GetType() == zteField && static_cast<CZTField *>(element)->IsPicture()) {
            CDRect rect = box.GetFieldRect(static_cast<CZTField *>(element));
            rect.NormalizeRect();
            into.UnionRect(rect);
        }
    }
}

} // namespace

void CChartSpatialIndex::Grid::Clear()
{
    rects.clear();
    always.clear();
    cellStart.clear();
    cellItems.clear();
    columns = rows = 0;
}

void CChartSpatialIndex::Grid::Make()
{
    cellStart.clear();
    cellItems.clear();
    columns = rows = 0;
    // The bounds in local variables (a member would be written back at every element).
    double boundLeft = 0, boundTop = 0, boundRight = 0, boundBottom = 0;
    bool any = false;
    for (const CDRect &rect : rects) {
        if (!indexFinite(rect))
            continue;
        if (!any) {
            boundLeft = rect.left;
            boundTop = rect.top;
            boundRight = rect.right;
            boundBottom = rect.bottom;
            any = true;
            continue;
        }
        boundLeft = std::min(boundLeft, rect.left);
        boundTop = std::min(boundTop, rect.top);
        boundRight = std::max(boundRight, rect.right);
        boundBottom = std::max(boundBottom, rect.bottom);
    }
    if (!any)
        return;
    bounds = CDRect(boundLeft, boundTop, boundRight, boundBottom);
    const double width = std::max(bounds.Width(), 1e-3);
    const double height = std::max(bounds.Height(), 1e-3);
    const double cells = std::max(1.0, double(rects.size()) * indexCellsPerElement);
    const double side = std::sqrt(width * height / cells);
    columns = int(std::clamp(std::ceil(width / side), 1.0, double(indexMostCellsPerSide)));
    rows = int(std::clamp(std::ceil(height / side), 1.0, double(indexMostCellsPerSide)));
    while (double(columns) * rows > 4 * cells + 64) {
        columns = std::max(1, columns / 2);
        rows = std::max(1, rows / 2);
    }
    perWidth = columns / width;
    perHeight = rows / height;
    // Elements come in the tree's order, neighbours mostly side by side: a wide grid keeps a
    // column's cells together, so that the cells of neighbours lie together too.
    columnStep = columns > rows ? std::size_t(rows) : 1;
    rowStep = columns > rows ? 1 : std::size_t(columns);
    const std::size_t count = std::size_t(columns) * std::size_t(rows);
    cellStart.assign(count + 1, 0);
    // Two passes: the cells' sizes, then their elements in rank order. Each element's cells
    // are found once, as Cells finds them: clamped first, a value within the cells is floored
    // by its truncation. Neighbours often share their one cell: such runs are counted and
    // filled in local variables.
    const std::size_t elements = rects.size();
    spans.resize(elements);
    const double left = bounds.left, top = bounds.top, across = perWidth, down = perHeight;
    const double lastColumn = double(columns - 1), lastRow = double(rows - 1);
    const std::size_t columnAt = columnStep, rowAt = rowStep;
    const CDRect *const rectOf = rects.data();
    CCellSpan *const spanOf = spans.data();
    std::uint32_t *const sizes = cellStart.data() + 1;
    std::size_t runCell = 0;
    std::uint32_t run = 0;
    for (std::size_t rank = 0; rank < elements; ++rank) {
        const CDRect &rect = rectOf[rank];
        CCellSpan &span = spanOf[rank];
        if (!indexFinite(rect)) {
            span = {1, 1, 0, 0};
            continue;
        }
        const int c0 =
            int(std::clamp((std::min(rect.left, rect.right) - left) * across, 0.0, lastColumn));
        const int c1 =
            int(std::clamp((std::max(rect.left, rect.right) - left) * across, 0.0, lastColumn));
        const int r0 =
            int(std::clamp((std::min(rect.top, rect.bottom) - top) * down, 0.0, lastRow));
        const int r1 =
            int(std::clamp((std::max(rect.top, rect.bottom) - top) * down, 0.0, lastRow));
        span = {std::uint16_t(c0), std::uint16_t(r0), std::uint16_t(c1), std::uint16_t(r1)};
        if (c0 == c1 && r0 == r1) {
            const std::size_t cell = std::size_t(c0) * columnAt + std::size_t(r0) * rowAt;
            if (cell != runCell) {
                sizes[runCell] += run;
                runCell = cell;
                run = 0;
            }
            ++run;
            continue;
        }
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r)
                ++sizes[std::size_t(c) * columnAt + std::size_t(r) * rowAt];
    }
    sizes[runCell] += run;
    for (std::size_t i = 0; i < count; ++i)
        cellStart[i + 1] += cellStart[i];
    cellItems.resize(cellStart[count]);
    fill.assign(cellStart.begin(), cellStart.end() - 1);
    std::uint32_t *const items = cellItems.data();
    std::uint32_t *const next = fill.data();
    constexpr std::size_t noCell = ~std::size_t(0);
    runCell = noCell;
    std::uint32_t at = 0;
    for (std::size_t rank = 0; rank < elements; ++rank) {
        const CCellSpan span = spanOf[rank];
        if (span[0] == span[2] && span[1] == span[3]) {
            const std::size_t cell = std::size_t(span[0]) * columnAt + std::size_t(span[1]) * rowAt;
            if (cell != runCell) {
                if (runCell != noCell)
                    next[runCell] = at;
                runCell = cell;
                at = next[cell];
            }
            items[at++] = std::uint32_t(rank);
            continue;
        }
        if (runCell != noCell) {
            next[runCell] = at;
            runCell = noCell;
        }
        for (int c = span[0]; c <= span[2]; ++c)
            for (int r = span[1]; r <= span[3]; ++r)
                items[next[std::size_t(c) * columnAt + std::size_t(r) * rowAt]++] =
                    std::uint32_t(rank);
    }
    if (runCell != noCell)
        next[runCell] = at;
}

void CChartSpatialIndex::Grid::Cells(const CDRect &rect, int &c0, int &r0, int &c1,
                                     int &r1) const
{
    // Monotone in each coordinate, which is all that the build and the queries need to meet
    // in a cell.
    const double lastColumn = double(columns - 1), lastRow = double(rows - 1);
    // Clamped into the cells, then floored by truncation (as Make finds them).
    auto column = [&](double x) {
        return int(std::clamp((x - bounds.left) * perWidth, 0.0, lastColumn));
    };
    auto row = [&](double y) {
        return int(std::clamp((y - bounds.top) * perHeight, 0.0, lastRow));
    };
    c0 = column(std::min(rect.left, rect.right));
    c1 = column(std::max(rect.left, rect.right));
    r0 = row(std::min(rect.top, rect.bottom));
    r1 = row(std::max(rect.top, rect.bottom));
}

void CChartSpatialIndex::Grid::Query(const CDRect &rect, std::vector<std::uint32_t> &out) const
{
    out.clear();
    if (columns > 0 && indexFinite(rect)) {
        int c0, r0, c1, r1;
        Cells(rect, c0, r0, c1, r1);
        for (int c = c0; c <= c1; ++c) {
            for (int r = r0; r <= r1; ++r) {
                const std::size_t cell = std::size_t(c) * columnStep + std::size_t(r) * rowStep;
                for (std::uint32_t at = cellStart[cell]; at < cellStart[cell + 1]; ++at) {
                    const std::uint32_t rank = cellItems[at];
                    if (rects[rank].Intersects(rect))
                        out.push_back(rank);
                }
            }
        }
        if (c0 != c1 || r0 != r1) {
            std::sort(out.begin(), out.end());
            out.erase(std::unique(out.begin(), out.end()), out.end());
        }
    }
    if (!always.empty()) {
        const std::size_t found = out.size();
        out.insert(out.end(), always.begin(), always.end());
        std::inplace_merge(out.begin(), out.begin() + std::ptrdiff_t(found), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }
}

void CChartSpatialIndex::Clear()
{
    for (Grid &grid : m_grids)
        grid.Clear();
    m_boxes.clear();
    m_boxForward.clear();
    m_segments.clear();
    m_segmentOwners.clear();
    m_segmentForward.clear();
    m_paintCull.reset();
    m_auxLines.clear();
    m_scanNodes.clear();
    m_scanLists.clear();
    m_visited.clear();
    m_visitedParent.clear();
    m_visitedLists.clear();
    m_root = nullptr;
    m_forwardReady = false;
    m_segmentsReady = false;
}

void CChartSpatialIndex::addBox(CZTBox &box, CTessarin &chart, const CViewInfo *viewInfo,
                                std::optional<CChartStyle> &style)
{
    CDRect rect = box.GetRect(false);
    rect.NormalizeRect();
    if (box.IsDownDrill() || box.IsUpDrill()) {
        if (!style) {
            style.emplace(CChartStyle::AllMembers);
            XChart *model = chart.GetXChart();
            if (!model || !chart_access::GetChartStyle(model->AsDataUnknown(), *style))
                *style = CChartStyle(CChartStyle::AllMembers);
        }
        for (bool up : {false, true}) {
            if (!(up ? box.IsUpDrill() : box.IsDownDrill()))
                continue;
            indexJoin(rect, box.GetDrillRect(up, viewInfo));
            indexJoin(rect, box.GetDrillLabelRect(up, viewInfo, *style, false));
            indexJoin(rect, box.GetDrillLabelRect(up, viewInfo, *style, true));
        }
    }
    indexJoinPictures(box, box.GetBoxLayoutInfo(), rect, 0);
    m_boxes.push_back(&box);
    m_grids[ikBoxes].rects.push_back(rect);
}

void CChartSpatialIndex::walkInScanOrder(CZTGroupBox &root, CTessarin &chart,
                                         const CViewInfo *viewInfo)
{
    // The order of CZTGroupBox::FindFirstOfRight with hidden nodes and record boxes: a node's
    // record boxes from the last, the node, then its children from the last; collapsed
    // branches are not entered. Each box's rectangle is taken as the walk reaches it. A tree of
    // many boxes does not stay in the caches between builds, so each node's memory is asked
    // for when it is put on the pending list, well before the walk reaches it (siblings wait
    // for the branches after them).
    std::optional<CChartStyle> style;
    // Each pending node goes with the place of its parent in m_visited.
    std::vector<std::pair<CZTGroupBox *, std::int32_t>> &pending = m_pending;
    pending.clear();
    pending.emplace_back(&root, -1);
    std::ptrdiff_t childrenAt = 0, recordsAt = 0, connectorAt = 0;
    bool offsetsKnown = false;
    while (!pending.empty()) {
        const auto [node, parentAt] = pending.back();
        pending.pop_back();
        std::int32_t nodeAt = std::int32_t(m_visited.size());
        if (CZTBox *box = node->AsBox()) {
            if (!offsetsKnown) {
                // Where the parts the walk and the rectangles read lie in a box: the child
                // list (with the position and size after it) and the box's own members
                // before its record list.
                const auto *start = reinterpret_cast<const char *>(node);
                childrenAt = reinterpret_cast<const char *>(&node->GetChildList()) - start;
                recordsAt = reinterpret_cast<const char *>(&box->GetMRBChildList()) - start;
                connectorAt = reinterpret_cast<const char *>(&node->GetConnector()) - start;
                offsetsKnown = true;
            }
            CZTBoxList &records = box->GetMRBChildList();
            for (auto record = records.rbegin(); record != records.rend(); ++record) {
                m_visited.push_back(*record);
                m_visitedParent.push_back(recordParent);
                // Record boxes have no place in the connector order.
                m_visitedLists.emplace_back(nullptr, 0);
                addBox(**record, chart, viewInfo, style);
            }
            nodeAt = std::int32_t(m_visited.size());
            m_visited.push_back(node);
            m_visitedParent.push_back(parentAt);
            addBox(*box, chart, viewInfo, style);
        } else {
            m_visited.push_back(node);
            m_visitedParent.push_back(parentAt);
        }
        // The connector lies in the node's memory, which the walk has at hand now; the
        // segment pass reads the list later, in the other order.
        const CZTConnector &connector = node->GetConnector();
        m_visitedLists.emplace_back(connector.SegmentList(), connector.SegmentCount());
        CZTGroupBoxList &children = node->GetChildList();
        if (children.IsEmpty() || node->IsCollapsed())
            continue;
        for (CZTGroupBox *child : children) {
            if (offsetsKnown) {
                const auto *at = reinterpret_cast<const char *>(child);
                __builtin_prefetch(at);
                __builtin_prefetch(at + childrenAt);
                __builtin_prefetch(at + childrenAt + 64);
                __builtin_prefetch(at + recordsAt - 64);
                __builtin_prefetch(at + recordsAt);
                __builtin_prefetch(at + connectorAt);
                // A node with children is asked whether it is collapsed, which its position
                // answers.
                if (!child->GetChildList().IsEmpty())
                    __builtin_prefetch(child->GetRecord());
            }
            pending.emplace_back(child, nodeAt);
        }
    }
}

void CChartSpatialIndex::Build(CTessarin &chart, const CViewInfo *viewInfo)
{
    Clear();
    m_zoom = viewInfo ? viewInfo->GetViewZoom() : 1.0;
    CZTGroupBox *root = chart.GetRootGroupBox();
    m_root = root;
    if (root) {
        // Every node in the order of the box scan (the tree from its last branch, record
        // boxes before their head box). The lists keep their room from the build before.
        walkInScanOrder(*root, chart, viewInfo);
    }
    // Aux lines from the last to the first.
    Grid &lines = m_grids[ikAuxLines];
    CZTAuxLineList &list = chart.GetAuxLineList();
    for (auto at = list.rbegin(); at != list.rend(); ++at) {
        CZTAuxLine *line = *at;
        const std::uint32_t rank = std::uint32_t(m_auxLines.size());
        m_auxLines.push_back(line);
        CDRect rect = line->GetDrawRect();
        const double reach = std::max(line->GetLineWidth() / 2, indexAuxLineLeast);
        rect.InflateRect(reach, reach);
        lines.rects.push_back(rect);
        if (line->GetLineLabel() || !indexFinite(rect))
            lines.always.push_back(rank);
    }
    for (Grid *each : {&m_grids[ikBoxes], &m_grids[ikAuxLines]}) {
        Grid &grid = *each;
        for (std::uint32_t rank = 0; rank < grid.rects.size(); ++rank)
            if (!indexFinite(grid.rects[rank]))
                grid.always.push_back(rank);
        std::sort(grid.always.begin(), grid.always.end());
        grid.always.erase(std::unique(grid.always.begin(), grid.always.end()), grid.always.end());
        grid.Make();
    }
    // The connector segments are part of the index: the first point test off the boxes and
    // the first culled paint ask for them.
    MakeSegments();
}

void CChartSpatialIndex::scanOrderOf()
{
    // The box scan's walk takes a node before its children and the children from the last;
    // the connector scan takes them from the first. From the one order and the parents the
    // walk noted the other follows: a node's subtree size, then each child placed after its
    // elder siblings' subtrees. Record boxes have no place in it. The lists keep their room
    // from the build before.
    CScanOrder &order = m_scanOrder;
    order.nodes.clear();
    order.lists.clear();
    order.parent.clear();
    order.compact.resize(m_visited.size());
    for (std::size_t i = 0; i < m_visited.size(); ++i) {
        const std::int32_t above = m_visitedParent[i];
        if (above == recordParent) {
            order.compact[i] = -1;
            continue;
        }
        order.compact[i] = std::int32_t(order.nodes.size());
        order.parent.push_back(above < 0 ? -1 : order.compact[std::size_t(above)]);
        order.nodes.push_back(m_visited[i]);
        order.lists.push_back(m_visitedLists[i]);
    }
    const std::size_t count = order.nodes.size();
    const std::vector<std::int32_t> &parent = order.parent;
    std::vector<std::uint32_t> &size = order.size, &place = order.place, &next = order.next;
    size.assign(count, 1);
    for (std::size_t i = count; i-- > 1;)
        if (parent[i] >= 0)
            size[std::size_t(parent[i])] += size[i];
    place.assign(count, 0);
    next.assign(count, 0);
    std::uint32_t roots = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (parent[i] < 0) {
            place[i] = roots;
            roots += size[i];
        } else {
            // Younger siblings come first here: each takes the end of what is left.
            std::uint32_t &end = next[std::size_t(parent[i])];
            end -= size[i];
            place[i] = end;
        }
        next[i] = place[i] + size[i];
    }
    m_scanNodes.assign(count, nullptr);
    m_scanLists.assign(count, CSegmentList(nullptr, 0));
    for (std::size_t i = 0; i < count; ++i) {
        m_scanNodes[place[i]] = order.nodes[i];
        m_scanLists[place[i]] = order.lists[i];
    }
}

void CChartSpatialIndex::MakeSegments()
{
    if (m_segmentsReady)
        return;
    m_segmentsReady = true;
    scanOrderOf();
    Grid &segments = m_grids[ikSegments];
    segments.Clear();
    m_segments.clear();
    m_segmentOwners.clear();
    const XChConnector *lastConnector = nullptr;
    double half = 0.0;
    const std::size_t count = m_scanNodes.size();
    for (std::size_t at = 0; at < count; ++at) {
        // The segments lie apart from their lists: the lists the walk noted are asked for
        // well ahead, the segments (whose ends lie past their first cache line) when their
        // list has come. The nodes themselves are not read again.
        if (at + indexListsAhead < count)
            __builtin_prefetch(m_scanLists[at + indexListsAhead].first);
        if (at + indexSegmentsAhead < count) {
            const auto [list, listed] = m_scanLists[at + indexSegmentsAhead];
            const int many = std::min(listed, 4);
            for (int i = 0; i < many; ++i) {
                const auto *segment = reinterpret_cast<const char *>(list[i]);
                __builtin_prefetch(segment);
                __builtin_prefetch(segment + 64);
            }
        }
        CZTGroupBox *node = m_scanNodes[at];
        const auto [list, listed] = m_scanLists[at];
        for (int i = 0; i < listed; ++i) {
            CZTConnectorSegment *segment = list[i];
            if (!segment)
                continue;
            const CDPoint from = segment->GetStart(), to = segment->GetEnd();
            CDRect rect(from.x, from.y, to.x, to.y);
            rect.NormalizeRect();
            // A connector's segments follow each other and share its look.
            if (segment->GetConnector() != lastConnector || !lastConnector) {
                lastConnector = segment->GetConnector();
                half = segment->GetLineWidth() / 2;
            }
            rect.InflateRect(half, half);
            m_segments.push_back(segment);
            m_segmentOwners.push_back(node);
            segments.rects.push_back(rect);
        }
    }
    for (std::uint32_t rank = 0; rank < segments.rects.size(); ++rank)
        if (!indexFinite(segments.rects[rank]))
            segments.always.push_back(rank);
    segments.Make();
}

void CChartSpatialIndex::MakeForwardRanks()
{
    if (m_forwardReady)
        return;
    MakeSegments();
    m_forwardReady = true;
    m_boxForward.assign(m_boxes.size(), noRank);
    m_segmentForward.assign(m_segments.size(), noRank);
    if (!m_root)
        return;
    std::vector<CZTGroupBox *> nodes;
    m_root->ForEachBox(
        [](CZTGroupBox *node, void *data) {
            static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
        },
        wfHidden, &nodes);
    // The rank of each box by its address: the ranks sorted by box once.
    std::vector<std::uint32_t> byAddress(m_boxes.size());
    for (std::uint32_t i = 0; i < byAddress.size(); ++i)
        byAddress[i] = i;
    std::sort(byAddress.begin(), byAddress.end(),
              [&](std::uint32_t a, std::uint32_t b) { return m_boxes[a] < m_boxes[b]; });
    std::uint32_t place = 0;
    std::vector<std::pair<CZTConnectorSegment *, std::uint32_t>> segments;
    std::uint32_t segmentPlace = 0;
    for (CZTGroupBox *node : nodes) {
        for (int i = 0; i < node->SegmentCount(); ++i)
            if (CZTConnectorSegment *segment = node->SegmentAt(i))
                segments.emplace_back(segment, segmentPlace++);
        CZTBox *box = node->AsBox();
        if (!box || box->IsMRBInnerBox())
            continue;
        auto at = std::lower_bound(byAddress.begin(), byAddress.end(), box,
                                   [&](std::uint32_t rank, CZTBox *key) {
                                       return m_boxes[rank] < key;
                                   });
        if (at != byAddress.end() && m_boxes[*at] == box)
            m_boxForward[*at] = place;
        ++place;
    }
    std::sort(segments.begin(), segments.end());
    for (std::uint32_t rank = 0; rank < m_segments.size(); ++rank) {
        auto at = std::lower_bound(segments.begin(), segments.end(),
                                   std::make_pair(m_segments[rank], std::uint32_t(0)));
        if (at != segments.end() && at->first == m_segments[rank])
            m_segmentForward[rank] = at->second;
    }
}

void CChartSpatialIndex::CPaintCullDeleter::operator()(CChartPaintCull *cull) const
{
    delete cull;
}

CChartPaintCull &CChartSpatialIndex::PaintCull()
{
    if (!m_paintCull) {
        m_paintCull.reset(new CChartPaintCull);
        m_paintCull->Build(m_root);
    }
    return *m_paintCull;
}

void CChartSpatialIndex::PointCandidates(EKind kind, const CDPoint &point, double margin,
                                         std::vector<std::uint32_t> &out) const
{
    const CDRect square(point.x - margin, point.y - margin, point.x + margin, point.y + margin);
    m_grids[kind].Query(square, out);
}

void CChartSpatialIndex::RectCandidates(EKind kind, const CDRect &rect,
                                        std::vector<std::uint32_t> &out) const
{
    CDRect normal = rect;
    normal.NormalizeRect();
    m_grids[kind].Query(normal, out);
}

} // namespace kvx
