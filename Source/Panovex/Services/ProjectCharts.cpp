#include "Panovex/Services/ProjectCharts.h"

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

#include <algorithm>

namespace kvx {

std::vector<XPtr<XObj>> listedObjects(XIterator *iterator)
{
    std::vector<XPtr<XObj>> out;
    XPtr<XObj> element;
    while (iterator && iterator->Next(element))
        if (element)
            out.push_back(element);
    return out;
}

std::vector<XPtr<XObj>> projectChartsInOrder(XProject &project)
{
    std::vector<XPtr<XObj>> charts;
    CDataUnknown *data = project.AsDataUnknown();
    if (!data)
        return charts;
    XPtr<XIterator> scenarios;
    data->GetChildren(ciScenario, &scenarios);
    std::vector<CHierarchy *> seen;
    for (const XPtr<XObj> &scenarioObject : listedObjects(scenarios.Get())) {
        XPtr<XChScenario> scenario(dynamic_cast<XChScenario *>(scenarioObject.Get()));
        if (!scenario)
            continue;
        XPtr<XIterator> hierarchies;
        scenario->GetHierarchies(&hierarchies);
        for (const XPtr<XObj> &hierarchyObject : listedObjects(hierarchies.Get())) {
            CHierarchy *hierarchy = CHierarchy::Of(hierarchyObject.Get());
            if (!hierarchy || std::find(seen.begin(), seen.end(), hierarchy) != seen.end())
                continue;
            seen.push_back(hierarchy);
            XPtr<XIterator> list;
            hierarchy->GetCharts(&list);
            for (const XPtr<XObj> &chart : listedObjects(list.Get()))
                charts.push_back(chart);
        }
    }
    return charts;
}

} // namespace kvx
