// The chart window's level commands over designed organisations (every box showing its
// fields) in a 1920 x 1080 view:
// BM_ShowLevels3: the view's level button 3 on a chart of 100,000 boxes: every box below the
// third level collapsed in one step and the chart laid out again (target under 3 s;
// `median_s`, `first_s`). Each round is taken back by the document's Undo outside the time.
// BM_SelectLevel20000: Select Levels with the second level ticked in its dialog (answered at
// once) on a chart whose second level holds 19,999 boxes: the boxes found and selected
// (target under 200 ms; `median_ms`, `first_ms`).

#include "../Support/ChartViewInput.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Prompter/Prompter.h"
#include "Sharvel/Dialogs/SelectLevelsDlg.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/tests/UndoStepsSupport.h"

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtWidgets/QListWidget>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace kvx;
using namespace kvx::test;
using Clock = std::chrono::steady_clock;

/// The select-levels dialog answered with level 2 alone ticked, as the user ticks it.
class CLevelTwoPrompter final : public zt::platform::IPrompter
{
public:
    CLevelTwoPrompter() { m_former = zt::platform::setPrompter(this); }
    ~CLevelTwoPrompter() override { zt::platform::setPrompter(m_former); }
    int Message(QWidget *, const QString &, const QString &, zt::platform::PromptButtons buttons,
                zt::platform::PromptIcon) override
    {
        return zt::platform::safeAnswer(buttons);
    }
    int RunModal(QDialog *dialog) override
    {
        auto *levels = dynamic_cast<CSelectLevelsDlg *>(dialog);
        if (!levels)
            return QDialog::Rejected;
        QEventLoop loop;
        QObject::connect(dialog, &QDialog::finished, &loop, &QEventLoop::quit);
        dialog->open();
        QTimer::singleShot(0, dialog, [levels] {
            for (int row = 0; row < levels->CheckList()->count(); ++row)
                levels->SetCheck(row, row == 1);
            levels->accept();
        });
        if (dialog->isVisible())
            loop.exec();
        return dialog->result();
    }

private:
    zt::platform::IPrompter *m_former = nullptr;
};

void BM_ShowLevels3(benchmark::State &state)
{
    static auto *input = new kvx::bench::CChartViewInput(100000);
    if (!input->Ready() || input->view->GetTessarin()->GetLevelCount() <= 3) {
        state.SkipWithError("the organisation was not built deeper than three levels");
        return;
    }
    CZentrelView &view = *input->view;
    std::vector<double> times;
    for (auto _ : state) {
        const std::size_t before = undoNames(input->org.Model().GetProject()).size();
        const auto start = Clock::now();
        view.ShowLevelsDownTo(3);
        QApplication::processEvents();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        state.PauseTiming();
        if (undoNames(input->org.Model().GetProject()).size() != before + 1)
            state.SkipWithError("showing three levels was not one step");
        input->org.Model().Undo();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["median_s"] = kvx::bench::medianOf(times);
    state.counters["first_s"] = times.empty() ? 0 : times.front();
}
BENCHMARK(BM_ShowLevels3)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_SelectLevel20000(benchmark::State &state)
{
    static auto *input = new kvx::bench::CChartViewInput(20000, 0, COrgGenerator::EShape::Flat);
    if (!input->Ready()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CZentrelView &view = *input->view;
    CLevelTwoPrompter prompter;
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        view.ClearSelection(true, true, true);
        QApplication::processEvents();
        state.ResumeTiming();
        const auto start = Clock::now();
        runViewCommand(view, nmCommand::kSelectLevels);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        state.PauseTiming();
        if (view.GetSelection()->GetCount() < 19999)
            state.SkipWithError("the second level was not selected");
        state.ResumeTiming();
    }
    state.counters["median_ms"] = kvx::bench::medianOf(times);
    state.counters["first_ms"] = times.empty() ? 0 : times.front();
}
BENCHMARK(BM_SelectLevel20000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace
