#include "OrgCensus.h"

#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"

#include <functional>

namespace kvx::test {

namespace org_census {

/// Calls `fn` for every element of `list` that is of class T.
template <class T> void forEach(XIterator *list, const std::function<void(T &)> &fn)
{
    if (!list)
        return;
    list->Reset();
    XPtr<XObj> element;
    while (list->Next(element)) {
        if (auto *typed = dynamic_cast<T *>(element.Get()))
            fn(*typed);
    }
}

void countChart(XChart &chart, COrgCensus &census)
{
    const bool first = census.boxesPerChart.empty();
    int boxes = 0;
    CChartTree::ForEachBox(
        COrgGenerator::RootOf(static_cast<XObj *>(&chart)->AsDataUnknown()),
        [&](CPosition &box) {
            if (!box.Record())
                return;
            ++boxes;
            if (!first)
                return;
            if (box.AssistantGroup())
                ++census.assistantGroups;
            if (const auto span = CChartTree::RealSubordinatesOf(&box).size())
                census.spans.push_back(static_cast<int>(span));
        },
        false, false);
    census.boxesPerChart.push_back(boxes);
}

} // namespace org_census

COrgCensus COrgCensus::Take(CProject &project)
{
    namespace oc = org_census;
    COrgCensus census;
    XPtr<XIterator> fields;
    project.GetFieldDefs(&fields);
    census.fieldDefs = fields ? static_cast<int>(fields->Count()) : 0;
    XPtr<XIterator> scenarios;
    project.GetScenarios(&scenarios);
    oc::forEach<CScenario>(scenarios.Get(), [&](CScenario &scenario) {
        ++census.scenarios;
        XPtr<XIterator> hierarchies;
        scenario.GetHierarchies(&hierarchies);
        oc::forEach<CHierarchy>(hierarchies.Get(), [&](CHierarchy &hierarchy) {
            ++census.hierarchies;
            XPtr<XIterator> records;
            hierarchy.GetRecords(&records);
            census.records += records ? static_cast<int>(records->Count()) : 0;
            XPtr<XIterator> charts;
            hierarchy.GetCharts(&charts);
            oc::forEach<XChart>(charts.Get(),
                                [&](XChart &chart) { oc::countChart(chart, census); });
        });
        XPtr<XIterator> persons;
        scenario.GetPersons(&persons);
        oc::forEach<CPerson>(persons.Get(), [&](CPerson &person) {
            ++census.persons;
            XPtr<XIterator> values;
            person.GetFieldValues(&values);
            int count = 0;
            oc::forEach<CFieldVal>(values.Get(), [&count](CFieldVal &value) {
                count += value.StoredValue().GetKind() != xvEmpty ? 1 : 0;
            });
            census.fieldValues += count;
            census.valuesPerPerson.push_back(count);
        });
    });
    return census;
}

} // namespace kvx::test
