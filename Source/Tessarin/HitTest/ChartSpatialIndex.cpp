// The grid index of a laid-out chart's boxes, connector segments and aux lines.

#include "Tessarin/HitTest/ChartSpatialIndex.h"

#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/SubCharts/ChartStyleAccess.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxContent/ZTSubBox.h"
#include "Tessarin/BoxContent/ZTSubBoxLayoutInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxLayout_p.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Contours/ChartOutline.h"
#include "Tessarin/Elements/ChartSettings.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTConnector.h"
#include "Tessarin/HitTest/ChartPaintCull.h"
#include "Tessarin/HitTest/ChartSpatialIndexReading.h"
#include "Tessarin/Views/ViewInfo.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace kvx {

namespace {
/// The least hit reach of an aux line (its point), as the line's own test takes it.
constexpr double indexAuxLineLeast = 1.0 / 72.0;
/// How many boxes edited in place the index takes again before it is to be built anew (each
/// is a candidate of every query).
constexpr std::size_t indexMostReentered = 32;
/// How many places of the walk before ahead of its own the walk asks for that walk's nodes,
/// and for their positions and children (half as far: they are read after the node).
constexpr std::size_t indexWalkHintsAhead = 24;
/// Where a position keeps what its flags are made of (the chart it is shown on to its kind),
/// from its start: only asked for ahead, so a wrong guess costs time, never an answer.
constexpr std::ptrdiff_t indexPositionFlagsFrom = 200;
constexpr std::ptrdiff_t indexPositionFlagsTo = 240;
} // namespace

namespace spatial_index {

/// Joins the drill arrows and drill labels of `box` (which has some) to `rect`; the chart's
/// style is read once a build, at the first such box. Few boxes have them: kept out of the
/// walk's own code.
void indexJoinDrills(CZTBox &box, IElementHost &chart, const CViewInfo *viewInfo,
                     std::optional<CChartStyle> &style, CDRect &rect)
{
    if (!style) {
        style.emplace(CChartStyle::AllMembers);
        XChart *model = chart.GetXChart();
        if (!model || !chart_access::GetChartStyle(model->AsDataUnknown(), *style))
            *style = CChartStyle(CChartStyle::AllMembers);
    }
    for (bool up : {false, true}) {
        if (!(up ? box.IsUpDrill() : box.IsDownDrill()))
            continue;
        indexJoin(rect, box.SymbolGeometry().GetDrillRect(up, viewInfo));
        indexJoin(rect, box.SymbolGeometry().GetDrillLabelRect(up, viewInfo, *style, false));
        indexJoin(rect, box.SymbolGeometry().GetDrillLabelRect(up, viewInfo, *style, true));
    }
}

} // namespace spatial_index

using spatial_index::CIndexReading;
using spatial_index::indexJoinFinite;

void CChartSpatialIndex::Clear()
{
    m_spareSegmentRects.swap(m_grids[ikSegments].rects);
    m_spareSegmentOwners.swap(m_segmentOwners);
    for (CChartIndexGrid &grid : m_grids)
        grid.Clear();
    m_boxes.clear();
    m_boxForward.clear();
    m_segments.clear();
    m_segmentOwners.clear();
    m_segmentForward.clear();
    m_paintCullBuilt = false; // kept with its lists' room for the next build
    m_auxLines.clear();
    m_zoomRanks.clear();
    m_zoomGrid.Clear();
    m_visits.clear();
    m_firstsHold = false;
    m_placesTaken = false;
    m_ownersHold = false;
    m_listed = 0;
    m_walked.clear();
    m_walkedCells.clear();
    m_boxBounds = CDRect();
    m_boxBoundsAny = false;
    m_root = nullptr;
    m_reentered = 0;
    m_forwardReady = false;
    m_segmentsReady = false;
}

void CChartSpatialIndex::addBox(CZTBox &box, IElementHost &chart, const CViewInfo *viewInfo,
                                std::optional<CChartStyle> &style)
{
    // The grid holds what keeps its inches at every zoom; a box whose reach follows the zoom
    // is held there without its drills and joins the small grid of such boxes, which a pass
    // at another zoom lays again (TakeZoom).
    const bool byZoom = reachesByZoom(box, chart);
    const CDRect rect = boxRect(box, chart, viewInfo, style, !byZoom);
    if (byZoom)
        m_zoomRanks.push_back(std::uint32_t(m_boxes.size()));
    indexJoinFinite(m_boxBounds, m_boxBoundsAny, rect);
    m_boxes.push_back(&box);
    m_grids[ikBoxes].rects.push_back(rect);
}

void CChartSpatialIndex::addOwnBox(CZTBox &box, IElementHost &chart, const CViewInfo *viewInfo,
                                   std::optional<CChartStyle> &style)
{
    // A box that is no record box, by the rectangle a refresh takes for it: its content read
    // for pictures only till it is known to hold none.
    bool byZoom = false;
    const CDRect rect = ownBoxRect(box, chart, viewInfo, style, byZoom);
    if (byZoom)
        m_zoomRanks.push_back(std::uint32_t(m_boxes.size()));
    indexJoinFinite(m_boxBounds, m_boxBoundsAny, rect);
    m_boxes.push_back(&box);
    m_grids[ikBoxes].rects.push_back(rect);
}

void CChartSpatialIndex::TakeZoom(IElementHost &chart, const CViewInfo *viewInfo)
{
    const double zoom = viewInfo ? viewInfo->GetViewZoom() : 1.0;
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    if (m_zoomRanks.empty())
        return;
    std::optional<CChartStyle> style;
    m_zoomGrid.Clear();
    m_zoomGrid.rects.reserve(m_zoomRanks.size());
    for (std::uint32_t rank : m_zoomRanks)
        m_zoomGrid.rects.push_back(boxRect(*m_boxes[rank], chart, viewInfo, style, true));
    m_zoomGrid.Make();
}

bool CChartSpatialIndex::ReenterBox(CZTBox &box, IElementHost &chart, const CViewInfo *viewInfo)
{
    // The record boxes of a head box stand where their head box puts them: they are taken
    // again with it.
    std::optional<CChartStyle> style;
    CZTBoxList &records = box.GetMRBChildList();
    for (auto record = records.begin(); record != records.end(); ++record)
        if (!reenter(**record, chart, viewInfo, style))
            return false;
    return reenter(box, chart, viewInfo, style);
}

bool CChartSpatialIndex::reenter(CZTBox &box, IElementHost &chart, const CViewInfo *viewInfo,
                                 std::optional<CChartStyle> &style)
{
    const auto at = std::find(m_boxes.begin(), m_boxes.end(), &box);
    if (at == m_boxes.end())
        return false;
    const std::uint32_t rank = std::uint32_t(at - m_boxes.begin());
    // The cells keep the box where it stood; as an element answered always it is found
    // wherever it stands now (the queries test the cells' elements by their rectangles, the
    // hit tests every candidate by the box itself).
    CChartIndexGrid &grid = m_grids[ikBoxes];
    const auto place = std::lower_bound(grid.always.begin(), grid.always.end(), rank);
    if (place == grid.always.end() || *place != rank) {
        if (m_reentered == indexMostReentered)
            return false;
        ++m_reentered;
        grid.always.insert(place, rank);
    }
    grid.rects[rank] = boxRect(box, chart, viewInfo, style, true);
    return true;
}

void CChartSpatialIndex::walkInScanOrder(CZTGroupBox &root, IElementHost &chart,
                                         const CViewInfo *viewInfo)
{
    // The order of CZTGroupBox::FindFirstOfRight with hidden nodes and record boxes: a node's
    // record boxes from the last, the node, then its children from the last; collapsed
    // branches are not entered. Each box's rectangle is taken as the walk reaches it. A tree of
    // many boxes does not stay in the caches between builds, so each node's memory is asked
    // for when it is put on the pending list, well before the walk reaches it (siblings wait
    // for the branches after them). The walk of the build before, noted place by place, is
    // what this one mostly meets again (a layout moves nodes but does not reorder them): its
    // nodes, their positions and their first children's list cells are asked for a fixed
    // number of places ahead, which the last child (taken right after its parent) and the
    // child lists themselves do not otherwise give time for. Those addresses are only asked
    // for, never read: that tree may be gone.
    std::optional<CChartStyle> style;
    const CWalkHint *const hints = m_hints.data();
    const std::size_t hinted = m_hints.size();
    const void *const *const hintCells = m_hintCells.data();
    const std::size_t hintedCells = m_hintCells.size();
    // Each pending node goes with the place of its parent in m_visits.
    std::vector<std::pair<CZTGroupBox *, std::int32_t>> &pending = m_pending;
    pending.clear();
    pending.emplace_back(&root, -1);
    std::ptrdiff_t childrenAt = 0, recordsAt = 0, connectorAt = 0, connectorEnd = 0;
    bool offsetsKnown = false;
    while (!pending.empty()) {
        const auto [node, parentAt] = pending.back();
        pending.pop_back();
        if (offsetsKnown) {
            const std::size_t place = m_visits.size();
            if (place + indexWalkHintsAhead < hinted) {
                const auto *at = static_cast<const char *>(hints[place + indexWalkHintsAhead].node);
                __builtin_prefetch(at);
                __builtin_prefetch(at + childrenAt);
                __builtin_prefetch(at + childrenAt + 64);
                __builtin_prefetch(at + recordsAt - 128);
                __builtin_prefetch(at + recordsAt - 64);
                __builtin_prefetch(at + recordsAt);
                __builtin_prefetch(at + connectorAt);
            }
            const std::size_t soon = place + indexWalkHintsAhead / 2;
            if (soon < hinted) {
                const CWalkHint &hint = hints[soon];
                if (hint.position) {
                    // The position's table of calls, and the members its flags are made of
                    // (the chart it is shown on, its flag word and kind), which lie some 200
                    // bytes in.
                    const auto *at = static_cast<const char *>(hint.position);
                    __builtin_prefetch(at);
                    __builtin_prefetch(at + indexPositionFlagsFrom);
                    __builtin_prefetch(at + indexPositionFlagsTo - 1);
                }
                // Its children's list cells, which the walk otherwise reads one after the
                // other.
                const std::size_t cellsTo =
                    soon + 1 < hinted ? std::min(hints[soon + 1].cells, hintedCells) : hintedCells;
                for (std::size_t cell = hint.cells; cell < cellsTo; ++cell)
                    __builtin_prefetch(hintCells[cell]);
            }
        }
        // A node with children is asked whether it is collapsed, which its position answers:
        // its position and its children's memory are asked for now, and the box's rectangles
        // are taken meanwhile (a child's own memory has not come at its push, and waiting for
        // it there holds up the walk). The children of a collapsed node are asked for in
        // vain.
        CZTGroupBoxList &children = node->GetChildList();
        const std::size_t cellsFrom = m_walkedCells.size();
        if (!children.IsEmpty()) {
            __builtin_prefetch(node->GetRecord());
            for (auto cell = children.begin(); cell != children.end(); ++cell)
                m_walkedCells.push_back(&*cell);
            if (offsetsKnown) {
                for (CZTGroupBox *child : children) {
                    const auto *at = reinterpret_cast<const char *>(child);
                    __builtin_prefetch(at);
                    __builtin_prefetch(at + childrenAt);
                    __builtin_prefetch(at + childrenAt + 64);
                    // The box's flags (its drill arrows) and its layout lie in the two lines
                    // before its record list.
                    __builtin_prefetch(at + recordsAt - 128);
                    __builtin_prefetch(at + recordsAt - 64);
                    __builtin_prefetch(at + recordsAt);
                    __builtin_prefetch(at + connectorAt);
                    // The connector's count and mark at its end, and the position pointer
                    // (three members before the child list), may lie in lines of their own.
                    __builtin_prefetch(at + connectorEnd);
                    __builtin_prefetch(at + childrenAt - 24);
                }
            }
        }
        std::int32_t nodeAt = std::int32_t(m_visits.size());
        if (CZTBox *box = node->AsBox()) {
            if (!offsetsKnown) {
                // Where the parts the walk and the rectangles read lie in a box: the child
                // list (with the position and size after it) and the box's own members
                // (flags, layout) before its record list.
                const auto *start = reinterpret_cast<const char *>(node);
                childrenAt = reinterpret_cast<const char *>(&node->GetChildList()) - start;
                recordsAt = reinterpret_cast<const char *>(box->OwnStateLine()) - start;
                connectorAt = reinterpret_cast<const char *>(&node->GetConnector()) - start;
                connectorEnd = connectorAt + std::ptrdiff_t(sizeof(CZTConnector)) - 1;
                offsetsKnown = true;
            }
            CZTBoxList &records = box->GetMRBChildList();
            for (auto record = records.rbegin(); record != records.rend(); ++record) {
                // Record boxes have no place in the connector order.
                m_visits.push_back({*record, recordParent, 0, {}});
                m_walked.push_back({*record, nullptr, cellsFrom});
                addBox(**record, chart, viewInfo, style);
            }
            nodeAt = std::int32_t(m_visits.size());
            addOwnBox(*box, chart, viewInfo, style);
        }
        if (children.IsEmpty())
            m_walked.push_back({node, nullptr, cellsFrom});
        else
            m_walked.push_back({node, node->GetRecord(), cellsFrom});
        // The connector lies in the node's memory, which the walk has at hand now: its count
        // and mark are what the segment pass needs of it (it reads the table, not the list).
        const CZTConnector &connector = node->GetConnector();
        const int listed = std::max(connector.SegmentCount(), 0);
        m_listed += std::size_t(listed);
        m_visits.push_back({node, parentAt, listed, connector.TableMark()});
        if (children.IsEmpty() || node->IsCollapsed())
            continue;
        for (CZTGroupBox *child : children)
            pending.emplace_back(child, nodeAt);
    }
}

void CChartSpatialIndex::Build(IElementHost &chart, const CViewInfo *viewInfo)
{
    m_hints.swap(m_walked);
    m_hintCells.swap(m_walkedCells);
    Clear();
    ++m_builds;
    const CIndexReading reading(chart, m_segmentTable, m_tableWidthsHold);
    // No zoom yet: TakeZoom lays the grid of the boxes whose reach follows the zoom.
    m_zoom = std::numeric_limits<double>::quiet_NaN();
    CZTGroupBox *root = chart.GetRootGroupBox();
    m_root = root;
    if (root) {
        // Every node in the order of the box scan (the tree from its last branch, record
        // boxes before their head box). The lists keep their room from the build before.
        walkInScanOrder(*root, chart, viewInfo);
    }
    takeAuxLines(chart);
    // The grid over the union kept as the rectangles came; the boxes without a finite
    // rectangle are answered always. A box's rectangle is normalised and only joined by
    // normalised ones: its finite edges are in order.
    m_grids[ikBoxes].MakeWithin(m_boxBounds, m_boxBoundsAny, true);
    TakeZoom(chart, viewInfo);
    // The connector segments are part of the index: the first point test off the boxes and
    // the first culled paint ask for them.
    MakeSegments();
}

void CChartSpatialIndex::takeAuxLines(IElementHost &chart)
{
    CChartIndexGrid &lines = m_grids[ikAuxLines];
    lines.Clear();
    m_auxLines.clear();
    CDRect lineBounds;
    bool lineBoundsAny = false;
    CZTAuxLineList &list = chart.Items().GetAuxLineList();
    for (auto at = list.rbegin(); at != list.rend(); ++at) {
        CZTAuxLine *line = *at;
        const std::uint32_t rank = std::uint32_t(m_auxLines.size());
        m_auxLines.push_back(line);
        CDRect rect = line->GetDrawRect();
        const double reach = std::max(line->GetLineWidth() / 2, indexAuxLineLeast);
        rect.InflateRect(reach, reach);
        lines.rects.push_back(rect);
        indexJoinFinite(lineBounds, lineBoundsAny, rect);
        if (line->GetLineLabel())
            lines.always.push_back(rank);
    }
    lines.MakeWithin(lineBounds, lineBoundsAny);
}

void CChartSpatialIndex::CPaintCullDeleter::operator()(CChartPaintCull *cull) const
{
    delete cull;
}

CChartPaintCull &CChartSpatialIndex::PaintCull()
{
    if (!m_paintCull)
        m_paintCull.reset(new CChartPaintCull);
    if (!m_paintCullBuilt) {
        m_paintCull->Build(m_root);
        m_paintCullBuilt = true;
    }
    return *m_paintCull;
}

void CChartSpatialIndex::query(EKind kind, const CDRect &rect,
                               std::vector<std::uint32_t> &out) const
{
    m_grids[kind].Query(rect, out);
    if (kind != ikBoxes || m_zoomRanks.empty())
        return;
    // The boxes whose reach follows the zoom, by their reach at the zoom last taken, joined
    // in rank order.
    std::vector<std::uint32_t> byZoom;
    m_zoomGrid.Query(rect, byZoom);
    if (byZoom.empty())
        return;
    const std::size_t found = out.size();
    for (std::uint32_t at : byZoom)
        out.push_back(m_zoomRanks[at]);
    std::inplace_merge(out.begin(), out.begin() + std::ptrdiff_t(found), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void CChartSpatialIndex::PointCandidates(EKind kind, const CDPoint &point, double margin,
                                         std::vector<std::uint32_t> &out) const
{
    const CDRect square(point.x - margin, point.y - margin, point.x + margin, point.y + margin);
    query(kind, square, out);
}

void CChartSpatialIndex::RectCandidates(EKind kind, const CDRect &rect,
                                        std::vector<std::uint32_t> &out) const
{
    CDRect normal = rect;
    normal.NormalizeRect();
    query(kind, normal, out);
}

} // namespace kvx
