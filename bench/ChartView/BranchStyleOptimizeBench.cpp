// Optimize Branch Styles over the entire chart of a designed organisation of 100,000 boxes
// (every box showing its fields) with 500 sub-charts broken off by the chart's own command, in
// a 1920 x 1080 view, as the command runs it: the mode stored, the progress dialog run by the
// program's prompter, every sub-chart optimised (the one shown in the view's chart object, the
// others each in a temporary chart object), one undo step.
// BM_OptimizeEntireChart: the whole run; target under 60 s (`run_s`); Undo between rounds is
// not timed.
// BM_OptimizeCancel: Cancel clicked once the first sub-chart is done; `after_cancel` counts the
// sub-charts optimised after the click (target: at most 1, the cancel takes effect within one
// sub-chart), `cancel_ms` the time from the click to the run's end, rolled back included.
// The figures are in docs/benchmarks.md (scripts/bench-report.sh).

#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Progress/ProgressDlg.h"
#include "Smorvale/Progress/WidgetPrompter.h"
#include "ZentrelClient/View/BranchStyleOptimizer.h"
#include "../Support/ChartViewInput.h"

#include <QtCore/QTimer>
#include <QtWidgets/QPushButton>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

constexpr int kBoxes = 100000;
constexpr int kSubCharts = 500;
constexpr std::uint16_t kCompactEntireChart = 0x3;

/// The organisation with its sub-charts broken off before the view opens.
struct COptimizeInput
{
    test::CModelTestApp &app = bench::benchApp();
    test::CDesignedOrg org{app, kBoxes};
    std::unique_ptr<CZentrelView> view;
    int subCharts = 0;

    COptimizeInput()
    {
        if (!org.built)
            return;
        std::vector<CPosition *> managers;
        for (CPosition *box : org.generator->Boxes())
            if (box != org.Box(0) && !box->Children().empty())
                managers.push_back(box);
        const std::size_t step = std::max<std::size_t>(1, managers.size() / kSubCharts);
        for (std::size_t i = 0; i < managers.size() && subCharts < kSubCharts; i += step) {
            const QString name = QStringLiteral("Unit %1").arg(subCharts + 1);
            if (org.Model().InsertSubChartBreak(managers[i], 0, &name, true))
                ++subCharts;
        }
        org.project->ClearHistory(true, true);
        view = bench::openBenchView(org.Model(), org.FirstSubChart().Get());
    }
    bool Ready() const { return view && view->GetTessarin() && subCharts == kSubCharts; }
};

COptimizeInput &optimizeInput()
{
    static auto *input = new COptimizeInput;
    return *input;
}

/// The program's prompter for the length of a benchmark.
struct SProgramPrompter
{
    DProgress::CWidgetPrompter prompter;
    zt::platform::IPrompter *former = zt::platform::setPrompter(&prompter);
    ~SProgramPrompter() { zt::platform::setPrompter(former); }
};

void BM_OptimizeEntireChart(benchmark::State &state)
{
    COptimizeInput &input = optimizeInput();
    if (!input.Ready()) {
        state.SkipWithError("the organisation or its sub-charts were not made");
        return;
    }
    SProgramPrompter prompter;
    std::vector<double> times;
    int optimised = 0;
    int temporary = 0;
    for (auto _ : state) {
        CBranchStyleOptimizer optimizer(*input.view);
        const auto start = Clock::now();
        const auto result = optimizer.Run(kCompactEntireChart);
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        optimised = optimizer.OptimizedSubCharts();
        temporary = optimizer.TemporaryCharts();
        state.PauseTiming();
        if (result == CBranchStyleOptimizer::EResult::Done)
            input.org.Model().Undo();
        state.ResumeTiming();
    }
    state.counters["run_s"] = bench::medianOf(times);
    state.counters["subcharts"] = optimised;
    state.counters["temporary_charts"] = temporary;
    state.counters["boxes"] = kBoxes;
}
BENCHMARK(BM_OptimizeEntireChart)->Unit(benchmark::kSecond)->Iterations(2);

void BM_OptimizeCancel(benchmark::State &state)
{
    COptimizeInput &input = optimizeInput();
    if (!input.Ready()) {
        state.SkipWithError("the organisation or its sub-charts were not made");
        return;
    }
    SProgramPrompter prompter;
    std::vector<double> times;
    int afterCancel = 0;
    for (auto _ : state) {
        CBranchStyleOptimizer optimizer(*input.view);
        Clock::time_point clicked;
        bool wasClicked = false;
        int doneAtClick = 0;
        // Cancel as soon as the progress dialog shows its first step done.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget *shown : QApplication::topLevelWidgets()) {
                auto *progress = qobject_cast<DProgress::CProgressDLG *>(shown);
                if (!progress || !progress->isVisible() || progress->progressPosition() < 1)
                    continue;
                poll.stop();
                doneAtClick = optimizer.OptimizedSubCharts();
                clicked = Clock::now();
                wasClicked = true;
                progress->cancelButton()->click();
            }
        });
        poll.start(1);
        optimizer.Run(kCompactEntireChart);
        poll.stop();
        if (!wasClicked) {
            state.SkipWithError("the progress dialog never showed a step done: Cancel not clicked");
            return;
        }
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - clicked).count());
        afterCancel = optimizer.OptimizedSubCharts() - doneAtClick;
    }
    state.counters["cancel_ms"] = bench::medianOf(times);
    state.counters["after_cancel"] = afterCancel;
}
BENCHMARK(BM_OptimizeCancel)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
