// The outline engine over a chart's real node tree (the chart object of a generated
// organisation of 100,000 boxes, without persons): both passes with connectors, every answer
// the engine asks coming from the nodes and their positions (styles read once per run), the
// level tables counted first (BM_ChartTreeBothPasses; target under 100 ms); and the branch
// style optimiser in the Auto style over the same chart, its 100,000 style commands included
// (BM_OptimizeLayoutAuto; target under 1 s), each run taken back by one undo outside the
// measured time. The boxes get the sizes the measuring step would give them (1.2-2.2 by
// 0.6-1.2 inches drawn from the seed).

#include "ChartTreeHolder.h"

#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Tessarin.h"
#include "Tessarin/ZTBox.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

using namespace kvx;

/// The chart of a generated organisation, built once per size and kept. The last one is left
/// to the end of the process, not taken down at exit: detaching a project of 100,000
/// positions takes minutes.
kvx::bench::CChartTreeHolder *chartOf(int boxes)
{
    static kvx::bench::CChartTreeHolder *holder = nullptr;
    if (!holder || holder->Boxes() != boxes) {
        delete holder;
        holder = new kvx::bench::CChartTreeHolder(boxes);
    }
    return holder->Chart() ? holder : nullptr;
}

void BM_ChartTreeBothPasses(benchmark::State &state)
{
    kvx::bench::CChartTreeHolder *holder = chartOf(int(state.range(0)));
    if (!holder) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CTessarin &chart = *holder->Chart();
    holder->Measure();
    chart.Outline().LayOutOutline(nullptr); // warm-up
    for (auto _ : state) {
        state.PauseTiming();
        holder->Measure();
        state.ResumeTiming();
        chart.Outline().LayOutOutline(nullptr);
    }
    state.counters["nodes"] = double(holder->Nodes());
}

void BM_OptimizeLayoutAuto(benchmark::State &state)
{
    kvx::bench::CChartTreeHolder *holder = chartOf(int(state.range(0)));
    if (!holder) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CTessarin &chart = *holder->Chart();
    CChartStyle style(CChartStyle::mLayoutOptimisation);
    style.m_layoutOptimisation = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(chart.OptimizeLayout(&style));
        state.PauseTiming();
        holder->Undo();
        state.ResumeTiming();
    }
    state.counters["nodes"] = double(holder->Nodes());
}

BENCHMARK(BM_ChartTreeBothPasses)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OptimizeLayoutAuto)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
