// Every record of an organisation of 100,000 boxes, walked from the hierarchy down, one step
// of the record tree at a time (each record's step down is listed when it is asked for).
// Spans of 3 to 12 subordinates per box, from a fixed seed.
// Target: under 20 ms for the whole walk.

#include "../../Source/Corvalin/tests/RecordTreeBoard.h"
#include "../Support/BenchProject.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <random>
#include <vector>

namespace {

using namespace kvx;
using record_tree_board::Board;
using record_tree_board::BoardBox;

/// Fills the board breadth first: each box gets 3 to 12 subordinates until `count` boxes
/// show records.
void growOrganisation(Board &board, int count)
{
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> span(3, 12);
    std::deque<BoardBox *> waiting{board.root};
    int made = 0;
    while (made < count && !waiting.empty()) {
        BoardBox *parent = waiting.front();
        waiting.pop_front();
        const int children = span(random);
        for (int child = 0; child < children && made < count; ++child, ++made)
            waiting.push_back(board.Add(parent, 4));
    }
}

void BM_WalkEveryRecord(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    XPtr<BenchProject> project = BenchProject::Make();
    Board board(*project);
    growOrganisation(board, count);
    for (auto _ : state) {
        const int visited = record_tree_board::WalkEveryRecord(*board.hierarchy);
        if (visited != count) {
            state.SkipWithError("the walk missed records");
            break;
        }
        benchmark::DoNotOptimize(visited);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_WalkEveryRecord)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
