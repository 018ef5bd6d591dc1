// The outline engine over a chart's real node tree (the chart object of a generated
// organisation of 100,000 boxes, without persons): both passes with connectors, every answer
// the engine asks coming from the nodes and their positions (styles read once per run), the
// level tables counted first (BM_ChartTreeBothPasses; target under 100 ms); and the branch
// style optimiser in the Auto style over the same chart, its 100,000 style commands included
// (BM_OptimizeLayoutAuto; target under 1 s), each run taken back by one undo outside the
// measured time; then the chart and its project taken down as a document closes
// (BM_ChartTreeTakeDown). The boxes get the sizes the measuring step would give them (1.2-2.2
// by 0.6-1.2 inches drawn from the seed).

#include "ChartTreeHolder.h"

#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

using namespace kvx;

/// The chart of a generated organisation, built once per size and kept until the take-down
/// benchmark takes it apart.
std::unique_ptr<kvx::bench::CChartTreeHolder> &chartTreeLayoutHolder()
{
    static std::unique_ptr<kvx::bench::CChartTreeHolder> holder;
    return holder;
}

kvx::bench::CChartTreeHolder *chartOf(int boxes)
{
    std::unique_ptr<kvx::bench::CChartTreeHolder> &holder = chartTreeLayoutHolder();
    if (!holder || holder->Boxes() != boxes)
        holder = std::make_unique<kvx::bench::CChartTreeHolder>(boxes);
    return holder->Chart() ? holder.get() : nullptr;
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
        benchmark::DoNotOptimize(chart.LayoutSteps().OptimizeLayout(&style));
        state.PauseTiming();
        holder->Undo();
        state.ResumeTiming();
    }
    state.counters["nodes"] = double(holder->Nodes());
}

/// The chart object and the project of the chart above taken apart (the chart, its history,
/// the project detached), after the layout runs: a document of that size closing.
void BM_ChartTreeTakeDown(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        if (!chartOf(int(state.range(0)))) {
            state.SkipWithError("the organisation was not built");
            return;
        }
        state.ResumeTiming();
        chartTreeLayoutHolder().reset();
    }
}

BENCHMARK(BM_ChartTreeBothPasses)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OptimizeLayoutAuto)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ChartTreeTakeDown)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
