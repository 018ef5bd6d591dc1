// The select tool's rubber band on a designed organisation of 100,000 boxes (every box showing
// its fields) in a 1920 x 1080 main chart view at zoom 0.1, centred on the middle of the
// chart's widest level (the chart is far wider than the window even at the least zoom, so no
// band of the window holds every box):
// BM_RubberBandSelect: a band dragged with the mouse over the whole window, from the empty point
// nearest to its top-left corner to its bottom-right one (the press, the move past the drag
// distance that starts the band, the moves inside its loop, the release), timed from the
// release to the selection of everything it holds (the loop's end, the chart's rectangle hit
// test, the selection and its repaint scope); target under 100 ms (`first_ms` the first band of
// the run, `median_ms` of the warm ones, `selected` the boxes the last band selected).

#include "../Support/ChartViewInput.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Controllers/SelectController.h"

#include <QtCore/QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace kvx;
using namespace kvx::test;
using Clock = std::chrono::steady_clock;

struct CBandInput : kvx::bench::CChartViewInput
{
    CBandInput()
        : CChartViewInput(100000)
    {
        if (!view)
            return;
        // An overview of a tenth of the size, centred on the middle of the chart's widest level
        // (the whole chart is far wider than the window even at the least zoom).
        view->ZoomCommands().DoSetZoomLevel(0.1);
        const std::vector<CPosition *> &boxes = org.generator->Boxes();
        if (CZTGroupBox *middle = CControllerChart::FindBox(view.get(), boxes[boxes.size() * 3 / 4])) {
            const CDRect rect = middle->GetDrawRect();
            CDPoint centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
            view->ABStoLP(centre);
            view->CenterOnLogicalPoint({int(centre.x), int(centre.y)});
        }
        view->activateWindow();
        QApplication::processEvents();
    }
};

CBandInput &bandInput()
{
    static auto *input = new CBandInput;
    return *input;
}

void bandMouse(CZentrelView &view, QEvent::Type type, QPoint at)
{
    QWidget *port = view.viewport();
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::MouseButtons()
                                                                     : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, QPointF(at), QPointF(port->mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(port, &event);
}

/// Steps played from a timer while the band's loop runs.
class CBandScript
{
public:
    explicit CBandScript(std::vector<std::function<void()>> steps)
        : m_steps(std::move(steps))
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_steps[m_next++]();
            if (m_next < m_steps.size())
                m_timer.start(0);
        });
        m_timer.start(0);
    }

private:
    std::vector<std::function<void()>> m_steps;
    std::size_t m_next = 0;
    QTimer m_timer;
};

void BM_RubberBandSelect(benchmark::State &state)
{
    CBandInput &input = bandInput();
    auto *tool = input.view ? dynamic_cast<CSelectController *>(
                                  input.view->Viewport().GetController())
                            : nullptr;
    if (!tool || !input.view->GetTessarin()) {
        state.SkipWithError("the organisation or its select tool is not there");
        return;
    }
    CZentrelView &view = *input.view;
    zt::platform::Rect area;
    if (!tool->GetChartDeviceRect(area, false, true)) {
        state.SkipWithError("no chart area");
        return;
    }
    const QRect port = view.viewport()->rect();
    // The band starts on the empty point of the window (one that hits nothing) nearest to its
    // top-left corner.
    QPoint from(-1, -1);
    int hits = 0, tried = 0;
    for (int y = std::max(area.top, port.top()) + 1; y < port.bottom() - 100; y += 5)
        for (int x = std::max(area.left, port.left()) + 1; x < port.right() - 100; x += 5) {
            if (from.x() >= 0 && x + y >= from.x() + from.y())
                continue;
            CDPoint point(x, y);
            view.DPtoABS(point);
            CHitTestInfo hit;
            ++tried;
            if (!CControllerChart::HitTest(&view, point, hit) || !hit.GetHitElement())
                from = QPoint(x, y);
            else
                ++hits;
        }
    state.counters["probe_hits"] = hits;
    state.counters["probes"] = tried;
    if (from.x() < 0) {
        state.SkipWithError("no empty point at the chart's corner");
        return;
    }
    const QPoint to(std::min(area.right - 2, port.right() - 1),
                    std::min(area.bottom - 2, port.bottom() - 1));
    state.counters["from_x"] = from.x();
    state.counters["from_y"] = from.y();
    state.counters["to_x"] = to.x();
    state.counters["to_y"] = to.y();
    std::vector<double> times;
    double first = -1;
    int selected = 0;
    for (auto _ : state) {
        state.PauseTiming();
        view.ClearSelection(false, true, false);
        QApplication::processEvents();
        state.ResumeTiming();
        Clock::time_point released;
        CBandScript script({[&] { bandMouse(view, QEvent::MouseMove, (from + to) / 2); },
                            [&] { bandMouse(view, QEvent::MouseMove, to); },
                            [&] {
                                released = Clock::now();
                                bandMouse(view, QEvent::MouseButtonRelease, to);
                            }});
        bandMouse(view, QEvent::MouseButtonPress, from);
        bandMouse(view, QEvent::MouseMove, from + QPoint(12, 12)); // the band's loop runs inside
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - released).count();
        times.push_back(ms);
        if (first < 0)
            first = ms;
        selected = 0;
        if (CZTSelection *selection = view.GetSelection())
            for (CZTElement *element : selection->GetSelectionList())
                selected += element && element->GetType() == zteBox ? 1 : 0;
    }
    std::vector<double> warm(times.begin() + (times.size() > 1 ? 1 : 0), times.end());
    std::sort(warm.begin(), warm.end());
    state.counters["first_ms"] = first;
    state.counters["median_ms"] = warm.empty() ? first : warm[warm.size() / 2];
    state.counters["selected"] = selected;
}
BENCHMARK(BM_RubberBandSelect)->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace
