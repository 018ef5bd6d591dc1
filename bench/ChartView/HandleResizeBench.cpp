// BM_HandleResizeRelease: the release of a box's handle with the select tool on a designed
// organisation of 100,000 boxes (every box showing its fields) in a 1920 x 1080 view at zoom 1
// around a box in the middle of the chart: the size the handle tracked written in the one step
// "Resize box" (the box's size inside its frame), the step closed with the view's chart brought
// up to date, and the window repainted; the step taken back after each round, not timed.
// Target: the one-box edit's 16 ms plus 20 ms (`median_ms`, `first_ms` the first round).

#include "../Support/ChartViewInput.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/HandleEditTexts.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

using CHandleInput = kvx::bench::CChartViewInput;

CHandleInput &handleInput()
{
    static auto *input = new CHandleInput(100000, 1.0); // outlives the benchmarks' statics
    return *input;
}

void BM_HandleResizeRelease(benchmark::State &state)
{
    CHandleInput &input = handleInput();
    if (!input.Ready()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CZentrelView &view = *input.view;
    const std::vector<CPosition *> &boxes = input.org.generator->Boxes();
    CPosition *target = boxes[boxes.size() / 2];
    std::vector<double> times;
    double grow = 0.25;
    for (auto _ : state) {
        state.PauseTiming();
        auto *box = dynamic_cast<CZTContentBox *>(CControllerChart::FindBox(&view, target));
        if (!box) {
            state.SkipWithError("the box is not shown");
            break;
        }
        const CDRect rect = box->GetDrawRect();
        CDPoint middle((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        view.ABStoLP(middle);
        view.CenterOnLogicalPoint({int(middle.x), int(middle.y)});
        QApplication::processEvents();
        const CDRect inner = box->GetInnerRect(nullptr);
        grow = -grow; // wider and narrower by turns: never the size it has
        state.ResumeTiming();
        const auto start = Clock::now();
        bool resized = false;
        {
            CZTTransaction step(&input.org.Model(),
                                handleEditString(nmHandleEditText::kResizeBoxStep), &view);
            resized = input.org.Model().SetBoxSize(box->AsBox(),
                                                   {inner.Width() + 0.5 + grow, inner.Height()});
            resized = resized && step.End() == 0;
        }
        view.viewport()->repaint();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        state.PauseTiming();
        if (!resized)
            state.SkipWithError("the box was not resized");
        input.org.Model().Undo();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["median_ms"] = kvx::bench::medianOf(times);
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
}
BENCHMARK(BM_HandleResizeRelease)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace
