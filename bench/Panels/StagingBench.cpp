// The staging area over a generated organisation of 100,000 boxes in the new chart's design,
// with 10,000 entries in its staging area and 5,000 people without a box (`first_ms` the first
// round, `warm_ms` the median of the rounds after it).
// BM_StagingFirstShow: the staging tree read and every row of the view made (target under 1 s).
// BM_StagingEntryAdded: one entry added (a blank item with a new person, inside one step) and
// the view refreshed (target under 1 s).
// BM_StagingBranchIn: a branch of 1,000 boxes taken out of the chart into the staging area in
// one step (target under 2 s); the step is undone after each round.

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "OrgGenerator.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Staging/HierarchyHolder.h"
#include "Panovex/Staging/StagingAreaView.h"
#include "Panovex/Staging/StagingBlankAdder.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "../Support/Rounds.h"

#include <QtGui/QImage>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

double stagingMsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class CStagingBenchApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
};

struct CStagingBenchChart
{
    CStagingBenchApp app;
    XPtr<CProject> project;
    std::unique_ptr<test::COrgGenerator> generator;
    XChart *chart = nullptr;
    bool ready = false;

    CStagingBenchChart()
    {
        project = CProject::MakeProject(&app);
        project->Attach();
        generator = std::make_unique<test::COrgGenerator>(*project, 100000);
        generator->SetDesign(test::COrgGenerator::EDesign::Default);
        if (generator->Build() != test::COrgGenerator::EBuild::Built)
            return;
        chart = dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
        XPtr<XChScenario> scenario;
        XChHierarchy *hierarchy = static_cast<XChHierarchy *>(generator->Hierarchy());
        if (!chart || hierarchy->GetScenario(&scenario) == -1 || !scenario)
            return;
        // 10,000 entries, each a blank item with a new person; 5,000 people without a box.
        {
            CZTEditStep step(project.Get(), EZTEditAction::StagingArea);
            for (int at = 0; at < 10000; ++at)
                if (!SAWrap::Utils::StagingAreaRootBlankAdder(hierarchy, nullptr).Add())
                    return;
            for (int at = 0; at < 5000; ++at) {
                XPtr<XChPerson> person;
                if (scenario->CreatePerson(&person) == -1)
                    return;
            }
        }
        project->ClearHistory(true, true);
        ready = true;
    }
    /// The first box of the chart whose branch holds at least `size` boxes.
    CPosition *BranchOf(int size) const
    {
        const auto sizes = generator->BranchSizes();
        CPosition *best = nullptr;
        int bestSize = 0;
        for (CPosition *box : generator->Boxes()) {
            const auto found = sizes.find(box);
            if (box == generator->Boxes().front() || found == sizes.end() || found->second < size)
                continue;
            if (!best || found->second < bestSize) {
                best = box;
                bestSize = found->second;
            }
        }
        return best;
    }
};

CStagingBenchChart &stagingBenchChart()
{
    static auto *chart = new CStagingBenchChart;
    return *chart;
}

void BM_StagingFirstShow(benchmark::State &state)
{
    CStagingBenchChart &chart = stagingBenchChart();
    if (!chart.ready) {
        state.SkipWithError("no organisation");
        return;
    }
    std::vector<double> rounds;
    for (auto _ : state) {
        CStagingAreaView view(&chart.app, nullptr);
        view.resize(600, 700);
        view.show();
        QImage page(view.size(), QImage::Format_ARGB32_Premultiplied);
        const auto start = Clock::now();
        view.doUpdateChart(chart.chart, true);
        view.render(&page);
        rounds.push_back(stagingMsSince(start));
        state.counters["rows"] = view.RowCount();
    }
    kvx::bench::putRounds(state, rounds);
    state.counters["target_ms"] = 1000;
}
BENCHMARK(BM_StagingFirstShow)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StagingEntryAdded(benchmark::State &state)
{
    CStagingBenchChart &chart = stagingBenchChart();
    if (!chart.ready) {
        state.SkipWithError("no organisation");
        return;
    }
    CStagingAreaView view(&chart.app, nullptr);
    view.resize(600, 700);
    view.show();
    view.doUpdateChart(chart.chart, true);
    QImage page(view.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> rounds;
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            CZTEditStep step(chart.project.Get(), EZTEditAction::StagingArea);
            view.GetHierarchyHolderPtr()->AddNewItem(nullptr);
        }
        view.doUpdateTree();
        view.render(&page);
        rounds.push_back(stagingMsSince(start));
    }
    kvx::bench::putRounds(state, rounds);
    state.counters["target_ms"] = 1000;
}
BENCHMARK(BM_StagingEntryAdded)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StagingBranchIn(benchmark::State &state)
{
    CStagingBenchChart &chart = stagingBenchChart();
    CPosition *top = chart.ready ? chart.BranchOf(1000) : nullptr;
    if (!top) {
        state.SkipWithError("no branch of 1,000 boxes");
        return;
    }
    state.counters["boxes"] = chart.generator->BranchSizes().at(top);
    std::vector<double> rounds;
    for (auto _ : state) {
        SAWrap::HierarchyHolder holder(static_cast<XChHierarchy *>(chart.generator->Hierarchy()));
        std::vector<XChPosition *> boxes = {top};
        const auto start = Clock::now();
        {
            CZTEditStep step(chart.project.Get(), EZTEditAction::StagingArea);
            holder.MovePositionsToItems(nullptr, boxes);
        }
        rounds.push_back(stagingMsSince(start));
        state.PauseTiming();
        chart.project->UndoRedo(-1);
        state.ResumeTiming();
    }
    kvx::bench::putRounds(state, rounds);
    state.counters["target_ms"] = 2000;
}
BENCHMARK(BM_StagingBranchIn)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
