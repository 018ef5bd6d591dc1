// The main chart window's editing tools over a designed organisation of 100,000 boxes (every
// box showing its fields) in a 1920 x 1080 view at zoom 1:
// BM_ToolMouseMoves: 10,000 mouse moves spread over the whole chart with the Add Subordinate
// tool current, each handed to the tool, which hit-tests the point and sets its cursor (the
// view scrolled under each point every hundred moves, not timed); target under 5 ms each at the
// 99th percentile (`p99_ms`, `median_ms`, `first_ms` the first move of the run).
// BM_ToolSwitch: the tool switched between Zoom Rectangle and Add Subordinate as a tool
// command's queued switch runs it (the old controller let go, the new made, attached and
// activated, the view's update and selection scopes closed); target under 20 ms
// (`median_ms`, `first_ms`).
// BM_CommandMapIdle: the idle update of the window's actions (every tool command, the zoom
// commands, the level buttons and the status pane) through the command route's view level with
// an empty selection; target under 2 ms (`median_ms`, `first_ms`).

#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "../Support/ChartViewInput.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace kvx;
using namespace kvx::test;
using Clock = std::chrono::steady_clock;

/// The organisation and its window, made once for the run and kept to its end (the window
/// outlives the benchmarks' statics, so it is never destroyed after the application).
struct CToolsInput : kvx::bench::CChartViewInput
{
    std::vector<CPosition *> boxes;

    CToolsInput()
        : CChartViewInput(100000, 1.0)
    {
        if (view)
            boxes = org.generator->Boxes();
    }
};

CToolsInput &toolsInput()
{
    static auto *input = new CToolsInput;
    return *input;
}

double toolsPercentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(share * double(values.size())))];
}

double toolsMsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_ToolMouseMoves(benchmark::State &state)
{
    CToolsInput &input = toolsInput();
    if (!input.Ready() || input.boxes.empty()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CZentrelView &view = *input.view;
    view.OnToolSwitch(CT_NEW_SUBORDINATE, 1);
    constexpr int moves = 10000;
    std::vector<double> times;
    times.reserve(moves);
    int handled = 0;
    double first = -1;
    for (auto _ : state) {
        QPoint at;
        for (int i = 0; i < moves; ++i) {
            CPosition *box = input.boxes[std::size_t(i) * input.boxes.size() / moves];
            if (i % 100 == 0) {
                CZTGroupBox *shown = CControllerChart::FindBox(&view, box);
                if (shown) {
                    const CDRect rect = shown->GetDrawRect();
                    CDPoint middle((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
                    view.ABStoLP(middle);
                    view.CenterOnLogicalPoint({int(middle.x), int(middle.y)});
                }
            }
            at = QPoint(960 + (i % 41) - 20, 540 + (i % 23) - 11);
            QMouseEvent move(QEvent::MouseMove, QPointF(at),
                             QPointF(view.viewport()->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            const auto start = Clock::now();
            handled += QApplication::sendEvent(view.viewport(), &move) ? 1 : 0;
            times.push_back(toolsMsSince(start));
            if (first < 0)
                first = times.back();
        }
    }
    state.counters["p99_ms"] = toolsPercentile(times, 0.99);
    state.counters["median_ms"] = toolsPercentile(times, 0.5);
    state.counters["first_ms"] = first;
    state.counters["moves"] = double(times.size());
    state.counters["handled"] = double(handled);
}
BENCHMARK(BM_ToolMouseMoves)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ToolSwitch(benchmark::State &state)
{
    CToolsInput &input = toolsInput();
    if (!input.Ready()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CZentrelView &view = *input.view;
    std::vector<double> times;
    int round = 0;
    for (auto _ : state) {
        const int type = (++round % 2) ? CT_ZOOM_RECT : CT_NEW_SUBORDINATE;
        const auto start = Clock::now();
        view.OnToolSwitch(type, 0);
        times.push_back(toolsMsSince(start));
        if (view.GetCurrentTool() != type)
            state.SkipWithError("the tool did not switch");
    }
    state.counters["median_ms"] = toolsPercentile(times, 0.5);
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
}
BENCHMARK(BM_ToolSwitch)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_CommandMapIdle(benchmark::State &state)
{
    CToolsInput &input = toolsInput();
    if (!input.Ready()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CZentrelView &view = *input.view;
    view.ClearSelection(false, false, false);
    view.OnToolSwitch(CT_SELECT, 1);
    nmZTUI::Commands::CCommandRoute route;
    route.SetLevel(nmZTUI::Commands::CCommandRoute::eView, &view);
    route.SetViewKeeper(
        [&view] { return static_cast<nmZTUI::Commands::IViewCommandKeeper *>(&view); });
    nmZTUI::Commands::CCommandManager commands(&route);
    int actions = 0;
    for (const nmCommand::SCommand &command : nmCommand::allCommands()) {
        commands.Action(command.id);
        ++actions;
    }
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        commands.UpdateAll();
        times.push_back(toolsMsSince(start));
    }
    state.counters["median_ms"] = toolsPercentile(times, 0.5);
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
    state.counters["actions"] = double(actions);
}
BENCHMARK(BM_CommandMapIdle)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
