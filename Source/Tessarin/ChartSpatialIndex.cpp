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
    bool any = false;
    for (const CDRect &rect : rects) {
        if (!indexFinite(rect))
            continue;
        if (!any)
            bounds = rect;
        else
            bounds.UnionRect(rect);
        any = true;
    }
    if (!any)
        return;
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
    const std::size_t count = std::size_t(columns) * std::size_t(rows);
    cellStart.assign(count + 1, 0);
    // Two passes: the cells' sizes, then their elements in rank order. Each element's cell
    // range is found once.
    spans.resize(rects.size());
    for (std::uint32_t rank = 0; rank < rects.size(); ++rank) {
        std::array<int, 4> &span = spans[rank];
        if (!indexFinite(rects[rank])) {
            span = {0, 0, -1, -1};
            continue;
        }
        Cells(rects[rank], span[0], span[1], span[2], span[3]);
        for (int r = span[1]; r <= span[3]; ++r)
            for (int c = span[0]; c <= span[2]; ++c)
                ++cellStart[std::size_t(r) * std::size_t(columns) + std::size_t(c) + 1];
    }
    for (std::size_t i = 0; i < count; ++i)
        cellStart[i + 1] += cellStart[i];
    cellItems.resize(cellStart[count]);
    fill.assign(cellStart.begin(), cellStart.end() - 1);
    for (std::uint32_t rank = 0; rank < rects.size(); ++rank) {
        const std::array<int, 4> &span = spans[rank];
        for (int r = span[1]; r <= span[3]; ++r)
            for (int c = span[0]; c <= span[2]; ++c)
                cellItems[fill[std::size_t(r) * std::size_t(columns) + std::size_t(c)]++] = rank;
    }
}

void CChartSpatialIndex::Grid::Cells(const CDRect &rect, int &c0, int &r0, int &c1,
                                     int &r1) const
{
    // Monotone in each coordinate, which is all that the build and the queries need to meet
    // in a cell.
    const double lastColumn = double(columns - 1), lastRow = double(rows - 1);
    auto column = [&](double x) {
        return int(std::clamp(std::floor((x - bounds.left) * perWidth), 0.0, lastColumn));
    };
    auto row = [&](double y) {
        return int(std::clamp(std::floor((y - bounds.top) * perHeight), 0.0, lastRow));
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
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                const std::size_t cell = std::size_t(r) * std::size_t(columns) + std::size_t(c);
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
    m_visited.clear();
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

void CChartSpatialIndex::Build(CTessarin &chart, const CViewInfo *viewInfo)
{
    Clear();
    m_zoom = viewInfo ? viewInfo->GetViewZoom() : 1.0;
    CZTGroupBox *root = chart.GetRootGroupBox();
    m_root = root;
    if (root) {
        // Every node in the order of the box scan (the tree from its last branch, record
        // boxes before their head box); each box's rectangle taken while the walk is at it.
        struct Walk
        {
            CChartSpatialIndex *index;
            CTessarin *chart;
            const CViewInfo *viewInfo;
            std::optional<CChartStyle> style;
        } walk{this, &chart, viewInfo, {}};
        m_visited.clear();
        m_grids[ikBoxes].rects.reserve(m_boxes.capacity());
        root->FindFirstOfRight(
            [](CZTGroupBox *node, void *data) {
                auto *at = static_cast<Walk *>(data);
                at->index->m_visited.push_back(node);
                if (CZTBox *box = node->AsBox())
                    at->index->addBox(*box, *at->chart, at->viewInfo, at->style);
                return 0;
            },
            wfHidden | wfRecordBoxes, &walk);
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
}

void CChartSpatialIndex::scanOrderOf(const std::vector<CZTGroupBox *> &visited)
{
    // The box scan's walk takes a node before its children and the children from the last;
    // the connector scan takes them from the first. From the one order and the parents the
    // other follows: a node's subtree size, then each child placed after its elder siblings'
    // subtrees.
    std::vector<CZTGroupBox *> nodes;
    std::vector<std::int32_t> parent;
    nodes.reserve(visited.size());
    parent.reserve(visited.size());
    std::vector<std::int32_t> path;
    for (CZTGroupBox *node : visited) {
        CZTBox *box = node->AsBox();
        if (box && box->IsMRBInnerBox())
            continue;
        CZTGroupBox *above = node->GetParent();
        while (!path.empty() && nodes[std::size_t(path.back())] != above)
            path.pop_back();
        parent.push_back(path.empty() ? -1 : path.back());
        path.push_back(std::int32_t(nodes.size()));
        nodes.push_back(node);
    }
    const std::size_t count = nodes.size();
    std::vector<std::uint32_t> size(count, 1);
    for (std::size_t i = count; i-- > 1;)
        if (parent[i] >= 0)
            size[std::size_t(parent[i])] += size[i];
    std::vector<std::uint32_t> place(count, 0), next(count, 0);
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
    for (std::size_t i = 0; i < count; ++i)
        m_scanNodes[place[i]] = nodes[i];
}

void CChartSpatialIndex::MakeSegments()
{
    if (m_segmentsReady)
        return;
    m_segmentsReady = true;
    scanOrderOf(m_visited);
    Grid &segments = m_grids[ikSegments];
    segments.Clear();
    m_segments.clear();
    m_segmentOwners.clear();
    const XChConnector *lastConnector = nullptr;
    double half = 0.0;
    for (CZTGroupBox *node : m_scanNodes) {
        for (int i = 0; i < node->SegmentCount(); ++i) {
            CZTConnectorSegment *segment = node->SegmentAt(i);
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
