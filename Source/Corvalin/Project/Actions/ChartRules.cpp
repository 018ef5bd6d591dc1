#include "Corvalin/Project/Actions/ChartRules.h"

#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Actions/ChartRulesRun.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Smorvale/Model/XChChart.h"

namespace kvxutils {

namespace {

/// The project object the layout keeps of the last rules run; a new run drops it.
constexpr int chartRulesRunParameter = 1179;

} // namespace

void DoChartRules(kvx::XChart *chart)
{
    kvx::CDataUnknown *data = chart ? chart->AsDataUnknown() : nullptr;
    kvx::XProject *project = data ? data->GetProject() : nullptr;
    kvx::CProject *own = kvx::ProjectObject(project);
    if (!own)
        return;
    kvx::CDoingScope step(own);
    own->Parameters().RemoveParam(chartRulesRunParameter, 0);
    CChartRulesRun run(*chart, *project);
    if (run.Rules().empty())
        return;
    run.Collect();
    run.Apply();
}

} // namespace kvxutils
