#pragma once

// IChartLayoutSteps: what the elements and the printable page ask of the chart's layout steps:
// the title steps the printable page runs on its own, and forgetting the last whole run's
// result when what it read has changed. The chart's layout steps answer it
// (CChartLayoutSteps); the chart hands it out (IElementHost::LayoutSteps).

namespace kvx {

class IChartLayoutSteps
{
public:
    /// Measures the title and the header and footer items; answers how much the chart grew.
    virtual double TitlesLayout(bool masterPageMode, bool singlePass) = 0;
    /// Sets the master-page rectangles of the title and the items.
    virtual void SetUniformTitlesRects() = 0;
    /// Forgets the result of the last whole run, which the next layout could otherwise keep.
    virtual void ForgetKeptLayout() = 0;

protected:
    IChartLayoutSteps() = default;
    ~IChartLayoutSteps() = default;
};

} // namespace kvx
