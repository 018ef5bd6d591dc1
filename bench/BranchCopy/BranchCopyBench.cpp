// The branches closest to 2,500 and to 10,000 boxes of a generated organisation of 100,000
// boxes (every record with its person and 10 to 20 field values) copied into a new project
// under the root box of its chart: the records, persons, values and boxes are made in the
// target and every reference of the copy is remapped.
// Target: the 10,000-box branch under 200 ms, the time linear in the branch.

#include "../Support/GeneratedOrganisation.h"
#include "Corvalin/Copy/BranchCopy.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "OrgCensus.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

using namespace kvx;

/// A real project with one chart; `root` is the root box of its main sub-chart.
struct ChartOfProject
{
    XPtr<CProject> project = CProject::MakeProject();
    CHierarchy *hierarchy = nullptr;
    CPosition *root = nullptr;

    ChartOfProject()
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
    ~ChartOfProject()
    {
        project->ClearHistory(true, true);
        project->Detach();
    }
};

/// The organisation the branches come from, shared by the cases of the program.
bench::GeneratedOrganisation &source()
{
    static bench::GeneratedOrganisation organisation(100000);
    return organisation;
}

/// The box of the generated chart whose branch is closest to `wanted` boxes, and its size.
std::pair<CPosition *, int> branchNear(int wanted)
{
    bench::GeneratedOrganisation &organisation = source();
    std::pair<CPosition *, int> best{nullptr, 0};
    if (!organisation.Built())
        return best;
    const std::unordered_map<CPosition *, int> sizes = organisation.generator->BranchSizes();
    for (CPosition *box : organisation.generator->Boxes()) {
        const int size = sizes.at(box);
        if (!best.first || std::abs(size - wanted) < std::abs(best.second - wanted))
            best = {box, size};
    }
    return best;
}

/// The record boxes below `root` (group boxes of assistants and co-workers left out).
std::size_t boxesBelow(CPosition *root)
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

void BM_CopyBranchIntoNewProject(benchmark::State &state)
{
    const auto [branch, size] = branchNear(static_cast<int>(state.range(0)));
    if (!branch) {
        state.SkipWithError("no organisation to copy a branch of");
        return;
    }
    int persons = 0;
    int values = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<ChartOfProject>();
        state.ResumeTiming();
        CBranchCopy copy(static_cast<XChPosition *>(target->root));
        const auto result = copy.CopyBranch(branch, true, false);
        state.PauseTiming();
        if (result != CBranchCopy::EResult::Copied ||
            boxesBelow(target->root) != static_cast<std::size_t>(size)) {
            state.SkipWithError("the branch was not copied");
            break;
        }
        const test::COrgCensus census = test::COrgCensus::Take(*target->project);
        persons = census.persons;
        values = census.fieldValues;
        target.reset();
        state.ResumeTiming();
    }
    state.counters["branch_boxes"] = size;
    state.counters["persons"] = persons;
    state.counters["field_values"] = values;
}
BENCHMARK(BM_CopyBranchIntoNewProject)
    ->Arg(2500)
    ->Arg(10000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
