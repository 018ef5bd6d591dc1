// The branch closest to 10,000 boxes (5,841 with the default seed) of a generated organisation
// of 100,000 boxes moved under another box, in both charts, as one undoable step; and that
// step undone.
// Targets: under 100 ms for the move, under 100 ms for its undo.

#include "../Support/BranchMove.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kvx;

constexpr int boxCount = 100000;
constexpr int branchSize = 10000;

struct MoveSetting : bench::BranchMove
{
    MoveSetting()
        : BranchMove(boxCount, branchSize)
    {}
};

void BM_MoveBranch(benchmark::State &state)
{
    MoveSetting setting;
    if (!setting.newParent) {
        state.SkipWithError("no organisation to move a branch in");
        return;
    }
    for (auto _ : state) {
        if (!setting.Move()) {
            state.SkipWithError("the branch did not move");
            break;
        }
        state.PauseTiming();
        if (!setting.Undo())
            state.SkipWithError("undo did not bring the branch back");
        state.ResumeTiming();
    }
    state.counters["branch_boxes"] = setting.size;
}
BENCHMARK(BM_MoveBranch)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_UndoMoveBranch(benchmark::State &state)
{
    MoveSetting setting;
    if (!setting.newParent) {
        state.SkipWithError("no organisation to move a branch in");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!setting.Move()) {
            state.SkipWithError("the branch did not move");
            break;
        }
        state.ResumeTiming();
        if (!setting.Undo())
            state.SkipWithError("undo did not bring the branch back");
    }
    state.counters["branch_boxes"] = setting.size;
}
BENCHMARK(BM_UndoMoveBranch)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
