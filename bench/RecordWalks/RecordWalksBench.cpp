// Every record of a generated organisation, walked from the top record down, one step of the
// record tree at a time (each record's step down is listed when it is asked for). The walk
// starts at the top record, not at the hierarchy: a new chart's main sub-chart links no top
// position, and the hierarchy finds its first records through that position.
// Target: under 20 ms for the whole walk of 100,000 records.

#include "../../Source/Corvalin/tests/RecordTreeBoard.h"
#include "../Support/GeneratedOrganisation.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Position/Position.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace kvx;

void BM_WalkEveryRecord(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    bench::GeneratedOrganisation organisation(count, false);
    if (!organisation.Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CRecord &top = *organisation.generator->Boxes().front()->Record();
    for (auto _ : state) {
        const int visited = 1 + record_tree_board::WalkEveryRecord(top);
        if (visited != count) {
            state.SkipWithError(("the walk met " + std::to_string(visited) + " records").c_str());
            break;
        }
        benchmark::DoNotOptimize(visited);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_WalkEveryRecord)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
