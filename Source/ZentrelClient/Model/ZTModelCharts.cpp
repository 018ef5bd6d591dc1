// The chart model's new chart: one chart added to the project's first scenario in a step of
// its own.

#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Texts/DocumentCommandTexts.h"

namespace kvx {
namespace {

XPtr<XChScenario> modelChartsFirstScenario(XProject *project)
{
    XPtr<XChScenario> first;
    auto *chartProject = project ? dynamic_cast<XChProject *>(project) : nullptr;
    XPtr<XIterator> scenarios;
    if (chartProject)
        chartProject->GetScenarios(&scenarios);
    if (!scenarios)
        return first;
    scenarios->xiRestart();
    XObj *item = nullptr;
    if (scenarios->xiGetNext(&item)) {
        XPtr<XObj> held;
        held.Attach(item);
        first = dynamic_cast<XChScenario *>(item);
    }
    return first;
}

} // namespace

XPtr<XChart> CZTModel::InsertChart(const QString &name, XChSubChart *reference,
                                   XChPosition *branch)
{
    XPtr<XChScenario> scenario = modelChartsFirstScenario(GetProject());
    if (name.trimmed().isEmpty() || !scenario || !CChartEditStep::Editable(*this) ||
        (reference && !CChartEditStep::Owns(*this, static_cast<XObj *>(reference))) ||
        (branch && !CChartEditStep::Owns(*this, static_cast<XObj *>(branch))))
        return {};
    CChartEditStep step(*this, nmDocumentText::kNewChartStep);
    XPtr<XChart> made;
    const int id = scenario->CreateChart(&made, branch ? static_cast<XObj *>(branch) : nullptr,
                                         reference ? static_cast<XObj *>(reference) : nullptr,
                                         &name, true);
    if (id == -1 || !made || !step.Ok()) {
        step.Cancel();
        return {};
    }
    if (!step.Finish())
        return {};
    return made;
}

} // namespace kvx
