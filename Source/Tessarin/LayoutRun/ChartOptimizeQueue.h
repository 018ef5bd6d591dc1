#pragma once

// CChartOptimizeQueue: the queue of sub-charts whose layout is to be optimised, a project
// parameter (ChartOptimizeQueue.cpp; the run of charts of their own and the chart's own
// sub-chart: Chart/TessarinOptimizeQueue.cpp). It holds no state: the chart object derives
// from it, so that a chart asks about and leaves the queue for its own sub-chart.

#include <cstdint>

namespace kvx {

class CDataInterfaceHolder;
class CTessarin;
class XProject;

class CChartOptimizeQueue
{
public:
    static void AddSubchartToOptimizeLayout(XProject *project, std::int64_t subChartId);
    static bool RemoveSubchartFromOptimizeLayout(XProject *project, std::int64_t subChartId);
    static bool IsSubchartToOptimizeLayout(XProject *project, std::int64_t subChartId);
    /// Optimises each queued sub-chart that the holder's run publishes, and unqueues it.
    static void OptimizeAllSubcharts(XProject *project, const CDataInterfaceHolder &holder);
    /// The same for the chart's own sub-chart; false without one.
    bool RemoveSubchartFromOptimizeLayout();
    bool IsSubchartToOptimizeLayout();

protected:
    CChartOptimizeQueue() = default;
    ~CChartOptimizeQueue() = default;

private:
    CTessarin &chart();
};

} // namespace kvx
