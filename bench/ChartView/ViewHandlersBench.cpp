// The main chart window's label, comment and anchor commands over a designed organisation of
// 10,000 boxes (every box showing its fields) in a 1920 x 1080 view:
// BM_HandlerUpdatesBigSelection: the state of the eleven commands asked of the view's handler
// keeper, as every idle update asks it, with every element of the chart selected (10,000
// boxes and their lines); target under 10 ms for the eleven (`median_ms`, `first_ms` the first
// pass after the selection changed).
// BM_InsertLabelOnConnectors: Insert Label with 1,000 connectors selected (each a box's line of
// kind 1): every label made, the chart brought up to date and the new labels selected, one
// undo step (`steps` 1); target under 500 ms (`median_ms`, `first_ms`). Each round's step is
// undone again before the next, untimed.
// BM_BringForwardManyObjects: Bring Forward with 1,000 floating texts selected on that chart
// (each past its own neighbour), one undo step "Change order" (`steps` 1); target under
// 200 ms (`median_ms`, `first_ms`). Each round's step is undone again, untimed.

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/View/HandlerKeeper.h"
#include "Smorvale/Model/XChConnector.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "ZentrelClient/Model/XPropList.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "ZentrelClient/Model/LineLabelEdits.h"
#include "../Support/ChartViewInput.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using namespace kvx;
using namespace kvx::test;
using Clock = std::chrono::steady_clock;

constexpr unsigned kCommands[] = {
    nmCommand::kInsertLabel,  nmCommand::kDeleteLabel,    nmCommand::kEditLabel,
    nmCommand::kNewComment,   nmCommand::kEditComment,    nmCommand::kDeleteComment,
    nmCommand::kShowComment,  nmCommand::kHideComment,    nmCommand::kAddAnchor,
    nmCommand::kRemoveAnchor, nmCommand::kAnchorMenu};

kvx::bench::CChartViewInput &handlersInput()
{
    static auto *input = new kvx::bench::CChartViewInput(10000);
    return *input;
}

void BM_HandlerUpdatesBigSelection(benchmark::State &state)
{
    kvx::bench::CChartViewInput &input = handlersInput();
    if (!input.Ready()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CZentrelView &view = *input.view;
    view.OnSelect(CZTSelection::selAll);
    const std::shared_ptr<nmHandler::CHandlerKeeper> keeper = view.GetHandlerKeeper();
    std::vector<double> times;
    int enabled = 0;
    for (auto _ : state) {
        enabled = 0;
        const auto start = Clock::now();
        for (unsigned id : kCommands) {
            nmZTUI::Commands::CCmdUIState command(id);
            keeper->HandleUpdate(command);
            enabled += command.m_bEnabled ? 1 : 0;
        }
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["median_ms"] = kvx::bench::medianOf(times);
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
    state.counters["selected"] = double(view.GetSelection()->GetCount());
    state.counters["enabled"] = double(enabled);
}
BENCHMARK(BM_HandlerUpdatesBigSelection)->Unit(benchmark::kMillisecond)->Iterations(30);

/// Up to `count` segments of kind 1, one a box, as a user's Ctrl+clicks select them.
void selectConnectors(CZentrelView &view, std::size_t count)
{
    struct SWalk
    {
        std::size_t count;
        std::vector<CZTElement *> found;
    } walk{count, {}};
    view.GetTessarin()->ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto &into = *static_cast<SWalk *>(data);
            for (int i = 0; i < node->SegmentCount() && into.found.size() < into.count; ++i) {
                CZTConnectorSegment *segment = node->SegmentAt(i);
                XChConnector *connector = segment ? segment->GetConnector() : nullptr;
                if (connector && !connector->IsHidden() && connector->GetConnectorId() == 1 &&
                    nmLineLabels::ConnectorLineObject(connector)) {
                    into.found.push_back(segment);
                    break; // one a box
                }
            }
        },
        0, &walk);
    view.ClearSelection(true, true, false);
    bool first = true;
    for (CZTElement *segment : walk.found) {
        view.SetActiveElement(segment, first, false, true, false);
        first = false;
    }
}

void BM_InsertLabelOnConnectors(benchmark::State &state)
{
    kvx::bench::CChartViewInput &input = handlersInput();
    if (!input.Ready()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CZentrelView &view = *input.view;
    const std::shared_ptr<nmHandler::CHandlerKeeper> keeper = view.GetHandlerKeeper();
    std::vector<double> times;
    long steps = 0;
    double labels = 0;
    double selected = 0;
    for (auto _ : state) {
        state.PauseTiming();
        selectConnectors(view, 1000);
        selected = double(view.GetSelection()->GetCount());
        const long before = input.org.UndoCount();
        state.ResumeTiming();
        const auto start = Clock::now();
        keeper->HandleCommand(nmCommand::kInsertLabel);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        state.PauseTiming();
        steps = input.org.UndoCount() - before;
        labels = double(view.GetSelection()->GetCount());
        input.org.Model().Undo();
        state.ResumeTiming();
    }
    state.counters["median_ms"] = kvx::bench::medianOf(times);
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
    state.counters["selected"] = selected;
    state.counters["labels"] = labels;
    state.counters["steps"] = double(steps);
}
BENCHMARK(BM_InsertLabelOnConnectors)->Unit(benchmark::kMillisecond)->Iterations(5);

/// 1,000 floating texts on the view's chart, made once as the text tool makes them; their
/// model objects.
const std::vector<XObj *> &floatingTexts(kvx::bench::CChartViewInput &input)
{
    static std::vector<XObj *> made;
    if (!made.empty())
        return made;
    CZTModel &model = input.org.Model();
    XChSubChart *subChart = input.org.FirstSubChart().Get();
    for (int i = 0; i < 1000; ++i) {
        XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mKind | CDrawingStyle::mTop |
                                           CDrawingStyle::mLeft | CDrawingStyle::mRight |
                                           CDrawingStyle::mBottom);
        style.m_kind = CDrawing::typeFreeText;
        const double left = 0.2 + 0.05 * (i % 40);
        const double top = 0.2 + 0.05 * (i / 40);
        style.m_rect = CDRect(left, top, left + 1.0, top + 0.4);
        CXPropList defaults;
        defaults.AddTail(&style);
        if (!model.InsertFloatingObject(&defaults, subChart, nullptr, 0))
            break;
        made.push_back(static_cast<XObj *>(model.GetLastFloatingObject()));
    }
    return made;
}

void BM_BringForwardManyObjects(benchmark::State &state)
{
    kvx::bench::CChartViewInput &input = handlersInput();
    if (!input.Ready()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CZentrelView &view = *input.view;
    const std::vector<XObj *> &objects = floatingTexts(input);
    if (objects.size() != 1000) {
        state.SkipWithError("the floating texts were not made");
        return;
    }
    const std::shared_ptr<nmHandler::CHandlerKeeper> keeper = view.GetHandlerKeeper();
    std::vector<double> times;
    long steps = 0;
    double selected = 0;
    for (auto _ : state) {
        state.PauseTiming();
        view.ClearSelection(true, true, false);
        bool first = true;
        for (XObj *object : objects) {
            CDrawing *drawing = CDrawing::Of(object);
            CZTFreeObj *element =
                drawing ? view.GetTessarin()->Finder().FindFreeObj(drawing) : nullptr;
            if (!element)
                continue;
            view.SetActiveElement(element, first, false, true, false);
            first = false;
        }
        selected = double(view.GetSelection()->GetCount());
        const long before = input.org.UndoCount();
        state.ResumeTiming();
        const auto start = Clock::now();
        keeper->HandleCommand(nmCommand::kBringForward);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        state.PauseTiming();
        steps = input.org.UndoCount() - before;
        input.org.Model().Undo();
        state.ResumeTiming();
    }
    state.counters["median_ms"] = kvx::bench::medianOf(times);
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
    state.counters["selected"] = selected;
    state.counters["steps"] = double(steps);
}
BENCHMARK(BM_BringForwardManyObjects)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
