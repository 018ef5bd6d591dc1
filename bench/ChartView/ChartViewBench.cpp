// The chart view over the chart object of a generated organisation of 100,000 boxes with
// persons.
// BM_ScrollStep/<page>/<zoom %>: on the designed organisation of BM_ViewRepaint, one scroll
// step (a line, or with page 1 a page) down and then up again in its 1920 x 1080 view at zoom 1
// or 0.25, with the repaint of what becomes visible (target under 16 ms each way; `down_ms` and
// `up_ms`, medians of the steps; `down_first_ms` and `up_first_ms` the first step each way;
// `boxes` and `text_share`).
// BM_OpenOverview: the overview window of that chart opened and painted (target under 100 ms;
// `median_ms`).
// BM_SelectAllBoxes: every box of the chart added to an empty selection in chart order and
// then asked once each whether it is selected, as selecting all and drawing the marks does
// (target under 50 ms; `median_ms` of 15 rounds, and `least_ms`, the fastest, which the
// machine's load sways less).
// BM_ViewRepaint: on an organisation in the new chart's design (every box showing its
// person's name, title and department), the view's window of 1920 x 1080 at zoom 1, scrolled
// to a box in the middle of the chart, repainted whole from the offscreen picture as an update
// scope ends (the chart drawn into the shared picture, which is copied into the window);
// target under 16 ms, `median_ms` and `least_ms` of 30 rounds, `first_ms` the process's first
// round (the shared picture made), `boxes` and `text_share` (the share of boxes that show a
// field).
// BM_ZoomStep: in that view, a zoom step out and back in, each with the first frame painted
// whole after it (target under 16 ms; `out_ms`, `in_ms` and `median_ms` of both, medians of
// 15; `first_ms` the first step out, to a zoom the process had not drawn; `boxes` and
// `text_share`).
// BM_MouseMoves: 10,000 mouse moves spread over the whole chart in a 1920 x 1080 view at zoom
// 1 (the view scrolled under each point), each with its hit test, cursor and tooltip decision
// (target under 5 ms each at the 99th percentile; `p99_ms` and `median_ms`).
// BM_SelectAllCommand: the Select All command on that chart: the list built, the selection
// filled and the marks in view repainted (target under 200 ms; `median_ms` of 5 rounds).
// BM_SelectSimilarFormatting: the Select Boxes with Similar Formatting command on that chart
// with its first box active: every box's drawn looks and content compared with the active
// box's, the selection filled and the marks in view repainted (target under 500 ms;
// `median_ms` of 5 rounds).

#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/tests/support/OrgDesign.h"
#include "GeneratedChart.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Tessarin/BoxContent/ZTBoxElement.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/ZTElement.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTSECPanWnd.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewScroll.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"

#include <QtCore/QByteArray>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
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
        if (!bench::GeneratedSubChart(*generator, subChart))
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
        CZTSelection selection;
        const auto start = Clock::now();
        for (CZTBox *box : input.boxes)
            selection.AddElement(box);
        for (CZTBox *box : input.boxes)
            answered += selection.IsSelect(box) ? 1 : 0;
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

/// A view that counts its paints of the chart.
class CCountingView final : public CZTView
{
public:
    void DrawContent(QPainter &painter, CPrintInfo *printInfo,
                     const zt::platform::Rect *paintRect) override
    {
        ++paints;
        CZTView::DrawContent(painter, printInfo, paintRect);
    }
    int paints = 0;
};

/// The organisation in the new chart's design with sized boxes, shown by a full-HD view at
/// zoom 1 around a box in the middle of its chart.
struct CRepaintInput
{
    XPtr<CProject> project = CProject::MakeProject(&test::COrgDesign::Host());
    std::unique_ptr<test::COrgGenerator> generator;
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CCountingView> view;
    int boxesInView = 0;
    CZTBox *middleBox = nullptr; ///< the box in the middle of the chart's box list
    std::size_t boxes = 0;
    double share = 0;

    CRepaintInput()
    {
        project->Attach();
        generator = std::make_unique<test::COrgGenerator>(*project, 100000);
        generator->SetWithPersons(true);
        generator->SetDesign(test::COrgGenerator::EDesign::Default);
        if (generator->Build() != test::COrgGenerator::EBuild::Built)
            return;
        {
            // Box sizes as a user's size command gives them.
            std::mt19937 random(11);
            std::uniform_real_distribution<double> width(1.2, 2.2), height(0.6, 1.2);
            CDoingScope step(project.Get());
            for (CPosition *position : generator->Boxes()) {
                XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
                layout.m_boxSize = CDSize(width(random), height(random));
                position->SetProp(&layout);
            }
        }
        if (!bench::GeneratedSubChart(*generator, subChart))
            return;
        project->ClearHistory(true, true);
        view = std::make_unique<CCountingView>();
        view->resize(1920, 1080);
        view->show();
        QCoreApplication::processEvents();
        view->SetFitOnNavigate(false);
        view->OnInitialUpdate();
        view->Init(subChart.Get());
        view->ZoomCommands().DoSetZoomLevel(1.0);
        CTessarin *chart = view->GetTessarin();
        if (!chart)
            return;
        CZTBoxList list;
        chart->GetBoxList(&list, 0);
        std::vector<CZTBox *> boxes(list.begin(), list.end());
        if (boxes.empty())
            return;
        middleBox = boxes[boxes.size() / 2];
        CDRect middle = middleBox->GetDrawRect();
        view->ABStoDP(middle);
        const zt::platform::Rect client = view->GetClientRect();
        const zt::platform::Point at = view->GetDeviceScrollPosition();
        view->ScrollToDevicePosition(
            {static_cast<std::int32_t>(at.x + int(middle.left) - client.width() / 2),
             static_cast<std::int32_t>(at.y + int(middle.top) - client.height() / 2)});
        for (CZTBox *box : boxes) {
            CDRect rect = box->GetDrawRect();
            view->ABStoDP(rect);
            if (rect.right > 0 && rect.bottom > 0 && rect.left < client.width() &&
                rect.top < client.height())
                ++boxesInView;
        }
        share = bench::TextShare(*chart, this->boxes);
    }
    ~CRepaintInput()
    {
        view.reset();
        subChart.Release();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    CRepaintInput(const CRepaintInput &) = delete;
    CRepaintInput &operator=(const CRepaintInput &) = delete;
};

/// The repaint case's organisation and view, made at its first run and let go by main before
/// the application (a window outliving it would be destroyed without its platform).
std::unique_ptr<CRepaintInput> repaintInput;

/// The repaint case's input, made at the first call.
CRepaintInput &sharedRepaintInput()
{
    if (!repaintInput)
        repaintInput = std::make_unique<CRepaintInput>();
    return *repaintInput;
}

void BM_ViewRepaint(benchmark::State &state)
{
    CRepaintInput &input = sharedRepaintInput();
    if (!input.view || !input.view->GetTessarin()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CCountingView &view = *input.view;
    // The first paint makes the shared picture: the process's first round.
    auto first = Clock::now();
    view.Invalidate(true);
    view.UpdateWindowOffscreen();
    const double firstMs =
        std::chrono::duration<double, std::milli>(Clock::now() - first).count();
    state.counters["first_ms"] = firstMs;
    std::vector<double> times;
    const int before = view.paints;
    for (auto _ : state) {
        const auto start = Clock::now();
        view.Invalidate(true);
        view.UpdateWindowOffscreen();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    if (view.paints - before != int(state.iterations()))
        state.SkipWithError(
            ("a round did not paint the chart: " + std::to_string(view.paints - before) + " paints")
                .c_str());
    state.counters["boxes_in_view"] = double(input.boxesInView);
    state.counters["boxes"] = double(input.boxes);
    state.counters["text_share"] = input.share;
    state.counters["median_ms"] = percentile(times, 0.5);
    state.counters["least_ms"] = percentile(times, 0.0);
}
BENCHMARK(BM_ViewRepaint)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_ZoomStep(benchmark::State &state)
{
    CRepaintInput &input = sharedRepaintInput();
    if (!input.view || !input.view->GetTessarin()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CCountingView &view = *input.view;
    view.ZoomCommands().DoSetZoomLevel(1.0);
    view.Invalidate(true);
    view.UpdateWindowOffscreen();
    std::vector<double> outs, ins;
    const int before = view.paints;
    double smaller = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        view.ZoomCommands().DoZoomOut();
        view.Invalidate(true);
        view.UpdateWindowOffscreen();
        outs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        smaller = view.GetZoomLevel();
        start = Clock::now();
        view.ZoomCommands().DoZoomIn();
        view.Invalidate(true);
        view.UpdateWindowOffscreen();
        ins.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    if (view.paints - before < 2 * int(state.iterations()))
        state.SkipWithError("a zoom step did not paint the chart");
    if (!(smaller < 1.0) || std::fabs(view.GetZoomLevel() - 1.0) > 1e-6)
        state.SkipWithError("the steps did not change the zoom");
    state.counters["zoom_out_to"] = smaller;
    if (!outs.empty())
        state.counters["first_ms"] = outs.front();
    state.counters["boxes"] = double(input.boxes);
    state.counters["text_share"] = input.share;
    state.counters["out_ms"] = percentile(outs, 0.5);
    state.counters["in_ms"] = percentile(ins, 0.5);
    std::vector<double> both = outs;
    both.insert(both.end(), ins.begin(), ins.end());
    state.counters["median_ms"] = percentile(both, 0.5);
}
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMillisecond)->Iterations(15);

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
    CRepaintInput &input = sharedRepaintInput();
    if (!input.view || !input.view->GetTessarin() || !input.middleBox) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CZTView *view = input.view.get();
    const bool page = state.range(0) != 0;
    view->ZoomCommands().DoSetZoomLevel(double(state.range(1)) / 100.0);
    // Among the boxes in the middle of the chart.
    view->Scrolling().ScrollToBox(input.middleBox, false, false);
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
    if (!downs.empty() && !ups.empty()) {
        state.counters["down_first_ms"] = downs.front();
        state.counters["up_first_ms"] = ups.front();
    }
    state.counters["boxes"] = double(input.boxes);
    state.counters["text_share"] = input.share;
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
    view->ZoomCommands().DoSetZoomLevel(1.0);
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
    // The first opening after the chart was shown, before any opening kept anything.
    state.counters["first_ms"] = times.empty() ? 0.0 : times.front();
}
BENCHMARK(BM_OpenOverview)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MouseMoves(benchmark::State &state)
{
    CZTView *view = shownView();
    CTessarin *chart = view->GetTessarin();
    if (!chart) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    view->ZoomCommands().DoSetZoomLevel(1.0);
    CZTBoxList list;
    chart->GetBoxList(&list, 0);
    std::vector<CZTBox *> boxes(list.begin(), list.end());
    if (boxes.empty()) {
        state.SkipWithError("the chart has no boxes");
        return;
    }
    // The points: every tenth of a box along the boxes, each seen in the middle of the window
    // after the view scrolls there (the scroll is not timed).
    constexpr int moves = 10000;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> within(-0.6, 1.6);
    std::vector<double> times;
    times.reserve(moves);
    int answered = 0;
    for (auto _ : state) {
        for (int i = 0; i < moves; ++i) {
            CZTBox *box = boxes[std::size_t(i) * boxes.size() / moves];
            if (i % 100 == 0) {
                state.PauseTiming();
                view->Scrolling().ScrollToBox(box, false, false);
                state.ResumeTiming();
            }
            CDRect rect = box->GetDrawRect();
            view->ABStoDP(rect);
            const zt::platform::Point point{
                int(rect.left + within(random) * (rect.right - rect.left)),
                int(rect.top + within(random) * (rect.bottom - rect.top))};
            QString text;
            const auto start = Clock::now();
            const int cursor = view->CursorIdAt(point, false);
            const int tip = view->OnToolHitTest(point, text);
            times.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            answered += (cursor >= 0 && tip >= -1) ? 1 : 0;
        }
    }
    if (answered != int(times.size()))
        state.SkipWithError("a move was not answered");
    state.counters["moves"] = double(times.size());
    state.counters["p99_ms"] = percentile(times, 0.99);
    state.counters["median_ms"] = percentile(times, 0.5);
}
BENCHMARK(BM_MouseMoves)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SelectAllCommand(benchmark::State &state)
{
    CZTView *view = shownView();
    CTessarin *chart = view->GetTessarin();
    if (!chart) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    std::vector<double> times;
    int selected = 0;
    for (auto _ : state) {
        view->ClearSelection(false, false, false);
        const auto start = Clock::now();
        view->OnSelect(CZTSelection::selAll);
        view->UpdateWindowOffscreen();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        selected = view->GetSelection()->GetCount();
    }
    view->ClearSelection(false, false, false);
    if (selected < int(selectInput().boxes.size()) / 2)
        state.SkipWithError("Select All left boxes out");
    state.counters["selected"] = double(selected);
    state.counters["median_ms"] = percentile(times, 0.5);
}
BENCHMARK(BM_SelectAllCommand)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SelectSimilarFormatting(benchmark::State &state)
{
    CZTView *view = shownView();
    CTessarin *chart = view->GetTessarin();
    if (!chart || selectInput().boxes.empty()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CZTBoxList boxes;
    chart->GetBoxList(&boxes, 1);
    CZTBox *model = nullptr;
    for (CZTBox *box : boxes)
        if (!model && box && !box->IsIntermediate() && box->GetRecord())
            model = box;
    if (!model) {
        state.SkipWithError("the chart has no box to compare with");
        return;
    }
    std::vector<double> times;
    int selected = 0;
    for (auto _ : state) {
        view->SetActiveElement(model, true, false, true, false);
        const auto start = Clock::now();
        view->OnSelect(CZTSelection::selSimilarFormatting);
        view->UpdateWindowOffscreen();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        selected = view->GetSelection()->GetCount();
    }
    view->ClearSelection(false, false, false);
    // The generated boxes share one look: every comparison runs to its end.
    if (selected < int(selectInput().boxes.size()) / 2)
        state.SkipWithError("boxes of the same look were left out");
    state.counters["selected"] = double(selected);
    state.counters["median_ms"] = percentile(times, 0.5);
}
BENCHMARK(BM_SelectSimilarFormatting)->Unit(benchmark::kMillisecond)->Iterations(5);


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
    repaintInput.reset();
    return 0;
}
