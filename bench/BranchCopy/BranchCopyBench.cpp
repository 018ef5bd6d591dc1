// The branches closest to 2,500 and to 10,000 boxes of a generated organisation of 100,000
// boxes (every record with its person and 10 to 20 field values) copied into a new project
// under the root box of its chart: the records, persons, values and boxes are made in the
// target and every reference of the copy is remapped.
// Target: the 10,000-box branch under 200 ms, the time linear in the branch.

#include "../Support/GeneratedOrganisation.h"
#include "../Support/NewProjectChart.h"
#include "Corvalin/Copy/BranchCopy.h"
#include "OrgCensus.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

using namespace kvx;

using ChartOfProject = bench::NewProjectChart;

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
            bench::RecordBoxesBelow(target->root) != static_cast<std::size_t>(size)) {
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
