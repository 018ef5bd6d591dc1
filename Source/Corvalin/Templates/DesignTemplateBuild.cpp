#include "Corvalin/Templates/DesignTemplateBuild.h"

#include "Corvalin/Copy/DesignTemplate.h"
#include "Corvalin/Designs/SetBoxDesigns.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/Templates/TemplateProject.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"

namespace kvx::templates {

namespace {

/// The command kind that binds a group to a chart (value: the chart; target: the group).
constexpr int designTemplateBindCommand = 17;

void designTemplateAddAll(CStdListIterator &items, XIterator *objects)
{
    XPtr<XObj> object;
    while (objects && objects->Next(object)) {
        if (object)
            items.append(object.Get());
    }
}

void designTemplateAddBoxes(CStdListIterator &items, XChPosition *top)
{
    ForEachPositionBelow(top, [&items](XChPosition *position) {
        if (IsChartBox(position))
            items.append(static_cast<XObj *>(position));
    });
}

void designTemplateAddIndex(CStdListIterator &items, CProject &project, int id)
{
    XPtr<XChIndex> index;
    if (project.GetIndex(id, &index) && index)
        items.append(static_cast<XObj *>(index.Get()));
}

/// The first chart of the first scenario of `project`, and its sub-chart.
XPtr<XChSubChart> designTemplateCopiedSubChart(CProject &project, XPtr<XChart> *chartOut,
                                               XPtr<XChScenario> *scenarioOut)
{
    XPtr<XIterator> scenarios;
    project.GetScenarios(&scenarios);
    XPtr<XObj> first;
    if (!scenarios || !scenarios->Next(first) || !first)
        return {};
    XPtr<XChScenario> scenario(dynamic_cast<XChScenario *>(first.Get()));
    XPtr<XIterator> charts;
    if (scenario)
        scenario->GetCharts(&charts);
    XPtr<XObj> chart;
    if (!charts || !charts->Next(chart) || !chart)
        return {};
    XPtr<XChart> own(dynamic_cast<XChart *>(chart.Get()));
    XPtr<XChSubChart> subChart;
    if (!own || !own->GetChartSubChart(&subChart))
        return {};
    *chartOut = own;
    *scenarioOut = scenario;
    return subChart;
}

/// The clean-up of the copy: no persons, the first group bound to the copied chart.
void designTemplateCleanUp(CProject &project)
{
    XPtr<XChart> chart;
    XPtr<XChScenario> scenario;
    XPtr<XChSubChart> subChart = designTemplateCopiedSubChart(project, &chart, &scenario);
    if (!subChart)
        return;
    project.OpenStep(0, 0, true);
    XPtr<XIterator> persons;
    scenario->GetPersons(&persons);
    XPtr<XObj> person;
    if (persons && persons->Next(person)) {
        persons->Reset();
        project.ExecuteCommand(XCommand(static_cast<XObj *>(persons.Get())));
    }
    XPtr<XIterator> groups;
    project.GetExpGroups(&groups);
    XPtr<XObj> group;
    if (groups && groups->Next(group) && group)
        project.ExecuteCommand(
            XCommand(designTemplateBindCommand, static_cast<XObj *>(chart.Get()), group.Get()));
    project.CloseStep(0, false);
    project.OpenStep(0, 0, true);
    kvxutils::SetBoxDesigns(subChart.Get(), nullptr, nullptr, false);
    project.CloseStep(0, false);
}

} // namespace

int BuildDesignTemplate(XChPosition *root, XPtr<XProject> *out)
{
    if (!out)
        return -3;
    out->Release();
    XObj *sourceObject = root ? XGetProject(static_cast<XObj *>(root)) : nullptr;
    CProject *source = ProjectObject(sourceObject);
    XPtr<XChSubChart> subChart = SubChartOf(root);
    if (!source || !subChart)
        return -3;
    XPtr<CStdListIterator> items;
    items.Assign(new CStdListIterator);
    designTemplateAddBoxes(*items, root);
    for (auto list : {&CProject::GetConstants, &CProject::GetCriterias, &CProject::GetExpGroups,
                      &CProject::GetProfiles, &CProject::GetReports}) {
        XPtr<XIterator> objects;
        (source->*list)(&objects);
        designTemplateAddAll(*items, objects.Get());
    }
    designTemplateAddIndex(*items, *source, -2);
    designTemplateAddIndex(*items, *source, -1);
    {
        XPtr<XIterator> indexes;
        source->GetIndexes(&indexes);
        designTemplateAddAll(*items, indexes.Get());
    }
    if (XPtr<XChart> chart = ChartOf(subChart.Get())) {
        XPtr<XIterator> drawings;
        if (CDataUnknown *data = chart->AsDataUnknown())
            data->GetChildren(ciDrawing, &drawings);
        designTemplateAddAll(*items, drawings.Get());
    }
    designTemplateAddIndex(*items, *source, -3);
    int result = 0;
    {
        CDesignTemplateBuilder builder(static_cast<XObj *>(static_cast<XChProject *>(source)),
                                       subChart.Get(), items.Get());
        result = builder.Build(out);
    }
    CProject *made = ProjectObject(out->Get());
    if (!IsResultSuccess(result) || !made)
        return result;
    designTemplateCleanUp(*made);
    StampTemplate(made, 0);
    return result;
}

} // namespace kvx::templates
