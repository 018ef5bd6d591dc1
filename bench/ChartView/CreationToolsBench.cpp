// The position tools over a designed organisation of 100,000 boxes (every box showing its
// fields) in a 1920 x 1080 view at zoom 1:
// BM_InsertSubordinates: the Add Subordinate tool counted up to 99 and one click on a box in
// the middle of the chart: the 99 boxes made in one step, the step closed and the view brought
// up to date and repainted as the tool's update scope ends; target under 300 ms (`median_ms`,
// `first_ms` the first round). The step is taken back after each round by the document's
// Undo, as Ctrl+Z takes it, with the events it queues (`undo_median_ms`, `undo_first_ms`:
// printed, outside the click's time).

#include "../Support/ChartViewInput.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"
#include "ZentrelClient/Model/ZTTransaction.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace kvx;
using namespace kvx::test;
using Clock = std::chrono::steady_clock;

using CCreationInput = kvx::bench::CChartViewInput;

CCreationInput &creationInput()
{
    static auto *input = new CCreationInput(100000, 1.0); // outlives the benchmarks' statics
    return *input;
}

void BM_InsertSubordinates(benchmark::State &state)
{
    CCreationInput &input = creationInput();
    if (!input.Ready()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CZentrelView &view = *input.view;
    const std::vector<CPosition *> &boxes = input.org.generator->Boxes();
    CPosition *target = boxes[boxes.size() / 2];
    std::vector<double> times, undos;
    for (auto _ : state) {
        state.PauseTiming();
        view.OnToolSwitch(CT_SELECT, 1);
        view.OnToolSwitch(CT_NEW_SUBORDINATE, 0);
        while (view.Viewport().GetRepeatCount() < CZTController::kMaxCreateCount)
            view.Viewport().IncrementRepeatCount();
        if (CZTGroupBox *shown = CControllerChart::FindBox(&view, target)) {
            const CDRect rect = shown->GetDrawRect();
            CDPoint middle((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
            view.ABStoLP(middle);
            view.CenterOnLogicalPoint({int(middle.x), int(middle.y)});
        }
        QApplication::processEvents();
        const QPoint at = boxCentre(view, target);
        const std::size_t before = target->Children().size();
        state.ResumeTiming();
        const auto start = Clock::now();
        sendMouse(view, QEvent::MouseButtonPress, at);
        sendMouse(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        state.PauseTiming();
        if (target->Children().size() != before + 99)
            state.SkipWithError("the click did not make 99 boxes");
        const auto undoStart = Clock::now();
        input.org.Model().Undo();
        QApplication::processEvents();
        undos.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - undoStart).count());
        state.ResumeTiming();
    }
    state.counters["undo_median_ms"] = kvx::bench::medianOf(undos);
    state.counters["undo_first_ms"] = undos.empty() ? 0 : undos.front();
    state.counters["median_ms"] = kvx::bench::medianOf(times);
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
}
BENCHMARK(BM_InsertSubordinates)->Unit(benchmark::kMillisecond)->Iterations(5);

// BM_InsertSubordinatesParts: where the click's time goes: the 99 model insertions inside the
// open step (`add_ms`), the step's close with the view's chart brought up to date (`close_ms`)
// and the update scope's repaint (`paint_ms`), medians of the rounds.
void BM_InsertSubordinatesParts(benchmark::State &state)
{
    CCreationInput &input = creationInput();
    if (!input.Ready()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CZentrelView &view = *input.view;
    const std::vector<CPosition *> &boxes = input.org.generator->Boxes();
    XChPosition *target = boxes[boxes.size() / 2];
    std::vector<double> adds, closes, paints;
    const auto since = [](Clock::time_point start) {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    for (auto _ : state) {
        CZTModel &model = input.org.Model();
        auto start = Clock::now();
        {
            CZTViewUpdator updator(&view);
            {
                CZTTransaction step(&model, QStringLiteral("Insert subordinate(s)"));
                for (int made = 0; made < CZTController::kMaxCreateCount; ++made)
                    model.InsertPosition(CZTModel::ikSubordinate, target, nullptr, 0, false);
                adds.push_back(since(start));
                start = Clock::now();
                step.End();
                closes.push_back(since(start));
            }
            start = Clock::now();
        }
        paints.push_back(since(start));
        state.PauseTiming();
        model.Undo();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0.0 : values[values.size() / 2];
    };
    state.counters["add_ms"] = median(adds);
    state.counters["close_ms"] = median(closes);
    state.counters["paint_ms"] = median(paints);
}
BENCHMARK(BM_InsertSubordinatesParts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
