// The branches closest to 2,500 and to 10,000 boxes of a generated organisation of 100,000
// boxes (every record with its person and 10 to 20 field values) copied into a new project
// under the root box of its chart: the records, persons, values and boxes are made in the
// target and every reference of the copy is remapped. Whole generated organisations of 5,000,
// 10,000 and 20,000 boxes copied as one branch show how a box's cost goes with the size; the
// copied project's object stream is digested after the first copy, and again after that copy
// is undone and redone, so that builds compare by what the copy stores.
// Target: a 10,000-box branch under 200 ms, the time linear in the branch.

#include "../Support/GeneratedOrganisation.h"
#include "../Support/NewProjectChart.h"
#include "../Support/ObjectStreamBytes.h"
#include "Corvalin/Copy/BranchCopy.h"
#include "Corvalin/Copy/MarkPass.h"
#include "Corvalin/ObjectStream/SaveStorage.h"
#include "OrgCensus.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

#include <cstdio>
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

/// The digest of the project's object stream past its time stamps; 0 when the save fails.
unsigned long long storedDigest(CProject &project)
{
    const QByteArray bytes = bench::WrittenObjectStream(project);
    return bytes.isEmpty() ? 0 : bench::ObjectStreamDigest(bytes);
}

void BM_CopyWholeOrganisation(benchmark::State &state)
{
    const int boxes = static_cast<int>(state.range(0));
    // Taken apart before the program ends, while the engine's tables still stand.
    const auto organisation = std::make_unique<bench::GeneratedOrganisation>(boxes);
    if (!organisation->Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CPosition *top = organisation->generator->Boxes().front();
    bool first = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<ChartOfProject>();
        const unsigned long long empty = first ? storedDigest(*target->project) : 0;
        state.ResumeTiming();
        CBranchCopy copy(static_cast<XChPosition *>(target->root));
        const auto result = copy.CopyBranch(top, true, false);
        state.PauseTiming();
        if (result != CBranchCopy::EResult::Copied ||
            bench::RecordBoxesBelow(target->root) != static_cast<std::size_t>(boxes)) {
            state.SkipWithError("the organisation was not copied whole");
            break;
        }
        if (first) {
            first = false;
            const unsigned long long copied = storedDigest(*target->project);
            target->project->UndoRedo(-1);
            const unsigned long long undone = storedDigest(*target->project);
            target->project->UndoRedo(1);
            const unsigned long long redone = storedDigest(*target->project);
            std::printf("%d boxes copied: stored form digest %016llx; undone %s; redone %s\n",
                        boxes, copied,
                        undone == empty ? "as before the copy" : "NOT AS BEFORE THE COPY",
                        redone == copied ? "the same digest" : "ANOTHER DIGEST");
        }
        target.reset();
        state.ResumeTiming();
    }
    state.counters["us_per_box"] = benchmark::Counter(
        static_cast<double>(boxes),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CopyWholeOrganisation)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
