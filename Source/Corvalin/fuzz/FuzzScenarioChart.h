#pragma once

// The small stage the object harnesses put their boxes on: a scenario with one hierarchy and
// one chart, made through the project's own operations.

#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XChChart.h"

namespace kvx::fuzz_support {

/// The scenario, its hierarchy and chart, and the root of the chart's own sub-chart.
struct ScenarioChart
{
    XPtr<XChScenario> scenario;
    XPtr<XChHierarchy> hierarchy;
    XPtr<XChart> chart;
    CDataUnknown *root = nullptr;
};

/// Makes the stage in `project`; false when any step made nothing.
inline bool NewScenarioChart(CProject &project, ScenarioChart &out)
{
    project.Creation().NewScenario(&out.scenario, nullptr);
    if (!out.scenario)
        return false;
    out.scenario->CreateHierarchy(&out.hierarchy);
    if (!out.hierarchy)
        return false;
    out.hierarchy->CreateChart(&out.chart);
    XPtr<XChSubChart> main;
    if (!out.chart || !out.chart->GetChartSubChart(&main))
        return false;
    auto *subChart = dynamic_cast<CSubChart *>(main.Get());
    out.root = subChart ? subChart->Root() : nullptr;
    return out.root != nullptr;
}

} // namespace kvx::fuzz_support
