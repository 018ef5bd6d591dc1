// The sub-chart's answers to the chart that walks it (Chart/ChartSubCharts.h).

#include "Corvalin/Chart/ChartSubCharts.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/SubCharts/SubChart.h"

namespace kvx {

bool chart_sub_charts::EngineRootOf(CDataUnknown *subChart, CPosition **root)
{
    CSubChart *own = subChart ? subChart->AsSubChart() : nullptr;
    if (!own)
        return false;
    *root = own->Root();
    return true;
}

int chart_sub_charts::MaxLevelOf(XChSubChart *subChart)
{
    CSubChart *own = CSubChart::Of(subChart);
    return own ? own->GetMaxLevel() : 0;
}

} // namespace kvx
