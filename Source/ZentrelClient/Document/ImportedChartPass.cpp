#include "ZentrelClient/Document/ImportedChartPass.h"

#include "Corvalin/Model/IProjectParameters.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/LayoutRun/ChartOptimizeQueue.h"
#include "Tessarin/Views/DataInterfaceHolder.h"
#include "Tessarin/Views/ZTEditStep.h"

namespace kvx {
namespace {

/// The stored value (id, index) of `project`; false when it holds none.
bool importedPassValue(XProject *project, int id, int index, XVariant &value)
{
    CProjectServices *services = project ? ProjectOf(static_cast<XObj *>(project)) : nullptr;
    return services && services->Parameters().GetParamValue(id, index, value) && !value.IsEmpty();
}

/// A stored number of any kind (a boolean as 0 or 1; a chart file keeps a boolean as an
/// integer); 0 for a value that is no number.
double importedPassNumber(const XVariant &value)
{
    switch (value.GetKind()) {
    case xvBool:
        return value.GetBool() ? 1 : 0;
    case xvInt:
        return value.GetInt();
    case xvInt64:
        return double(value.GetInt64());
    case xvMoney:
        return double(value.GetMoney());
    default:
        return value.GetDouble();
    }
}

} // namespace

bool CImportedChartPass::ReadBoolSetting(XProject *project, int id, bool &value, int index,
                                         bool fallback)
{
    XVariant stored;
    if (!importedPassValue(project, id, index, stored)) {
        value = fallback;
        return false;
    }
    value = importedPassNumber(stored) != 0.0;
    return true;
}

bool CImportedChartPass::OptimizeImportedBranches(XProject *project)
{
    bool optimise = false;
    ReadBoolSetting(project, kOptimizeBranches, optimise, 0, false);
    XVariant options;
    const std::uint32_t importOptions =
        importedPassValue(project, kRefreshParameters, kImportOptionsElement, options)
            ? std::uint32_t(std::int64_t(importedPassNumber(options)))
            : 0;
    if (!optimise || (importOptions & kNoBranchPassOptions) != 0)
        return false;
    auto *chartProject = dynamic_cast<XChProject *>(project);
    if (!chartProject)
        return false;
    CZTEditStep step(project, EZTEditAction::OptimizeLayout);
    // Every sub-chart waits for the optimisation, then each is optimised and leaves the queue.
    XPtr<XIterator> scenarios;
    chartProject->GetScenarios(&scenarios);
    XPtr<XObj> scenario;
    while (scenarios && scenarios->Next(scenario)) {
        XPtr<XIterator> charts;
        if (auto *typed = dynamic_cast<XChScenario *>(scenario.Get()))
            typed->GetCharts(&charts);
        XPtr<XObj> chart;
        while (charts && charts->Next(chart)) {
            auto *each = dynamic_cast<XChart *>(chart.Get());
            XPtr<XIterator> subCharts;
            if (each)
                each->GetSubCharts2(&subCharts);
            XPtr<XObj> subChart;
            while (subCharts && subCharts->Next(subChart)) {
                if (auto *key = dynamic_cast<XObject *>(subChart.Get()))
                    CChartOptimizeQueue::AddSubchartToOptimizeLayout(project, key->GetKey64());
            }
        }
    }
    CChartOptimizeQueue::OptimizeAllSubcharts(project, CDataInterfaceHolder::m_empty);
    XVariant done;
    done.SetBool(false);
    step.SetParameter(kOptimizeBranches, 0, done);
    step.End();
    return true;
}

void CImportedChartPass::RemoveMarks(XProject *project)
{
    bool present = false;
    const bool optimise = ReadBoolSetting(project, kOptimizeBranches, present, 0, false);
    const bool prepare = ReadBoolSetting(project, kPrepareAsImported, present, 0, false);
    if (!optimise && !prepare)
        return;
    // Kept out of the history: taking the marks back would prepare the chart again.
    CZTEditStep step(project, EZTEditAction::OpeningMarks);
    step.RemoveParameter(kOptimizeBranches, 0);
    step.RemoveParameter(kPrepareAsImported, 0);
    step.End();
}

} // namespace kvx
