#include "Smorvale/Model/ProjectCharts.h"

#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

XPtr<XChScenario> FirstScenarioOf(XProject *project)
{
    auto *own = dynamic_cast<XChProject *>(project);
    XPtr<XIterator> scenarios;
    if (own)
        own->GetScenarios(&scenarios);
    XPtr<XObj> scenario;
    if (!scenarios || !scenarios->Next(scenario) || !scenario)
        return {};
    return XPtr<XChScenario>(dynamic_cast<XChScenario *>(scenario.Get()));
}

std::vector<XPtr<XChart>> LiveChartsOf(XProject *project)
{
    std::vector<XPtr<XChart>> live;
    XPtr<XChScenario> scenario = FirstScenarioOf(project);
    XPtr<XIterator> charts;
    if (scenario)
        scenario->GetCharts(&charts);
    if (!charts)
        return live;
    charts->xiRestart();
    for (XPtr<XObj> each; charts->Next(each);) {
        auto *chart = dynamic_cast<XChart *>(each.Get());
        auto *object = dynamic_cast<XObject *>(each.Get());
        if (chart && !(object && object->IsDeleted()))
            live.emplace_back(chart);
    }
    return live;
}

XPtr<XChart> FirstChartOf(XProject *project)
{
    XPtr<XChScenario> scenario = FirstScenarioOf(project);
    XPtr<XIterator> charts;
    if (scenario)
        scenario->GetCharts(&charts);
    XPtr<XObj> chart;
    while (charts && charts->Next(chart)) {
        if (auto *each = dynamic_cast<XChart *>(chart.Get()))
            return XPtr<XChart>(each);
    }
    return {};
}

QString ChartNameOf(XChart *chart)
{
    auto *object = dynamic_cast<XObject *>(chart);
    if (!object || !object->HasName())
        return {};
    XVariant name;
    object->GetDisplayName(name);
    return name.GetText();
}

} // namespace kvx
