#pragma once

// CChartSpatialIndex: where the elements of a laid-out chart lie, so that a hit test asks
// only the few elements near its point or rectangle instead of the whole tree. Three kinds
// are kept: the boxes (record boxes included) by a rectangle that holds everything a point
// test can hit on them (the box, its drill arrows and drill labels, picture fields), the
// connector segments by their line grown by half its width, and the aux lines by their points
// grown by their hit tolerance (an aux line with a label is always a candidate: its label
// answers for itself). Every element carries its rank: its place in the scan order of the
// chart's plain scans, so that candidates tested in rank order give the scans' first hit.
//
// Each kind is a uniform grid of cells over its elements' bounds, its cell lists in one array
// (each cell's elements in rank order). The handles of selected elements reach beyond these
// rectangles: a point query grows the point by the handle size of its pass.
//
// The index holds plain pointers into the chart's tree and lists: it is valid for the layout
// and tree it was built from (see CChartHitTest::RebuildHitTestIndex).

#include "Corvalin/Styles/StyleGeometry.h"
#include "Tessarin/Elements/ChartSegmentTable.h"
#include "Tessarin/HitTest/ChartIndexGrid.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kvx {

class CChartPaintCull;
class CChartStyle;
class IElementHost;
class CViewInfo;
class CZTAuxLine;
class CZTBox;
class CZTConnectorSegment;
class CZTGroupBox;

class CChartSpatialIndex
{
public:
    /// No rank (a record box has no place in the forward order).
    static constexpr std::uint32_t noRank = 0xFFFFFFFFu;

    enum EKind : int { ikBoxes = 0, ikSegments = 1, ikAuxLines = 2 };

    CChartSpatialIndex() = default;
    CChartSpatialIndex(const CChartSpatialIndex &) = delete;
    CChartSpatialIndex &operator=(const CChartSpatialIndex &) = delete;

    /// Reads the chart's tree and aux lines, in chart inches whatever the zoom; the few boxes
    /// whose reach follows the zoom (a drill symbol keeps its pixels) are taken at the zoom of
    /// `viewInfo` (1 without).
    void Build(IElementHost &chart, const CViewInfo *viewInfo);
    /// A pass at the zoom of `viewInfo` (1 without): the boxes whose reach follows the zoom are
    /// taken at it when it is not the zoom last taken. The rest of the index stays: a zoom or a
    /// scroll never builds it again.
    void TakeZoom(IElementHost &chart, const CViewInfo *viewInfo);
    void Clear();
    /// Takes the places of a tree laid out again as it stood at the last build: the same
    /// nodes in the same order, the same branches collapsed, the nodes' styles as they were
    /// (the chart knows it of the run, CChartHitTest::HitTestTreeKept). The boxes' rectangles,
    /// the connectors' segments and the aux lines are read again and their grids laid anew;
    /// the nodes' order, its parents and the paint order stay, so the tree is not walked.
    /// False when a node is not where the last build found it: the index is to be built anew.
    bool Refresh(IElementHost &chart, const CViewInfo *viewInfo);
    /// Takes the rectangle of `box` and its record boxes again, the zoom-dependent parts at
    /// `viewInfo`'s zoom (a box edited in place grew or moved without a layout run; nothing
    /// else of the tree changed): they are then candidates of every query, their own tests
    /// deciding. False when
    /// the box is not in the index or too many boxes were taken again since the build: the
    /// index is to be built anew.
    bool ReenterBox(CZTBox &box, IElementHost &chart, const CViewInfo *viewInfo);

    /// The ranks of the elements of `kind` whose rectangle meets the square of `margin`
    /// around the point (closed), ascending.
    void PointCandidates(EKind kind, const CDPoint &point, double margin,
                         std::vector<std::uint32_t> &out) const;
    /// The ranks of the elements of `kind` whose rectangle meets `rect` (closed), ascending.
    void RectCandidates(EKind kind, const CDRect &rect, std::vector<std::uint32_t> &out) const;

    /// Boxes in the order of the box scan (the tree from its last branch, record boxes before
    /// their head box, hidden boxes in, collapsed branches not entered).
    CZTBox *BoxAt(std::uint32_t rank) const { return m_boxes[rank]; }
    /// Indexes the connector segments; Build does it with the rest, later calls do nothing.
    void MakeSegments();
    /// Who is about to ask the index: a paint, which asks for the few elements near its clip,
    /// or the hit tests, which may ask many times (both are answered alike: see Ask).
    enum EAsker : int { iaPaint, iaHitTests };
    /// After a refresh the boxes' and segments' cells wait (a query then tests the rectangles
    /// of the blocks near it, with the same answers): a paint or a hit test takes them as they
    /// are, unless the queries since the refresh have tested as many rectangles as the grids
    /// hold, when they are laid.
    void Ask(EAsker asker);
    /// Whether the boxes' or segments' cells wait (see Ask).
    bool CellsWait() const
    {
        return m_grids[ikBoxes].CellsWait() || m_grids[ikSegments].CellsWait();
    }
    /// Finds the places of the boxes and segments in the forward walk of the tree, which only
    /// the rectangle tests need (once per build).
    void MakeForwardRanks();
    /// A box's place in the forward walk of the tree (hidden boxes in, no record boxes);
    /// after MakeForwardRanks.
    std::uint32_t BoxForwardRank(std::uint32_t rank) const { return m_boxForward[rank]; }
    /// Segments by node in the connector scan's order, each node's in index order; after
    /// MakeSegments.
    CZTConnectorSegment *SegmentAt(std::uint32_t rank) const { return m_segments[rank]; }
    /// The node whose connector holds the segment; after MakeSegments.
    CZTGroupBox *SegmentOwnerAt(std::uint32_t rank) const { return m_segmentOwners[rank]; }
    /// The paint order of the tree the index was built from (made on first use).
    CChartPaintCull &PaintCull();
    /// A segment's place when the nodes are taken in the order of CZTGroupBox::ForEachBox.
    std::uint32_t SegmentForwardRank(std::uint32_t rank) const { return m_segmentForward[rank]; }
    /// Aux lines from the last of the chart's list to the first.
    CZTAuxLine *AuxLineAt(std::uint32_t rank) const { return m_auxLines[rank]; }
    std::size_t Count(EKind kind) const { return m_grids[kind].rects.size(); }
    /// The rectangle the element of `kind` at `rank` is indexed by (a segment's: its ends in
    /// order, widened by half its line's width).
    const CDRect &RectAt(EKind kind, std::uint32_t rank) const { return m_grids[kind].rects[rank]; }

    double GetZoom() const { return m_zoom; }
    /// How many times the index was built (a zoom or a scroll builds none).
    std::uint64_t Builds() const { return m_builds; }
    /// How many times it took the places of a tree laid out again (Refresh).
    std::uint64_t Refreshes() const { return m_refreshes; }
    /// How many segments the last segment pass took by the width the layout run noted for
    /// their model connector (the model as that run found it) rather than asking the model.
    std::size_t NotedWidthsTaken() const { return m_notedWidthsTaken; }

private:
    /// Enters `box` with the rectangle of everything a point test can hit on it.
    void addBox(CZTBox &box, IElementHost &chart, const CViewInfo *viewInfo,
                std::optional<CChartStyle> &style);
    /// The same for a box that is no record box (ownBoxRect).
    void addOwnBox(CZTBox &box, IElementHost &chart, const CViewInfo *viewInfo,
                   std::optional<CChartStyle> &style);
    /// ReenterBox for one box.
    bool reenter(CZTBox &box, IElementHost &chart, const CViewInfo *viewInfo,
                 std::optional<CChartStyle> &style);
    /// That rectangle; without its drills unless `withDrills`.
    static CDRect boxRect(CZTBox &box, IElementHost &chart, const CViewInfo *viewInfo,
                          std::optional<CChartStyle> &style, bool withDrills);
    /// Whether what a point test can hit on `box` reaches further as the zoom shrinks.
    static bool reachesByZoom(CZTBox &box, IElementHost &chart);
    /// boxRect and reachesByZoom (into `byZoom`) for a box that is no record box, whose
    /// rectangle, drills and layout are the box's own members: read as they stand, without
    /// the virtual calls (which read lines of the box that nothing else here needs).
    static CDRect ownBoxRect(CZTBox &box, IElementHost &chart, const CViewInfo *viewInfo,
                             std::optional<CChartStyle> &style, bool &byZoom);
    /// The ranks of `kind` meeting `rect` (normalised), the boxes' with those whose reach
    /// follows the zoom.
    void query(EKind kind, const CDRect &rect, std::vector<std::uint32_t> &out) const;
    /// Enters the chart's aux lines, from the last to the first, and lays their grid.
    void takeAuxLines(IElementHost &chart);
    /// Fills m_visits with the nodes in the box scan's order, and enters each box.
    void walkInScanOrder(CZTGroupBox &root, IElementHost &chart, const CViewInfo *viewInfo);
    /// Fills m_scanNodes and m_scanLists from the nodes in the box scan's order (m_visits),
    /// their parents and their connectors' lists.
    void scanOrderOf();
    /// Gives each connector listed by the walk its node, its first rank (its node's place in
    /// the connector scan's order, found from the box scan's order and the parents) and its
    /// count in m_tablePlaces; false when a listing connector's mark is not of the table's
    /// run or names a number taken already.
    bool tablePlacesOf(const CChartSegmentTable &table, std::size_t listed);
    /// Makes the segments' ranks, rectangles and cells (the grid laid for `listed` of them)
    /// from the chart's table of segments; false when the table does not hold every listed
    /// segment of this tree exactly once with its connector's mark of the table's run (the
    /// caller then lays the grid again and reads the connectors).
    /// `count`: the segments are counted in the grid's cells as they come (else the grid's
    /// cells wait, and only the segments without a finite rectangle join `always`).
    bool segmentsFromTable(const CChartSegmentTable &table, std::size_t listed, bool count);
    /// Reads the segments from the connectors' lists, in rank order.
    void segmentsFromLists();

    /// A node's segments: where its connector lists them, and how many.
    using CSegmentList = std::pair<CZTConnectorSegment *const *, int>;

    CChartIndexGrid m_grids[3];
    /// The union of the boxes' finite rectangles, kept as the walk enters them.
    CDRect m_boxBounds;
    bool m_boxBoundsAny = false;
    /// The nodes in the connector scan's order (CZTGroupBox::FindFirstOf, hidden ones in),
    /// with their segment lists: made only when the segments are read from the lists (kept
    /// between builds).
    std::vector<CZTGroupBox *> m_scanNodes;
    std::vector<CSegmentList> m_scanLists;
    /// The chart's table of segments, from Build to the segments' pass.
    const CChartSegmentTable *m_segmentTable = nullptr;
    /// While Build reads the table: the model is as the run that noted the table's widths
    /// found it, so the noted widths stand for the model connectors' own.
    bool m_tableWidthsHold = false;
    std::size_t m_notedWidthsTaken = 0;
    /// For each connector number of the table's run: its node (null: not listed here), the
    /// first rank of its segments and how many it lists (kept between builds).
    struct CTablePlace
    {
        CZTGroupBox *node;
        std::uint32_t first;
        std::uint32_t listed;
    };
    std::vector<CTablePlace> m_tablePlaces;
    /// The first rank of each listing visit's segments, as the last tablePlacesOf found them
    /// for every visit (m_firstsHold): they stay while the tree and every connector's count
    /// do, so that a refresh writes m_tablePlaces as it reads the marks (m_placesTaken).
    std::vector<std::uint32_t> m_visitFirsts;
    bool m_firstsHold = false;
    bool m_placesTaken = false;
    /// Whether m_segmentOwners (kept in m_spareSegmentOwners between builds) holds every
    /// rank's owner as the table's pass last wrote them in full.
    bool m_ownersHold = false;
    /// The table's pass's taken ranks, a bit each (kept between builds).
    std::vector<std::uint64_t> m_ranksTaken;
    /// A node in the box scan's order: the place in m_visits of its parent (-1 for the root,
    /// recordParent for a record box), how many segments its connector lists and the
    /// connector's mark in the chart's table of segments, noted while the walk has the node
    /// at hand.
    struct CVisit
    {
        CZTGroupBox *node;
        std::int32_t parent;
        std::int32_t listed;
        CChartSegmentTable::CMark mark;
    };
    /// The nodes in the box scan's order (kept between builds).
    std::vector<CVisit> m_visits;
    static constexpr std::int32_t recordParent = -2;
    /// How many segments the visited connectors list.
    std::size_t m_listed = 0;
    /// What the walk read at each place of m_visits: the node, and for a node with children
    /// its position and where its children's list cells start in m_walkedCells. The last
    /// build's (m_hints, m_hintCells) are only asked for ahead by the next walk, never read:
    /// that tree may be gone.
    struct CWalkHint
    {
        const void *node;
        const void *position;
        std::size_t cells;
    };
    std::vector<CWalkHint> m_walked, m_hints;
    /// The list cells of each node's children, node by node in the walk's order.
    std::vector<const void *> m_walkedCells, m_hintCells;
    /// The walk's pending nodes with the places of their parents (kept between builds).
    std::vector<std::pair<CZTGroupBox *, std::int32_t>> m_pending;
    /// What scanOrderOf and tablePlacesOf work with, by place in m_visits (kept between
    /// builds).
    std::vector<std::uint32_t> m_orderSize, m_orderNext;
    bool m_segmentsReady = false;
    std::vector<CZTBox *> m_boxes;
    std::vector<std::uint32_t> m_boxForward;
    std::vector<CZTConnectorSegment *> m_segments;
    std::vector<CZTGroupBox *> m_segmentOwners;
    /// The last build's segment rectangles and owners, kept by Clear: the table's pass writes
    /// each rank of them once instead of clearing them first.
    std::vector<CDRect> m_spareSegmentRects;
    std::vector<CZTGroupBox *> m_spareSegmentOwners;
    struct CPaintCullDeleter
    {
        void operator()(CChartPaintCull *cull) const;
    };
    std::unique_ptr<CChartPaintCull, CPaintCullDeleter> m_paintCull;
    /// Whether m_paintCull holds the order of the tree the index was built over.
    bool m_paintCullBuilt = false;
    std::vector<std::uint32_t> m_segmentForward;
    std::vector<CZTAuxLine *> m_auxLines;
    /// The zoom the boxes whose reach follows it were last taken at (none after Build).
    double m_zoom = 1.0;
    /// Those boxes' ranks, ascending, and their grid: element i of it is the box of rank
    /// m_zoomRanks[i], by its whole reach at m_zoom.
    std::vector<std::uint32_t> m_zoomRanks;
    CChartIndexGrid m_zoomGrid;
    std::uint64_t m_builds = 0;
    std::uint64_t m_refreshes = 0;
    /// While a refresh makes the segments: their cells may wait (see Ask).
    bool m_cellsMayWait = false;
    /// How many boxes ReenterBox took again since the build.
    std::size_t m_reentered = 0;
    CZTGroupBox *m_root = nullptr;
    bool m_forwardReady = false;
};

} // namespace kvx
