// The chart's layout run over generated organisations with persons, every box given a least
// size through the model.
// Targets: Init (the tree built, the boxes measured, the chart laid out whole) of 10,000 boxes
// under 0.5 s and of 100,000 under 5 s, 1,000,000 reported with its resident size (with
// ZT_BENCH_MILLION=1); a re-layout of the unchanged measured chart (scope 0x3F) of 100,000
// boxes under 100 ms and of 1,000,000 under 1 s.

#include "../Support/GeneratedOrganisation.h"
#include "../Support/GuiBenchmarkMain.h"
#include "../Support/Resident.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/LayoutInfo.h"
#include "Tessarin/Tessarin.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>

namespace {

using namespace kvx;
using kvx::bench::ResidentMegabytes;

/// A generated organisation whose boxes have least sizes of 1.2-2.2 by 0.6-1.2 inches.
struct SMeasuredOrganisation
{
    kvx::bench::GeneratedOrganisation organisation;
    XPtr<XChSubChart> subChart;

    explicit SMeasuredOrganisation(int boxes)
        : organisation(boxes, true)
    {
        if (!organisation.Built())
            return;
        std::mt19937 random(7);
        std::uniform_real_distribution<double> width(1.2, 2.2), height(0.6, 1.2);
        {
            CDoingScope step(organisation.project.Get());
            for (CPosition *position : organisation.generator->Boxes()) {
                XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
                layout.m_boxSize = CDSize(width(random), height(random));
                position->SetProp(&layout);
            }
        }
        organisation.project->ClearHistory(true, true);
        auto *chart = dynamic_cast<XChart *>(
            static_cast<XDataUnknown *>(organisation.generator->Charts().front()));
        if (chart)
            chart->GetChartSubChart(&subChart);
    }
    bool Ready() const { return subChart.Get() != nullptr; }
};

bool skipMillion(benchmark::State &state)
{
    if (state.range(0) > 100000 && !std::getenv("ZT_BENCH_MILLION")) {
        state.SkipWithError("set ZT_BENCH_MILLION=1 for 1,000,000 boxes");
        return true;
    }
    return false;
}

void BM_InitMeasureAndLayout(benchmark::State &state)
{
    if (skipMillion(state))
        return;
    SMeasuredOrganisation org(static_cast<int>(state.range(0)));
    if (!org.Ready()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    double resident = 0;
    for (auto _ : state) {
        const double before = ResidentMegabytes();
        auto chart = std::make_unique<CTessarin>(org.subChart.Get());
        chart->EnableWaitCursor(false);
        chart->Init();
        resident = ResidentMegabytes() - before;
        benchmark::DoNotOptimize(chart->GetSize());
        state.PauseTiming();
        chart.reset();
        state.ResumeTiming();
    }
    state.counters["boxes"] = double(state.range(0));
    state.counters["chart_MB"] = resident;
    state.counters["resident_MB"] = ResidentMegabytes();
}

void BM_RelayoutUnchanged(benchmark::State &state)
{
    if (skipMillion(state))
        return;
    SMeasuredOrganisation org(static_cast<int>(state.range(0)));
    if (!org.Ready()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CTessarin chart(org.subChart.Get());
    chart.EnableWaitCursor(false);
    chart.Init();
    for (auto _ : state) {
        CViewUpdateInfo update;
        update.m_layoutInfo.m_scopeMask = CLayoutInfo::scExternalOnly;
        chart.Reconstruct(update);
        benchmark::DoNotOptimize(chart.GetSize());
    }
    state.counters["boxes"] = double(state.range(0));
}

BENCHMARK(BM_InitMeasureAndLayout)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_RelayoutUnchanged)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

// The layout measures text: the fonts need the application (RunGuiBenchmarks).
int main(int argc, char **argv)
{
    return kvx::bench::RunGuiBenchmarks(argc, argv);
}
