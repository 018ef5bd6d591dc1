#pragma once
// A new real project with one scenario, one hierarchy and one chart, for the benchmarks that
// copy into another project: `root` is the root box of the chart's main sub-chart.

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "Corvalin/SubCharts/SubChart.h"

#include <cstddef>
#include <vector>

namespace kvx::bench {

struct NewProjectChart
{
    XPtr<CProject> project = CProject::MakeProject();
    CHierarchy *hierarchy = nullptr;
    CPosition *root = nullptr;

    NewProjectChart()
    {
        project->Attach();
        XPtr<XChScenario> scenario;
        project->Creation().NewScenario(&scenario, nullptr);
        XPtr<XChHierarchy> madeHierarchy;
        if (auto *own = dynamic_cast<CScenario *>(scenario.Get()))
            own->CreateHierarchy(&madeHierarchy);
        hierarchy = dynamic_cast<CHierarchy *>(madeHierarchy.Get());
        XPtr<XChart> chart;
        if (hierarchy)
            hierarchy->CreateChart(&chart);
        XPtr<XChSubChart> main;
        if (chart && chart->GetChartSubChart(&main))
            root = dynamic_cast<CSubChart *>(main.Get())->Root();
    }
    ~NewProjectChart()
    {
        project->ClearHistory(true, true);
        project->Detach();
    }
    NewProjectChart(const NewProjectChart &) = delete;
    NewProjectChart &operator=(const NewProjectChart &) = delete;
};

/// The record boxes below `root` (group boxes of assistants and co-workers left out).
inline std::size_t RecordBoxesBelow(CPosition *root)
{
    std::size_t count = 0;
    std::vector<CPosition *> pending{root};
    while (!pending.empty()) {
        CPosition *box = pending.back();
        pending.pop_back();
        for (const auto &child : box->Children()) {
            pending.push_back(child.Get());
            count += child->Record() ? 1 : 0;
        }
    }
    return count;
}

} // namespace kvx::bench
