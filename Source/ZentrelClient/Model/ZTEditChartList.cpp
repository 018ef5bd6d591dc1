#include "ZentrelClient/Model/ZTEditChartList.h"

#include "ZentrelClient/Model/ZTEditChart.h"

#include <algorithm>

namespace kvx {

CZTEditChartList::CZTEditChartList()
{
    m_charts.reserve(10);
}

CZTEditChartList::~CZTEditChartList()
{
    DeleteAll();
}

void CZTEditChartList::Add(CZTEditChart *chart)
{
    if (chart)
        m_charts.push_back(chart);
}

bool CZTEditChartList::Remove(CZTEditChart *chart)
{
    const auto found = std::find(m_charts.begin(), m_charts.end(), chart);
    if (!chart || found == m_charts.end())
        return false;
    m_charts.erase(found);
    delete chart;
    return true;
}

void CZTEditChartList::DeleteAll()
{
    // Taken out first: a chart's destructor may reach the model, which must not see it.
    std::vector<CZTEditChart *> charts;
    charts.swap(m_charts);
    for (CZTEditChart *chart : charts)
        delete chart;
}

} // namespace kvx
