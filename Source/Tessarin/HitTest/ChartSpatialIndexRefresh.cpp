// The spatial index's refresh: the places of a tree laid out again as it stood at the last
// build, taken without walking the tree.

#include "Tessarin/Elements/ZTConnector.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/HitTest/ChartSpatialIndex.h"
#include "Tessarin/HitTest/ChartSpatialIndexReading.h"
#include "Tessarin/HitTest/IndexBlockJoin.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace kvx {

namespace {
/// How many visits ahead of the one it reads a refresh asks for a node's memory.
constexpr std::size_t indexRefreshAhead = 48;
} // namespace

using spatial_index::CIndexReading;
using spatial_index::indexJoinFinite;

bool CChartSpatialIndex::Refresh(IElementHost &chart, const CViewInfo *viewInfo)
{
    CZTGroupBox *root = chart.GetRootGroupBox();
    if (!root || root != m_root || m_visits.empty())
        return false;
    ++m_refreshes;
    const CIndexReading reading(chart, m_segmentTable, m_tableWidthsHold);
    m_zoom = std::numeric_limits<double>::quiet_NaN();
    // The visits in the build's order: each box's rectangle taken again, each connector's
    // count and mark in the run's table of segments (the run made its segments anew). The
    // nodes are known ahead, so their memory is asked for some places before it is read.
    CChartIndexGrid &boxes = m_grids[ikBoxes];
    CDRect *const rects = boxes.rects.data();
    CZTBox *const *const boxOf = m_boxes.data();
    const std::size_t boxCount = m_boxes.size();
    boxes.always.clear();
    // The boxes' blocks for the queries while the cells wait (see MakeWithinLater below).
    boxes.StartBlocks(boxCount);
    m_zoomRanks.clear();
    m_reentered = 0;
    std::optional<CChartStyle> style;
    // What the walk reads of a node, from its start: the point and size (one 32-byte chunk,
    // 96 bytes before the child list), the connector's count and mark (before and in the
    // mark), and of a box its layout and drill flags (its layout state line, as the first
    // box has it: a hint only, so a node that is no box costs a line, never an answer).
    // Nothing else of a node is read (no virtual call asks for its first line).
    const auto *const start = reinterpret_cast<const char *>(root);
    const std::ptrdiff_t pointAt =
        reinterpret_cast<const char *>(&root->GetChildList()) - start - 96;
    const std::ptrdiff_t markAt =
        reinterpret_cast<const char *>(&root->GetConnector().TableMark()) - start;
    const std::ptrdiff_t markEnd = markAt + std::ptrdiff_t(sizeof(CChartSegmentTable::CMark)) - 1;
    const std::ptrdiff_t stateAt =
        boxCount ? reinterpret_cast<const char *>(boxOf[0]->LayoutStateLine()) -
                       reinterpret_cast<const char *>(static_cast<CZTGroupBox *>(boxOf[0]))
                 : 0;
    CVisit *const visits = m_visits.data();
    const std::size_t visited = m_visits.size();
    // While every connector lists as many segments as it did, each keeps its first rank, and
    // its place in the run's table is written as its mark is read (else tablePlacesOf finds
    // them all from the counts, and checks the marks).
    const std::uint32_t run = m_segmentTable->Run();
    bool placesHold = m_firstsHold && run != 0 && m_visitFirsts.size() == visited;
    m_placesTaken = false;
    if (placesHold)
        m_tablePlaces.assign(m_segmentTable->Connectors(), {nullptr, 0, 0});
    CTablePlace *const places = m_tablePlaces.data();
    const std::size_t placeCount = m_tablePlaces.size();
    const std::uint32_t *const firsts = m_visitFirsts.data();
    std::size_t rank = 0;
    // The boxes' union, their blocks' unions and the count of segments kept in locals as the
    // visits come, not in the index's and the grid's members (each join waited on the one
    // before).
    std::size_t listedAll = 0;
    CDRect bounds;
    bool boundsAny = false;
    std::optional<spatial_index::CIndexBlockJoin> blocks(std::in_place, boxes);
    for (std::size_t at = 0; at < visited; ++at) {
        if (at + indexRefreshAhead < visited) {
            const auto *ahead = reinterpret_cast<const char *>(visits[at + indexRefreshAhead].node);
            __builtin_prefetch(ahead + pointAt);
            __builtin_prefetch(ahead + markAt - std::ptrdiff_t(sizeof(int)));
            __builtin_prefetch(ahead + markEnd);
            if (stateAt != 0)
                __builtin_prefetch(ahead + stateAt);
        }
        CVisit &visit = visits[at];
        // The visits and the boxes are the last build's, in one order: a visit is a box when
        // its node is the box of the next rank, found without asking the node.
        if (rank < boxCount && static_cast<CZTGroupBox *>(boxOf[rank]) == visit.node) {
            CZTBox *box = boxOf[rank];
            bool byZoom = false;
            CDRect rect;
            if (visit.parent == recordParent) {
                byZoom = reachesByZoom(*box, chart);
                rect = boxRect(*box, chart, viewInfo, style, !byZoom);
            } else {
                rect = ownBoxRect(*box, chart, viewInfo, style, byZoom);
            }
            if (byZoom)
                m_zoomRanks.push_back(std::uint32_t(rank));
            indexJoinFinite(bounds, boundsAny, rect);
            if (CChartIndexGrid::IsFinite(rect))
                blocks->Join(rank, rect);
            else
                boxes.JoinBlock(rank, rect);
            rects[rank++] = rect;
        }
        if (visit.parent == recordParent)
            continue;
        const CZTConnector &connector = visit.node->GetConnector();
        const std::int32_t listed = std::max(connector.SegmentCount(), 0);
        const CChartSegmentTable::CMark mark = connector.TableMark();
        if (placesHold && (listed | visit.listed) != 0) {
            if (listed != visit.listed || mark.run != run || mark.slot >= placeCount ||
                places[mark.slot].node)
                placesHold = false;
            else
                places[mark.slot] = {visit.node, firsts[at], std::uint32_t(listed)};
        }
        visit.listed = listed;
        visit.mark = mark;
        listedAll += std::size_t(listed);
    }
    blocks.reset();
    m_listed = listedAll;
    m_boxBounds = bounds;
    m_boxBoundsAny = boundsAny;
    if (rank != boxCount)
        return false;
    m_placesTaken = placesHold;
    takeAuxLines(chart);
    // The boxes' and segments' cells wait for the queries that need them (see Ask).
    boxes.MakeWithinLater(m_boxBounds, m_boxBoundsAny);
    m_zoomGrid.Clear();
    TakeZoom(chart, viewInfo);
    // The segments from the run's table, into the room of the last ones.
    m_spareSegmentRects.swap(m_grids[ikSegments].rects);
    m_spareSegmentOwners.swap(m_segmentOwners);
    m_segmentsReady = false;
    m_forwardReady = false;
    m_cellsMayWait = true;
    MakeSegments();
    m_cellsMayWait = false;
    m_placesTaken = false;
    return true;
}

void CChartSpatialIndex::Ask(EAsker)
{
    if (!CellsWait())
        return;
    // Testing every rectangle costs about a third of laying the cells (100,000 boxes), and a
    // query while they wait tests only the blocks near it: paints and hit tests are answered
    // so until their queries have tested as many rectangles as the grids hold, and the cells
    // are laid at the next, so that the queries after a refresh never cost much more than
    // the cells would have. A paint or a mouse move over a part of the chart lays none.
    const CChartIndexGrid &boxes = m_grids[ikBoxes], &segments = m_grids[ikSegments];
    if (boxes.TestedWhileWaiting() + segments.TestedWhileWaiting() <
        boxes.rects.size() + segments.rects.size())
        return;
    m_grids[ikBoxes].LayCells();
    m_grids[ikSegments].LayCells();
}

} // namespace kvx
