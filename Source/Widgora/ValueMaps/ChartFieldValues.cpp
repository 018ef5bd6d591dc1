#include "Widgora/ValueMaps/ChartFieldValues.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Position/Position.h"
#include "Panovex/Services/ProjectCharts.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

namespace kvx::nmChartFieldValues {
namespace {

struct SValueWalk
{
    long fieldId = -1;
    const std::function<void(const XVariant &)> *visit = nullptr;
};

void valueWalkVisit(XChPosition *position, void *data)
{
    auto *walk = static_cast<SValueWalk *>(data);
    CPosition *box = CPosition::Of(position);
    XPtr<XObj> held;
    if (!box || !box->FindField(int(walk->fieldId), &held) || !held)
        return;
    auto *field = dynamic_cast<XChField *>(held.Get());
    XPtr<XChFieldVal> value;
    if (!field || !field->GetFieldVal(&value) || !value)
        return;
    CDataUnknown *stored = value->AsDataUnknown();
    XVariant read;
    if (stored && stored->GetValue(read))
        (*walk->visit)(read);
}

} // namespace

void ForEachValue(XProject *project, long fieldId, const std::function<void(const XVariant &)> &visit)
{
    auto *typed = dynamic_cast<XChProject *>(project);
    if (!typed || fieldId < 0)
        return;
    SValueWalk walk{fieldId, &visit};
    XPtr<XIterator> scenarios;
    typed->GetScenarios(&scenarios);
    // Scenarios may share a hierarchy: each is walked once.
    std::vector<XObj *> walked;
    for (const XPtr<XObj> &scenarioObject : listedObjects(scenarios.Get())) {
        XPtr<XChScenario> scenario(scenarioObject.Get());
        XPtr<XIterator> hierarchies;
        if (scenario)
            scenario->GetHierarchies(&hierarchies);
        for (const XPtr<XObj> &hierarchyObject : listedObjects(hierarchies.Get())) {
            if (std::find(walked.begin(), walked.end(), hierarchyObject.Get()) != walked.end())
                continue;
            walked.push_back(hierarchyObject.Get());
            if (XPtr<XChHierarchy> hierarchy(hierarchyObject.Get()); hierarchy)
                hierarchy->VisitPositions(&valueWalkVisit, &walk);
        }
    }
}

} // namespace kvx::nmChartFieldValues
