// The chart model's charts: one chart added to the project's first scenario, a chart renamed
// and a chart deleted, each in a step of its own.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Panovex/ChartView/XObjList.h"
#include "Smorvale/Model/ProjectCharts.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/ChartStepNames.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Texts/DocumentCommandTexts.h"

namespace kvx {
namespace {

/// The number of charts the holder of `chart` (its scenario) keeps; 0 without one.
long modelChartsOfHolder(XChart *chart)
{
    CDataUnknown *own = chart ? static_cast<XObj *>(chart)->AsDataUnknown() : nullptr;
    CDataUnknown *holder = own ? own->GetHolder() : nullptr;
    XPtr<XIterator> charts;
    if (holder)
        holder->GetChildren(ciChart, &charts);
    return charts ? charts->xiGetSize() : 0;
}

} // namespace

bool CZTModel::RenameChart(XChart *chart, const QString &name)
{
    auto *object = static_cast<XObj *>(chart);
    if (!chart || name.isEmpty() || !CChartEditStep::Editable(*this) ||
        !CChartEditStep::Owns(*this, object) || ChartNameOf(chart) == name)
        return false;
    CChartEditStep step(*this, nmChartStep::kRenameChart);
    XVariant text;
    text.SetText(name);
    step.Run(CZTCommand(&text, object, nullptr, 0));
    return step.Conclude();
}

bool CZTModel::DeleteChart(XChart *chart, CTessarin *drawn, bool stopTracking)
{
    auto *object = static_cast<XObj *>(chart);
    if (!chart || !CChartEditStep::Editable(*this) || !CChartEditStep::Owns(*this, object) ||
        modelChartsOfHolder(chart) <= 1)
        return false;
    CChartEditStep step(*this, nmChartStep::kDeleteChart);
    if (stopTracking && !AcceptAllChangesAndStopTracking()) {
        step.Cancel();
        return false;
    }
    CXObjList targets;
    targets.AddTail(object);
    if (!DeleteObjects(&targets, drawn, nullptr)) {
        step.Cancel();
        return false;
    }
    return step.Conclude();
}

XPtr<XChart> CZTModel::InsertChart(const QString &name, XChSubChart *reference,
                                   XChPosition *branch)
{
    XPtr<XChScenario> scenario = FirstScenarioOf(GetProject());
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
