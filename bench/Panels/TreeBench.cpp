// The tree panel's outline over a generated organisation of 100,000 boxes in the new chart's
// design (`first_ms` the first round, `warm_ms` the median of the rounds after it).
// BM_TreeFirstShow: the outline of the chart built (every box a row, the columns of the tree's
// directory) and painted (target under 2 s).
// BM_TreeRebuild: the outline of a shown chart built again, as after a one-field edit (target
// under 1 s).
// BM_TreeFollowSelection: a box deep in the chart selected in the outline, its rows above it
// opened (target under 20 ms).
// BM_TreeExportText: the text Send Tree To Excel hands on (target under 1 s).
// BM_TreePagesPrepared: 1,000 pages of the opened outline prepared for an A4 printer (target
// under 5 s).

#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "OrgGenerator.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Tree/TreeView.h"
#include "Smorvale/Model/XChChart.h"
#include "../Support/Rounds.h"

#include <QtGui/QImage>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

double treeMsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class CTreeBenchApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
};

struct CTreeBenchChart
{
    CTreeBenchApp app;
    XPtr<CProject> project;
    std::unique_ptr<test::COrgGenerator> generator;
    XChart *chart = nullptr;
    bool ready = false;

    CTreeBenchChart()
    {
        project = CProject::MakeProject(&app);
        project->Attach();
        generator = std::make_unique<test::COrgGenerator>(*project, 100000);
        generator->SetDesign(test::COrgGenerator::EDesign::Default);
        if (generator->Build() != test::COrgGenerator::EBuild::Built)
            return;
        chart = dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
        project->ClearHistory(true, true);
        ready = chart != nullptr;
    }
};

CTreeBenchChart &treeBenchChart()
{
    static auto *chart = new CTreeBenchChart;
    return *chart;
}

/// An outline of the chart, shown in a window of a panel's size.
std::unique_ptr<CTreeView> shownTree(CTreeBenchChart &chart)
{
    auto view = std::make_unique<CTreeView>(&chart.app, nullptr, nullptr);
    view->resize(600, 700);
    view->show();
    view->doUpdateChart(chart.chart, true);
    return view;
}

#define TREE_BENCH_READY(chart)                                                                    \
    if (!(chart).ready) {                                                                          \
        state.SkipWithError("no organisation");                                                   \
        return;                                                                                    \
    }

void BM_TreeFirstShow(benchmark::State &state)
{
    CTreeBenchChart &chart = treeBenchChart();
    TREE_BENCH_READY(chart)
    std::vector<double> rounds;
    for (auto _ : state) {
        CTreeView view(&chart.app, nullptr, nullptr);
        view.resize(600, 700);
        view.show();
        QImage page(view.size(), QImage::Format_ARGB32_Premultiplied);
        const auto start = Clock::now();
        view.doUpdateChart(chart.chart, true);
        view.render(&page);
        rounds.push_back(treeMsSince(start));
        state.counters["rows"] = view.RowCount();
    }
    kvx::bench::putRounds(state, rounds);
    state.counters["target_ms"] = 2000;
}
BENCHMARK(BM_TreeFirstShow)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TreeRebuild(benchmark::State &state)
{
    CTreeBenchChart &chart = treeBenchChart();
    TREE_BENCH_READY(chart)
    std::unique_ptr<CTreeView> view = shownTree(chart);
    std::vector<double> rounds;
    for (auto _ : state) {
        const auto start = Clock::now();
        view->doUpdateTree();
        rounds.push_back(treeMsSince(start));
    }
    kvx::bench::putRounds(state, rounds);
    state.counters["rows"] = view->RowCount();
    state.counters["target_ms"] = 1000;
}
BENCHMARK(BM_TreeRebuild)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TreeFollowSelection(benchmark::State &state)
{
    CTreeBenchChart &chart = treeBenchChart();
    TREE_BENCH_READY(chart)
    std::unique_ptr<CTreeView> view = shownTree(chart);
    const std::vector<CPosition *> &boxes = chart.generator->Boxes();
    std::vector<double> rounds;
    std::size_t at = boxes.size() - 1;
    for (auto _ : state) {
        CPosition *box = boxes[at];
        at = at > 997 ? at - 997 : boxes.size() - 1;
        const auto start = Clock::now();
        view->doSelectPositions(box);
        rounds.push_back(treeMsSince(start));
    }
    kvx::bench::putRounds(state, rounds);
    state.counters["target_ms"] = 20;
}
BENCHMARK(BM_TreeFollowSelection)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_TreeExportText(benchmark::State &state)
{
    CTreeBenchChart &chart = treeBenchChart();
    TREE_BENCH_READY(chart)
    std::unique_ptr<CTreeView> view = shownTree(chart);
    std::vector<double> rounds;
    for (auto _ : state) {
        const auto start = Clock::now();
        view->LoadXlsExportString();
        rounds.push_back(treeMsSince(start));
        state.counters["chars"] = double(view->ExportText().size());
    }
    kvx::bench::putRounds(state, rounds);
    state.counters["target_ms"] = 1000;
}
BENCHMARK(BM_TreeExportText)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TreePagesPrepared(benchmark::State &state)
{
    CTreeBenchChart &chart = treeBenchChart();
    TREE_BENCH_READY(chart)
    std::unique_ptr<CTreeView> view = shownTree(chart);
    // Opened down to the level that shows about 1,000 pages' rows.
    view->CollapseToLevel(view->MaxLevel());
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    std::vector<double> rounds;
    for (auto _ : state) {
        const auto start = Clock::now();
        const int pages = view->PreparePrintPages(printer);
        rounds.push_back(treeMsSince(start));
        view->EndPrinting();
        state.counters["pages"] = pages;
    }
    kvx::bench::putRounds(state, rounds);
    state.counters["target_ms"] = 5000;
}
BENCHMARK(BM_TreePagesPrepared)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
