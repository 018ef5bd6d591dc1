#pragma once

// CChartBoxExtents: how much room a chart's laid-out boxes take (ChartBoxExtents.cpp): their
// extent with connectors, drill arrows and drill labels, and when asked with the free objects
// and aux lines hanging on them; the largest box and the box ratio. It holds no state but the
// chart: the chart object holds one and hands it out (CTessarin::BoxExtents, and GetBoxSizes
// for the views and the outputs); it asks the chart what every element asks (IElementHost).

#include "Corvalin/Styles/StyleGeometry.h"
#include "Tessarin/Elements/ChartLevelTables.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace kvx {

class CZTGroupBox;
class IElementHost;
struct CDPoint;
struct CDRect;
struct CDSize;

class CChartBoxExtents
{
public:
    /// Whether drill arrows of `arrowStyle` lie outside the box (every style but 3 and 4).
    static bool IsExternalDrill(int arrowStyle) { return arrowStyle != 3 && arrowStyle != 4; }
    /// The extent of the boxes with their connectors, drill arrows and drill labels (hidden
    /// boxes included, nothing below collapsed boxes); with `withFreeObjects` also of the
    /// visible free objects anchored to positions and of the aux lines. Without
    /// `withFreeFormBoxes`, in a chart that has free-form boxes, the free-form branches and
    /// what is tied to them are left out. `core`, when given, receives the same without
    /// comments (written only with `withFreeObjects`).
    CDRect GetBoxSizes(bool withFreeObjects, bool withFreeFormBoxes, CDRect *core);
    struct SHeld;
    struct SWalkOrder;
    /// Moves of the laid-out tree that wait for the extents' walk: each of the `count`
    /// deltas in turn.
    struct STreeMoves
    {
        const CDPoint *deltas = nullptr;
        int count = 0;
        /// When given: receives the union of the visited connectors' segments as the first
        /// delta alone would leave them, united before each node moves as
        /// CChartLinePasses::GetConnectorsRect unites them (with every segment).
        CDRect *connectorsBefore = nullptr;
        /// With connectorsBefore: what the walk holds back until its caller knows whether the
        /// run stands (FinishHeldMoves).
        SHeld *held = nullptr;
        /// When given: the order the walk visits the nodes in, kept from run to run for
        /// `treeChanges` (the box index's count of changes) and the styles epoch; the walk
        /// takes it when it holds and makes it otherwise.
        SWalkOrder *order = nullptr;
        std::uint64_t treeChanges = 0;
        /// The moves are those the chart's segment table took ahead (its MovesAhead): the
        /// segments its takings wrote at their final places are left as they are
        /// (CZTConnector::SettleAhead). With connectorsBefore, `aheadBefore` is the union
        /// of those segments before the moves (null: none), united at the first such
        /// connector visited; `aheadConnectors` (when given) receives how many were.
        bool ahead = false;
        const CDRect *aheadBefore = nullptr;
        std::uint32_t *aheadConnectors = nullptr;
    };
    /// The nodes a moving walk visited, in its order, for the root, the count of changes of
    /// the tree and the styles epoch it was made in (the nodes' collapsed flags): a walk
    /// taking it goes down one array and asks for the nodes' memory a few nodes ahead. It is
    /// made by the second walk of one tree and epoch (a run after every edit of styles would
    /// only pay for it), or of one tree and two epochs whose first walks noted the same tree
    /// (CChartLevelTables::STreeNotes::SameTree: the same nodes visited), and taken in a later
    /// epoch of the same tree whose notes are the same (a chart without multi-record boxes,
    /// whose record boxes are not of the tree).
    struct SWalkOrder
    {
        struct SKey
        {
            const CZTGroupBox *root = nullptr;
            std::uint64_t treeChanges = 0;
            std::uint32_t epoch = 0;
            bool operator==(const SKey &) const = default;
        };
        std::vector<CZTGroupBox *> nodes;
        /// The places in `nodes` (ascending) of the nodes that leave branches the walk does
        /// not visit (record boxes, or children below a collapsed box): fixed for the tree
        /// and the epoch, as the nodes are.
        std::vector<std::uint32_t> branching;
        /// What the nodes hold for (epoch 0: nothing), and what the last walk walked.
        SKey made;
        SKey walked;
        /// The first walk's notes of the epochs of `made` and `walked` (epoch 0: none noted).
        CChartLevelTables::STreeNotes madeNotes;
        CChartLevelTables::STreeNotes walkedNotes;
        /// How many walks went down it.
        int taken = 0;
    };
    /// What a walk checking a reach taken ahead holds back: the visited nodes' group
    /// rectangles as it found them, and the branches it does not visit (below collapsed boxes,
    /// the record boxes), which it leaves unmoved. A run given up must leave behind only what
    /// it lays out again.
    struct SHeld
    {
        std::vector<std::pair<CZTGroupBox *, CDRect>> groupRects;
        std::vector<CZTGroupBox *> branches;
    };
    /// The held moves: with `stands` the branches moved as the walk would have moved them;
    /// otherwise the group rectangles put back.
    static void FinishHeldMoves(const STreeMoves &moves, bool stands);
    /// GetBoxSizes with the tree's waiting moves made in the same walk: every node of the
    /// chart's tree and its connector's segments moved by `moves` as OffsetInTurn moves them
    /// (the nodes below collapsed boxes and the record boxes too, which the walk does not
    /// take), each visited node before its extent is taken. The result is, to the last bit,
    /// what the move followed by GetBoxSizes gives.
    CDRect GetBoxSizesMoving(const STreeMoves &moves, bool withFreeObjects, bool withFreeFormBoxes,
                             CDRect *core);
    /// The largest box width and the largest box height, each on its own; (0, 0) without box.
    CDSize GetMaxBoxSize();
    /// The largest box width over the width with margins (less the extension width when
    /// `withoutExtension`); 1.0 when that width is not above 1e-6.
    double GetBoxRatio(bool withoutExtension);

    /// Measures the boxes of `chart` (the chart object itself).
    explicit CChartBoxExtents(IElementHost &chart)
        : m_chart(chart)
    {}

private:
    IElementHost &chart() { return m_chart; }
    CDRect boxSizes(const STreeMoves *moves, bool withFreeObjects, bool withFreeFormBoxes,
                    CDRect *core);

    IElementHost &m_chart;
};

} // namespace kvx
