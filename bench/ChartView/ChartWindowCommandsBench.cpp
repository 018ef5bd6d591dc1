// The main chart window's commands over a designed organisation of 10,000 boxes (every box
// showing its fields) in a 1920 x 1080 view:
// BM_CommandsIdleBigSelection: the idle update of every command action of the window through
// the command route's view level with every element of the chart selected (10,000 boxes and
// their lines); target under 10 ms (`median_ms`, `first_ms` the first pass after the
// selection changed).
// BM_ReplaceThroughFindCallback: a replacement over every box's surname as the find engine
// runs it through the window's find callback (one begin and end pair: one undo step, one
// repaint); target under 2 s (`median_s`, `first_s`).

#include "Panovex/Find/FindCallback.h"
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

struct CCommandsInput : kvx::bench::CChartViewInput
{
    CCommandsInput()
        : CChartViewInput(10000)
    {}
};

CCommandsInput &commandsInput()
{
    static auto *input = new CCommandsInput;
    return *input;
}

void BM_CommandsIdleBigSelection(benchmark::State &state)
{
    CCommandsInput &input = commandsInput();
    if (!input.Ready()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CZentrelView &view = *input.view;
    view.OnSelect(CZTSelection::selAll);
    nmZTUI::Commands::CCommandRoute route;
    route.SetLevel(nmZTUI::Commands::CCommandRoute::eView, &view);
    route.SetViewKeeper(
        [&view] { return static_cast<nmZTUI::Commands::IViewCommandKeeper *>(&view); });
    nmZTUI::Commands::CCommandManager commands(&route);
    for (const nmCommand::SCommand &command : nmCommand::allCommands())
        commands.Action(command.id);
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        commands.UpdateAll();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["median_ms"] = kvx::bench::medianOf(times);
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
    state.counters["selected"] = double(view.GetSelection()->GetCount());
    state.counters["boxes"] = double(input.org.generator->Boxes().size());
}
BENCHMARK(BM_CommandsIdleBigSelection)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_ReplaceThroughFindCallback(benchmark::State &state)
{
    CCommandsInput &input = commandsInput();
    if (!input.Ready()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    std::shared_ptr<nsFind::IFindCallback> callback = input.view->GetFindCallback();
    if (!callback) {
        state.SkipWithError("the view has no find callback");
        return;
    }
    const std::vector<CPosition *> &boxes = input.org.generator->Boxes();
    std::vector<double> times;
    int round = 0;
    int replaced = 0;
    for (auto _ : state) {
        const QString text = QStringLiteral("Replaced %1").arg(++round);
        const auto start = Clock::now();
        callback->BeginTransaction(QStringLiteral("Replace All"));
        replaced = 0;
        for (CPosition *box : boxes)
            replaced += input.org.SetSurname(box, text) == 0 ? 1 : 0;
        callback->EndTransaction();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["median_s"] = kvx::bench::medianOf(times);
    state.counters["first_s"] = times.empty() ? 0 : times.front();
    state.counters["boxes"] = double(boxes.size());
    state.counters["replaced"] = double(replaced);
    state.counters["steps"] = double(input.org.UndoCount());
}
BENCHMARK(BM_ReplaceThroughFindCallback)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
