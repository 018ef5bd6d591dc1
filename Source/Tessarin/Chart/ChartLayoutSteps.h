#pragma once

// CChartLayoutSteps: the chart's layout steps by job (IChartLayoutSteps). It chooses the
// chart's branch styles (the layout optimiser), and it makes, on asking,
// the steps a layout runs between measuring the boxes and recording the chart's size (over the
// free objects, the lines, the titles and the free-form boxes), each keeping nothing but the
// chart, and it keeps what outlives one run: the last whole run's result, kept for a run over
// the same inputs, the boxes with a shadow for the styles epoch, and how often runs stored a
// moved root position back. The chart owns it and
// hands it out; the layout run (CChartLayoutRun) keeps and reads the result.

#include "Tessarin/Elements/ChartLayoutSteps.h"

#include <memory>

namespace kvx {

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

private:
    CTessarin &m_chart;
    std::unique_ptr<CLayoutKeep> m_layoutKeep;
    std::unique_ptr<CChartShadowReach> m_shadowReach;
    int m_storedRootPositions = 0;
    int m_movesInExtentsWalk = 0;
    bool m_movesWaitForExtents = true;
};

} // namespace kvx
