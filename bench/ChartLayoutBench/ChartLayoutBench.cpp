// The chart's layout run over generated organisations with persons, every box given a least
// size through the model.
// Targets: Init (the tree built, the boxes measured, the chart laid out whole) of 10,000 boxes
// under 0.5 s and of 100,000 under 5 s, 1,000,000 reported with its resident size (with
// ZT_BENCH_MILLION=1); a re-layout of the unchanged measured chart (scope 0x3F) of 100,000
// boxes under 100 ms and of 1,000,000 under 1 s (the same run after an edit, which lays the
// chart out in full, reported beside it); the measured sizes of every box of a chain
// 100,000 boxes deep noted with one layout request, and every level read, under 50 ms.

#include "../Support/GeneratedOrganisation.h"
#include "../Support/GuiBenchmarkMain.h"
#include "../Support/Resident.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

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

/// A re-layout of the whole chart as a view asks for it (scope 0x3F).
void relayoutWhole(CTessarin &chart)
{
    CViewUpdateInfo update;
    update.m_layoutInfo.m_scopeMask = CLayoutInfo::scExternalOnly;
    chart.Reconstruct(update);
}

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
        chart->Flags().EnableWaitCursor(false);
        chart->Init();
        resident = ResidentMegabytes() - before;
        benchmark::DoNotOptimize(chart->Geometry().GetSize());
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
    chart.Flags().EnableWaitCursor(false);
    chart.Init();
    // Init's run stores the root's place in the sub-chart, a change of the model: the run
    // after it lays the chart out in full, and the runs after that find nothing changed.
    relayoutWhole(chart);
    for (auto _ : state) {
        relayoutWhole(chart);
        benchmark::DoNotOptimize(chart.Geometry().GetSize());
    }
    state.counters["boxes"] = double(state.range(0));
}

/// The same re-layout after an edit of one box's branch style (made and undone in turn, out
/// of the clock): the model changed, so the run lays the chart out in full.
void BM_RelayoutAfterEdit(benchmark::State &state)
{
    SMeasuredOrganisation org(static_cast<int>(state.range(0)));
    if (!org.Ready() || org.organisation.generator->Boxes().size() < 2) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CTessarin chart(org.subChart.Get());
    chart.Flags().EnableWaitCursor(false);
    chart.Init();
    relayoutWhole(chart);
    CPosition *edited = org.organisation.generator->Boxes()[1];
    bool made = false;
    for (auto _ : state) {
        state.PauseTiming();
        if (made) {
            org.organisation.project->UndoRedo(-1);
        } else {
            XPropAuto<CBranchLayoutProp> layout(CBranchLayout::mBranchStyle);
            layout.m_branchStyle = bsOneColumn;
            CDoingScope step(org.organisation.project.Get());
            edited->SetProp(&layout);
        }
        made = !made;
        state.ResumeTiming();
        relayoutWhole(chart);
        benchmark::DoNotOptimize(chart.Geometry().GetSize());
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
BENCHMARK(BM_RelayoutAfterEdit)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(4);

/// A chart of a chain 100,000 boxes deep whose boxes take their width automatically, each
/// wider than the one above it; every box's size noted with one layout request in an open
/// layout run as the measuring walk does, then every level's width read.
void BM_SetBoxSizeDeepChain(benchmark::State &state)
{
    constexpr int depth = 100000;
    kvx::bench::GeneratedOrganisation organisation(depth, false,
                                                   test::COrgGenerator::EShape::Chain);
    XPtr<XChSubChart> subChart;
    auto *chartObject = organisation.Built() ? dynamic_cast<XChart *>(static_cast<XDataUnknown *>(
                                                   organisation.generator->Charts().front()))
                                             : nullptr;
    if (!chartObject || !chartObject->GetChartSubChart(&subChart)) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    {
        CDoingScope step(organisation.project.Get());
        for (CPosition *position : organisation.generator->Boxes()) {
            XPropAuto<CPosLayoutProp> layout(CPosLayout::mAutoWidth);
            layout.m_options = poAutoWidth;
            position->SetProp(&layout);
        }
    }
    CTessarin chart(subChart.Get());
    chart.Init();
    std::vector<CZTBox *> boxes;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            if (CZTBox *box = node->AsBox())
                static_cast<std::vector<CZTBox *> *>(data)->push_back(box);
        },
        wfHidden | wfCollapsed, &boxes);
    int autoWidth = 0;
    for (std::size_t at = 0; at < boxes.size(); ++at) {
        boxes[at]->SetAdjustedSize(CDSize(1.0 + double(at) * 1e-3, 0.5));
        autoWidth += boxes[at]->IsAutoWidth() ? 1 : 0;
    }
    if (autoWidth == 0) {
        state.SkipWithError("no box takes its width automatically");
        return;
    }
    // The measuring walk notes the sizes in an open layout run.
    chart.Outline().OpenLayoutRun();
    double sum = 0;
    for (auto _ : state) {
        CLayoutInfo info;
        info.InitAdjustedInfo(chart.GetLevelCount());
        for (CZTBox *box : boxes)
            box->Sizing().NoteSizeIn(info);
        sum = 0;
        for (int level = 1; level <= chart.GetLevelCount(); ++level)
            sum += info.GetLevelWidth(level);
        benchmark::DoNotOptimize(sum);
    }
    chart.Outline().CloseLayoutRun();
    state.counters["boxes"] = double(boxes.size());
    state.counters["auto_width"] = autoWidth;
    state.counters["levels"] = chart.GetLevelCount();
}
BENCHMARK(BM_SetBoxSizeDeepChain)->Unit(benchmark::kMillisecond);

} // namespace

// The layout measures text: the fonts need the application (RunGuiBenchmarks).
int main(int argc, char **argv)
{
    return kvx::bench::RunGuiBenchmarks(argc, argv);
}
