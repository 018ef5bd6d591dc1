#include "Corvalin/Chart/ChartWalkGuard.h"

#include "Corvalin/Chart/Chart.h"

namespace kvx {

CChartWalkGuard::CChartWalkGuard(XChart *chart, bool collapsedAreLeaves)
    : m_chart(CChart::Of(chart))
{
    if (!m_chart)
        return;
    m_previous = m_chart->CollapsedAreLeaves();
    m_chart->SetCollapsedAreLeaves(collapsedAreLeaves);
}

CChartWalkGuard::~CChartWalkGuard()
{
    if (m_chart)
        m_chart->SetCollapsedAreLeaves(m_previous);
}

} // namespace kvx
