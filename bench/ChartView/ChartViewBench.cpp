// The chart view over the chart object of a generated organisation of 100,000 boxes with
// persons.
// BM_ScrollStep/<page>/<zoom %>: one scroll step (a line, or with page 1 a page) down and then
// up again in a 1920 x 1080 view at zoom 1 or 0.25, with the repaint of what becomes visible
// (target under 16 ms each way; `down_ms` and `up_ms`, medians of the steps).
// BM_OpenOverview: the overview window of that chart opened and painted (target under 100 ms;
// `median_ms`).
// BM_SelectAllBoxes: every box of the chart added to an empty selection in chart order and
// then asked once each whether it is selected, as selecting all and drawing the marks does
// (target under 50 ms; `median_ms` of 15 rounds, and `least_ms`, the fastest, which the
// machine's load sways less).

#include "Corvalin/Project/Project.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/ChartSelection.h"
#include "TessarinEdit/View/ZTSECPanWnd.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtCore/QByteArray>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

/// The generated organisation, its chart object and the chart's boxes in chart order.
struct CSelectInput
{
    XPtr<CProject> project = CProject::MakeProject();
    std::unique_ptr<test::COrgGenerator> generator;
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CTessarin> chart;
    std::vector<CZTBox *> boxes;

    CSelectInput()
    {
        project->Attach();
        generator = std::make_unique<test::COrgGenerator>(*project, 100000);
        generator->SetWithPersons(true);
        if (generator->Build() != test::COrgGenerator::EBuild::Built)
            return;
        auto *owner =
            dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
        if (!owner || !owner->GetChartSubChart(&subChart))
            return;
        project->ClearHistory(true, true);
        chart = std::make_unique<CTessarin>(subChart.Get());
        chart->Init();
        chart->ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (CZTBox *box = node->AsBox())
                    static_cast<std::vector<CZTBox *> *>(data)->push_back(box);
            },
            wfHidden | wfCollapsed, &boxes);
    }
    ~CSelectInput()
    {
        chart.reset();
        subChart.Release();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    CSelectInput(const CSelectInput &) = delete;
    CSelectInput &operator=(const CSelectInput &) = delete;
};

CSelectInput &selectInput()
{
    static CSelectInput input;
    return input;
}

double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t at = std::min(values.size() - 1, std::size_t(share * double(values.size())));
    return values[at];
}

void BM_SelectAllBoxes(benchmark::State &state)
{
    CSelectInput &input = selectInput();
    if (!input.chart || input.boxes.empty()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    std::vector<double> times;
    std::size_t answered = 0;
    for (auto _ : state) {
        CChartSelection selection;
        const auto start = Clock::now();
        for (CZTBox *box : input.boxes)
            selection.Select(box);
        for (CZTBox *box : input.boxes)
            answered += selection.IsSelected(box) ? 1 : 0;
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (selection.GetCount() != int(input.boxes.size()))
            state.SkipWithError("a box was not selected");
    }
    if (answered != input.boxes.size() * std::size_t(state.iterations()))
        state.SkipWithError("a selected box answered as not selected");
    state.counters["boxes"] = double(input.boxes.size());
    state.counters["median_ms"] = percentile(times, 0.5);
    state.counters["least_ms"] = percentile(times, 0.0);
}
BENCHMARK(BM_SelectAllBoxes)->Unit(benchmark::kMillisecond)->Iterations(15);

/// A 1920 x 1080 chart view shown on the organisation's chart, kept for the whole run (main
/// lets it go before the application).
std::unique_ptr<CZTView> keptView;

CZTView *shownView()
{
    if (!keptView) {
        CSelectInput &input = selectInput();
        keptView = std::make_unique<CZTView>();
        keptView->resize(1920, 1080);
        keptView->show();
        keptView->SetFitOnNavigate(false);
        keptView->OnInitialUpdate();
        if (input.subChart)
            keptView->Init(input.subChart.Get());
        QApplication::processEvents();
    }
    return keptView.get();
}

void BM_ScrollStep(benchmark::State &state)
{
    CZTView *view = shownView();
    if (!view->GetTessarin()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    const bool page = state.range(0) != 0;
    view->DoSetZoomLevel(double(state.range(1)) / 100.0);
    // Among the boxes in the middle of the chart.
    CSelectInput &input = selectInput();
    view->ScrollToBox(input.boxes[input.boxes.size() / 2], false, false);
    QApplication::processEvents();
    const unsigned down = page ? 0x03FFu : 0x01FFu, up = page ? 0x02FFu : 0x00FFu;
    std::vector<double> downs, ups;
    int moved = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        moved += view->OnScroll(down, true) ? 1 : 0;
        downs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        start = Clock::now();
        moved += view->OnScroll(up, true) ? 1 : 0;
        ups.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    if (moved != 2 * int(state.iterations()))
        state.SkipWithError("a step did not scroll");
    state.counters["step_px"] = page ? view->GetPageDeviceSize().cy : view->GetLineDeviceSize().cy;
    state.counters["down_ms"] = percentile(downs, 0.5);
    state.counters["up_ms"] = percentile(ups, 0.5);
}
BENCHMARK(BM_ScrollStep)
    ->ArgNames({"page", "zoom"})
    ->Args({0, 100})
    ->Args({1, 100})
    ->Args({0, 25})
    ->Args({1, 25})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

void BM_OpenOverview(benchmark::State &state)
{
    CZTView *view = shownView();
    if (!view->GetTessarin()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    view->DoSetZoomLevel(1.0);
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        view->DoOverviewWindow();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!view->IsOverviewShown())
            state.SkipWithError("the overview did not open");
        view->HideOverviewWnd();
    }
    state.counters["median_ms"] = percentile(times, 0.5);
}
BENCHMARK(BM_OpenOverview)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// The chart measures text and the view is a window: a widget application, on the offscreen
// platform unless another is named.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    keptView.reset();
    return 0;
}
