#pragma once

// IChartLayoutSteps: what the elements, the printable page and the publishing optimisation ask
// of the chart's layout steps: the title steps the printable page runs on its own, forgetting
// the last whole run's result when what it read has changed, and the choice of branch styles. The
// chart's layout steps answer it (CChartLayoutSteps); the chart hands it out
// (IElementHost::LayoutSteps).

namespace kvx {

class CChartStyle;

class IChartLayoutSteps
{
public:
    /// Measures the title and the header and footer items; answers how much the chart grew.
    virtual double TitlesLayout(bool masterPageMode, bool singlePass) = 0;
    /// Sets the master-page rectangles of the title and the items.
    virtual void SetUniformTitlesRects() = 0;
    /// Forgets the result of the last whole run, which the next layout could otherwise keep.
    virtual void ForgetKeptLayout() = 0;
    /// Chooses the branch styles by the optimisation setting of `style`; false when nothing
    /// was chosen.
    virtual bool OptimizeLayout(CChartStyle *style) = 0;

protected:
    IChartLayoutSteps() = default;
    ~IChartLayoutSteps() = default;
};

} // namespace kvx
