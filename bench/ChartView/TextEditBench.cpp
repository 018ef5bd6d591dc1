// BM_TypeLetterToEditor: a letter typed on a selected box of a designed organisation of
// 100,000 boxes (every box showing its fields) in the main chart window, 1920 x 1080 at zoom
// 1, as the select tool hands it on: the edit start kept with the letter, the text-edit tool
// requested (posted), and the window's events run until the tool is current and its editor
// shows on the box's first text field holding the letter (the switch, the editor made over
// the field, its window opened with the focus, the window painted). Target under 50 ms
// (`median_ms` of 20 rounds beside `first_ms`, the first round of the run). Not timed: the
// box scrolled into the middle and selected before each round, and after it the edit ended
// (the letter written in one step) and that step undone. The organisation and its window are
// made and let go inside the benchmark.

#include "TessarinEdit/Editors/ZTEditor.h"
#include "TessarinEdit/Editors/ZTEditorFactory.h"
#include "TessarinEdit/XRichEdit.h"
#include "ZentrelClient/Controllers/TextEditController.h"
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

double textEditMsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The editor's window of the window's text-edit tool; none.
CXRichEdit *textEditControl(CZentrelView &view)
{
    auto *tool = dynamic_cast<CTextEditController *>(view.Viewport().GetController());
    CZTEditor *editor = tool ? tool->GetEditor() : nullptr;
    return editor ? dynamic_cast<CXRichEdit *>(editor->GetControl()) : nullptr;
}

void BM_TypeLetterToEditor(benchmark::State &state)
{
    const bool factoryBefore = CZTEditorFactory::IsInstalled();
    CZTEditorFactory::Install();
    auto org = std::make_unique<CDesignedOrg>(kvx::bench::benchApp(), 100000);
    if (!org->built) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    auto view = kvx::bench::openBenchView(org->Model(), org->FirstSubChart().Get());
    view->ZoomCommands().DoSetZoomLevel(1.0);
    const std::vector<CPosition *> &boxes = org->generator->Boxes();

    std::vector<double> times;
    int round = 0;
    int wrong = 0;
    for (auto _ : state) {
        CPosition *box = boxes[std::size_t(round++) * 4999 % boxes.size()];
        CZTGroupBox *shown = CControllerChart::FindBox(view.get(), box);
        if (!shown) {
            state.SkipWithError("a box is not shown");
            break;
        }
        CDRect rect = shown->GetDrawRect();
        CDPoint middle((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        view->ABStoLP(middle);
        view->CenterOnLogicalPoint({int(middle.x), int(middle.y)});
        view->SetActiveElement(shown, true, true, true, true);
        QApplication::processEvents();

        const auto start = Clock::now();
        view->Viewport().StartEditor(shown, nullptr, u'K', 1, 0, false, true, 0);
        CXRichEdit *control = nullptr;
        while (!(control = textEditControl(*view)) && textEditMsSince(start) < 5000)
            QApplication::processEvents();
        if (control) {
            // What the switch and the editor left to paint is painted (the window's queued
            // repaints included).
            QApplication::processEvents();
            control->repaint();
        }
        times.push_back(textEditMsSince(start));
        if (!control || control->toPlainText() != QStringLiteral("K")) {
            ++wrong;
            continue;
        }
        QTest::keyClick(control, Qt::Key_Escape);
        QApplication::processEvents();
        org->Model().Undo();
        QApplication::processEvents();
    }
    if (wrong > 0)
        state.SkipWithError("the editor did not show the letter");
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_ms"] = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
    state.counters["rounds"] = double(times.size());
    state.counters["boxes"] = double(boxes.size());
    view.reset();
    org.reset();
    if (!factoryBefore)
        CZTEditorFactory::Uninstall();
}
BENCHMARK(BM_TypeLetterToEditor)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
