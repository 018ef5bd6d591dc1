#pragma once

// CChartWalkGuard: for its lifetime, the chart's walks through ForEachBox treat collapsed
// boxes as boxes without children (on) or walk below them (off); the chart's previous mode
// comes back when the guard ends. A chart of another kind, or none, is left alone.

namespace kvx {

class CChart;
class XChart;

class CChartWalkGuard
{
public:
    CChartWalkGuard(XChart *chart, bool collapsedAreLeaves);
    ~CChartWalkGuard();
    CChartWalkGuard(const CChartWalkGuard &) = delete;
    CChartWalkGuard &operator=(const CChartWalkGuard &) = delete;

private:
    CChart *m_chart;
    bool m_previous = false;
};

} // namespace kvx
