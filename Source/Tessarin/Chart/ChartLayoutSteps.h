#pragma once

// CChartLayoutSteps: the chart's layout steps by job (IChartLayoutSteps). It chooses the
// chart's branch styles (the layout optimiser), and it makes, on asking,
// the steps a layout runs between measuring the boxes and recording the chart's size (over the
// free objects, the lines, the titles and the free-form boxes), each keeping nothing but the
// chart, and it keeps what outlives one run: the last whole run's result, kept for a run over
// the same inputs, the boxes with a shadow for the styles epoch, and how often runs stored a
// moved root position back. The chart owns it and
// hands it out; the layout run (CChartLayoutRun) keeps and reads the result.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Tessarin/Elements/ChartLayoutSteps.h"
#include "Tessarin/Layout/KeptOutline.h"
#include "Tessarin/LayoutRun/ChartBoxExtents.h"

#include <memory>
#include <vector>

namespace kvx {

namespace nsLayout {
class IContour;
}

class CChartFreeFormLayout;
class CChartFreeObjectLayout;
class CChartLinePasses;
class CChartShadowReach;
class CChartStyle;
class CChartTitleLayout;
class CLayoutKeep;
class CTessarin;

class CChartLayoutSteps final : public IChartLayoutSteps
{
    // The run keeps its result here and counts the root positions it stores.
    friend class CChartLayoutRun;

public:
    explicit CChartLayoutSteps(CTessarin &chart);
    ~CChartLayoutSteps();
    CChartLayoutSteps(const CChartLayoutSteps &) = delete;
    CChartLayoutSteps &operator=(const CChartLayoutSteps &) = delete;

    CChartFreeObjectLayout FreeObjectLayout();
    CChartLinePasses LinePasses();
    CChartTitleLayout TitleLayout();
    CChartFreeFormLayout FreeFormLayout();
    /// The title steps the printable page asks for (CChartTitleLayout's).
    double TitlesLayout(bool masterPageMode, bool singlePass) override;
    void SetUniformTitlesRects() override;
    void ForgetKeptLayout() override;
    /// Chooses the chart's branch styles by `style` (null: the chart's) as one undo step
    /// (CLayoutOptimizer).
    bool OptimizeLayout(CChartStyle *style) override;

    /// The box shadows' reach, its shadowed boxes kept for the styles epoch.
    CChartShadowReach &ShadowReach();
    /// How often layout runs stored a moved root position back, one undoable change each.
    int GetStoredRootPositionCount() const { return m_storedRootPositions; }
    /// Whether a run's tree moves may wait past the bands for the root's placing, whose walk
    /// over the boxes' extents then makes them (on unless set off; off, a separate walk moves
    /// the tree first, as the runs where the wait cannot hold do).
    bool MovesWaitForExtents() const { return m_movesWaitForExtents; }
    void SetMovesWaitForExtents(bool wait) { m_movesWaitForExtents = wait; }
    /// How many runs made the tree's moves in the root placing's extents walk.
    int GetMovesInExtentsWalkCount() const { return m_movesInExtentsWalk; }
    /// How many of those walks went down the order of the nodes an earlier run's walk kept.
    int GetKeptExtentsOrderCount() const { return m_extentsOrder.taken; }
    /// Whether a run whose moves wait for the extents walk may take the connectors' reach
    /// as the last run found it and leave the union to that walk (on unless set off).
    bool ConnectorsReachAhead() const { return m_reachAhead.on; }
    void SetConnectorsReachAhead(bool on) { m_reachAhead.on = on; }
    /// How many runs that took the connectors' reach ahead, with no shadowed box, took the
    /// tree's moves (the normalisation's, the frame's, and the bands' as the last run found
    /// them) between the engine's laying out and its connecting walk, from the root maker's
    /// outline, and how many of those found the root's child extents or the bands' move
    /// otherwise and were laid out again.
    int GetMovesBeforeConnectingCount() const { return m_movesAhead.taken; }
    int GetMovesBeforeConnectingMissCount() const { return m_movesAhead.missed; }
    /// How many runs took the connectors' reach ahead, and how many of them found it wrong
    /// and were laid out again.
    int GetConnectorsReachAheadCount() const { return m_reachAhead.taken; }
    int GetConnectorsReachMissCount() const { return m_reachAhead.missed; }
    /// Whether the run just ended found the reach it took ahead wrong (then forgotten and
    /// counted): the chart is to be laid out again.
    bool TakeConnectorsReachMiss()
    {
        if (!m_reachAhead.missedInRun)
            return false;
        m_reachAhead.missedInRun = false;
        m_reachAhead.known = false;
        ++m_reachAhead.missed;
        return true;
    }

private:
    CTessarin &m_chart;
    std::unique_ptr<CLayoutKeep> m_layoutKeep;
    std::unique_ptr<CChartShadowReach> m_shadowReach;
    int m_storedRootPositions = 0;
    int m_movesInExtentsWalk = 0;
    bool m_movesWaitForExtents = true;
    /// The corner the last run's connectors reached (their union's left and top edges, with
    /// the normalisation's move), held while the union lay within the chart's size so that
    /// only the corner decided the reach.
    struct SConnectorsReachAhead
    {
        CDPoint corner;
        bool known = false;
        bool on = true;
        /// The run now open took the reach ahead and found it wrong.
        bool missedInRun = false;
        int taken = 0;
        int missed = 0;
        /// What the checking walk holds back; its storage kept from run to run.
        CChartBoxExtents::SHeld held;
    };
    SConnectorsReachAhead m_reachAhead;
    /// The tree's move the last run's bands made (the header band down; known only while it
    /// widened nothing for a title and the moves could wait for the extents walk).
    struct SMovesAhead
    {
        CDPoint bands;
        bool bandsKnown = false;
        int taken = 0;
        int missed = 0;
    };
    SMovesAhead m_movesAhead;
    /// The order the root placing's moving walk visits the nodes in, kept from run to run.
    CChartBoxExtents::SWalkOrder m_extentsOrder;
    /// The engine's maker tree of the last run whose first pass was left out, for the next
    /// such run over the same tree and styles (see nsLayout::MakeOutlineAgain).
    nsLayout::CKeptOutline m_keptOutline;
    /// The boxes the kept tree's final pass lays out again, as paths from the root
    /// (CChartLayoutRun::changedSince): their storage kept from run to run.
    std::vector<nsLayout::IContour *> m_changedPaths;
    /// The styles epoch whose last run left its first engine pass out (0: it ran).
    std::uint32_t m_firstPassLeftOutIn = 0;
};

} // namespace kvx
