// The select tool's clipboard commands on a designed organisation of 10,001 boxes that show
// their fields, in a 1920 x 1080 chart view, as the user's Copy and Delete run them.
// Copying: every box selected, Copy puts the scratch chart of the selection on the clipboard
// (made from the selection, marked, serialised, drawn as a picture, its boxes' text). Target:
// under 3 s. The first round is reported beside the warm median (copy_first_s).
// Deleting: every box below the top box selected and deleted in one step "Delete object(s)"
// (what goes with each box collected, the model's deletion); each round is undone untimed.
// Target: under 1 s.
// Pasting: every box below the top box copied, then pasted below the top box as the user's
// Paste runs it (the clipboard's chart read into a scratch chart, its boxes copied into the
// chart with their fields, formats and persons, one step "Paste"); each round is undone
// untimed. Target: under 5 s. The first round is reported beside the warm median.
// Asking: whether Paste and Cut can run now, as the menus and the ribbon ask at each refresh
// (Paste from the clipboard's offer the clipboard's changes renew), and the view's whole
// enabling of Paste (a box's contents or look, a chart, text or a picture: view_paste_ms);
// the mean of 1,000 asks each. Target: under 1 ms each.

#include "../ChartView/GeneratedChart.h"
#include "../Support/GuiBenchmarkMain.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Clipboard/ChartPaste.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/SelectEditCommands.h"
#include "ZentrelClient/Model/ZTEditChart.h"
#include "ZentrelClient/View/ZentrelView.h"
#include "ZentrelClient/tests/ModelTestSupport.h"

#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace kvx;
using namespace kvx::test;
using Clock = std::chrono::steady_clock;

constexpr int kBoxes = 10000;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// The organisation in a chart view of its own.
struct SChartWindow
{
    explicit SChartWindow(CModelTestApp &app)
        : org(app, kBoxes + 1, COrgGenerator::EShape::Organisation, COrgGenerator::EDesign::Default)
    {
        if (!org.built)
            return;
        view = std::make_unique<CZentrelView>(&org.Model());
        view->resize(1920, 1080);
        view->SetInitXSubChart(org.FirstSubChart().Get());
        view->OnInitialUpdate();
    }
    /// Selects the boxes of the organisation from `first` on; how many were selected.
    int Select(std::size_t first)
    {
        CZTElementList boxes;
        for (std::size_t at = first; at < org.generator->Boxes().size(); ++at) {
            CZTGroupBox *box = CControllerChart::FindBox(view.get(), org.generator->Boxes()[at]);
            if (box && !dynamic_cast<CZTMRBInnerBox *>(box))
                boxes.AddTail(box);
        }
        view->SelectElements(boxes, true);
        return boxes.GetCount();
    }
    bool Ready() const { return org.built && view && view->GetEditChart(); }
    /// The share of the shown chart's boxes that show a field.
    double TextShare() const
    {
        std::size_t shown = 0;
        CTessarin *chart = view ? view->GetTessarin() : nullptr;
        return chart ? bench::TextShare(*chart, shown) : 0.0;
    }

    COrgModel org;
    std::unique_ptr<CZentrelView> view;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void BM_CopyTenThousandBoxes(benchmark::State &state)
{
    CModelTestApp app;
    SChartWindow window(app);
    if (!window.Ready()) {
        state.SkipWithError("the organisation was not shown");
        return;
    }
    const double textShare = window.TextShare(); // of the chart as shown before the rounds
    const int selected = window.Select(0);
    std::vector<double> rounds;
    for (auto _ : state) {
        QGuiApplication::clipboard()->clear();
        const auto start = Clock::now();
        const auto copied = CSelectEditCommands(window.view.get(), &window.org.Model()).Copy(false);
        const double seconds = secondsSince(start);
        if (copied != CSelectEditCommands::ECopyResult::Chart) {
            state.SkipWithError("the boxes were not copied");
            return;
        }
        rounds.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["boxes"] = selected;
    state.counters["copy_first_s"] = rounds.empty() ? 0.0 : rounds.front();
    state.counters["copy_s"] = median(rounds);
    state.counters["text_share"] = textShare;
}
BENCHMARK(BM_CopyTenThousandBoxes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DeleteTenThousandBoxes(benchmark::State &state)
{
    CModelTestApp app;
    SChartWindow window(app);
    if (!window.Ready()) {
        state.SkipWithError("the organisation was not shown");
        return;
    }
    const double textShare = window.TextShare(); // of the chart as shown before the rounds
    std::vector<double> rounds;
    int selected = 0;
    for (auto _ : state) {
        state.PauseTiming();
        selected = window.Select(1);
        state.ResumeTiming();
        const auto start = Clock::now();
        const bool deleted =
            CSelectEditCommands(window.view.get(), &window.org.Model()).Delete(false, Qt::NoModifier);
        const double seconds = secondsSince(start);
        state.PauseTiming();
        if (!deleted || !window.org.Box(kBoxes)->IsDeleted() || !window.org.Model().Undo()) {
            state.SkipWithError("the boxes were not deleted or not brought back");
            return;
        }
        rounds.push_back(seconds);
        state.SetIterationTime(seconds);
        state.ResumeTiming();
    }
    state.counters["boxes"] = selected;
    state.counters["delete_first_s"] = rounds.empty() ? 0.0 : rounds.front();
    state.counters["delete_s"] = median(rounds);
    state.counters["text_share"] = textShare;
}
BENCHMARK(BM_DeleteTenThousandBoxes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PasteTenThousandBoxes(benchmark::State &state)
{
    CModelTestApp app;
    SChartWindow window(app);
    if (!window.Ready()) {
        state.SkipWithError("the organisation was not shown");
        return;
    }
    const double textShare = window.TextShare(); // of the chart as shown before the rounds
    const int copied = window.Select(1);
    if (CSelectEditCommands(window.view.get(), &window.org.Model()).Copy(false) !=
        CSelectEditCommands::ECopyResult::Chart) {
        state.SkipWithError("the boxes were not copied");
        return;
    }
    std::vector<double> rounds;
    for (auto _ : state) {
        state.PauseTiming();
        window.Select(0);
        CZTElementList top;
        top.AddTail(CControllerChart::FindBox(window.view.get(), window.org.Box(0)));
        window.view->SelectElements(top, true);
        const long before = window.org.UndoCount();
        state.ResumeTiming();
        const auto start = Clock::now();
        const auto pasted = CChartPaste(window.view.get(), &window.org.Model()).Paste();
        const double seconds = secondsSince(start);
        state.PauseTiming();
        if (pasted != CChartPaste::EResult::Copied || window.org.UndoCount() != before + 1 ||
            !window.org.Model().Undo()) {
            state.SkipWithError("the boxes were not pasted or not taken back");
            return;
        }
        rounds.push_back(seconds);
        state.SetIterationTime(seconds);
        state.ResumeTiming();
    }
    state.counters["boxes"] = copied;
    state.counters["paste_first_s"] = rounds.empty() ? 0.0 : rounds.front();
    state.counters["paste_s"] = median(rounds);
    state.counters["text_share"] = textShare;
}
BENCHMARK(BM_PasteTenThousandBoxes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CanPasteAndCanCut(benchmark::State &state)
{
    CModelTestApp app;
    SChartWindow window(app);
    if (!window.Ready()) {
        state.SkipWithError("the organisation was not shown");
        return;
    }
    const double textShare = window.TextShare(); // of the chart as shown before the rounds
    const int selected = window.Select(1);
    if (CSelectEditCommands(window.view.get(), &window.org.Model()).Copy(false) !=
        CSelectEditCommands::ECopyResult::Chart) {
        state.SkipWithError("the boxes were not copied");
        return;
    }
    constexpr int kAsks = 1000;
    std::vector<double> pasteRounds, cutRounds, viewRounds;
    for (auto _ : state) {
        bool answers = true;
        auto start = Clock::now();
        for (int ask = 0; ask < kAsks; ++ask)
            answers = CChartPaste(window.view.get(), &window.org.Model()).CanPaste() && answers;
        const double paste = secondsSince(start) / kAsks;
        start = Clock::now();
        for (int ask = 0; ask < kAsks; ++ask)
            answers = CSelectEditCommands(window.view.get(), &window.org.Model()).CanCut() &&
                      answers;
        const double cut = secondsSince(start) / kAsks;
        // The view's enabling of Paste as the menus and the ribbon ask it: a box's contents
        // or look, a chart, text or a picture.
        start = Clock::now();
        for (int ask = 0; ask < kAsks; ++ask) {
            nmZTUI::Commands::CCmdUIState paste(nmCommand::kEditPaste);
            answers = window.view->OnUpdateCommand(paste) && paste.m_bEnabled && answers;
        }
        viewRounds.push_back(secondsSince(start) / kAsks);
        if (!answers) {
            state.SkipWithError("Paste or Cut could not run");
            return;
        }
        pasteRounds.push_back(paste);
        cutRounds.push_back(cut);
        state.SetIterationTime(paste + cut);
    }
    state.counters["boxes"] = selected;
    state.counters["can_paste_ms"] = median(pasteRounds) * 1000.0;
    state.counters["can_cut_ms"] = median(cutRounds) * 1000.0;
    state.counters["view_paste_ms"] = median(viewRounds) * 1000.0;
    state.counters["can_paste_first_ms"] = pasteRounds.empty() ? 0.0 : pasteRounds.front() * 1000.0;
    state.counters["text_share"] = textShare;
}
BENCHMARK(BM_CanPasteAndCanCut)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return kvx::bench::RunGuiBenchmarks<QApplication>(argc, argv);
}
