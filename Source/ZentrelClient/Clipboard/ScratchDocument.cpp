#include "ZentrelClient/Clipboard/ScratchDocument.h"

#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Model/ZTEditChart.h"

namespace kvx {

namespace {

/// The first item of `items` as a `T`; none. Borrowed: its owner keeps it.
template <class T> T *scratchFirstItem(XIterator *items)
{
    XObj *item = nullptr;
    if (!items || !items->xiRestart() || !items->xiGetNext(&item) || !item)
        return nullptr;
    XPtr<XObj> held;
    held.Attach(item);
    return dynamic_cast<T *>(item);
}

} // namespace

CScratchDocument::CScratchDocument()
    : m_model(this)
{}

CScratchDocument::~CScratchDocument()
{
    m_pChart = nullptr;
    m_model.DeleteEditCharts();
}

XChSubChart *CScratchDocument::TopSubChart(XProject *project)
{
    auto *chartProject = dynamic_cast<XChProject *>(project);
    if (!chartProject)
        return nullptr;
    XPtr<XIterator> scenarios;
    chartProject->GetScenarios(&scenarios);
    auto *scenario = scratchFirstItem<XChScenario>(scenarios.Get());
    if (!scenario)
        return nullptr;
    XPtr<XIterator> charts;
    scenario->GetCharts(&charts);
    auto *chart = scratchFirstItem<XChart>(charts.Get());
    XPtr<XChSubChart> subChart;
    if (!chart || !chart->GetChartSubChart(&subChart))
        return nullptr;
    return subChart.Get();
}

} // namespace kvx
