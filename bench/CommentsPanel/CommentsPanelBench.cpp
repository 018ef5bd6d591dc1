// The comments panel on a designed organisation of 100,000 boxes with a comment on every 50th
// box (2,000 comments, each bound to its box): the panel's first fill of the chart's list
// (every drawing walked, the comments' rows written and their rich text measured), and the
// list again after one comment's text changed in a step of the document's chart model (the
// panel hears the step and lists again). The first round is printed beside the median.
// Targets: each under 1 s. And with the chart's comments hidden, a comment's balloon prepared
// for the rest of the mouse on its box's comment mark in a chart view of that organisation
// (its text, size, margin and offset read, the balloon's window shaped and painted): under
// 5 ms.

#include "../Support/GuiBenchmarkMain.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Comments/CommentControlNew.h"
#include "Panovex/Comments/CommentPanel.h"
#include "Panovex/ChartView/CommentTooltip.h"
#include "Panovex/ChartView/ZTExtView.h"
#include "Panovex/ChartView/ZTTooltipManager.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/Chart/Tessarin.h"
#include "TessarinEdit/View/ZTViewScroll.h"
#include "../Support/Rounds.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/RichText/RichHelper.h"
#include "ZentrelClient/tests/ModelTestSupport.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace kvx;
using namespace kvx::test;
using Clock = std::chrono::steady_clock;

constexpr int kBoxes = 100000;
constexpr int kCommentEvery = 50;

/// The organisation with its comments, and the panel listing nothing yet.
struct CCommentedOrg
{
    CModelTestApp app;
    COrgModel org{app, kBoxes, COrgGenerator::EShape::Organisation,
                  COrgGenerator::EDesign::Default};
    std::vector<CDrawing *> comments;
    CChart *chart = nullptr;

    bool Build()
    {
        if (!org.built || org.generator->Charts().empty())
            return false;
        chart = dynamic_cast<CChart *>(org.generator->Charts().front());
        if (!chart)
            return false;
        const std::vector<CPosition *> &boxes = org.generator->Boxes();
        CDoingScope step(org.project);
        for (std::size_t at = 0; at < boxes.size(); at += kCommentEvery) {
            XPtr<CDrawing> made;
            CChart::NewDrawing request;
            request.out = &made;
            request.binding = static_cast<XChPosition *>(boxes[at]);
            if (chart->AddDrawing(request) < 0 || !made)
                return false;
            const std::int16_t type = CDrawing::typeComment;
            made->SetFieldValue(CDrawing::tagType, &type, 0);
            made->SetRect(CDRect(0, 0, 1.6, 1.3));
            CTextStyle style(0);
            made->GetTextStyle(style);
            QString rtf = QStringLiteral("Review of box %1 before the March budget").arg(at);
            CRichHelper::ConvertTextToRTF(rtf, style);
            XVariant value;
            value.SetText(rtf);
            made->SetValue(value);
            comments.push_back(made.Get());
        }
        return true;
    }
    XChart *Chart() const { return dynamic_cast<XChart *>(static_cast<XDataUnknown *>(chart)); }
};

void report(benchmark::State &state, const std::vector<double> &rounds, const char *name)
{
    std::vector<double> sorted = rounds;
    std::sort(sorted.begin(), sorted.end());
    state.counters[std::string(name) + "_first_s"] = rounds.empty() ? 0.0 : rounds.front();
    state.counters[std::string(name) + "_s"] = sorted.empty() ? 0.0 : sorted[sorted.size() / 2];
}

void BM_CommentsPanelFirstFill(benchmark::State &state)
{
    CCommentedOrg shown;
    if (!shown.Build()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    std::vector<double> rounds;
    for (auto _ : state) {
        CCommentPanel panel(nullptr);
        panel.doCreate(&shown.app, nullptr);
        panel.resize(900, 300);
        const auto start = Clock::now();
        panel.Grid()->SetChart(shown.org.project, shown.Chart());
        panel.Grid()->RefreshComments();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (panel.Grid()->GetRowCount() != long(shown.comments.size())) {
            state.SkipWithError("the panel did not list every comment");
            return;
        }
        rounds.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["comments"] = double(shown.comments.size());
    report(state, rounds, "fill");
}

void BM_CommentsPanelAfterOneCommentChanged(benchmark::State &state)
{
    CCommentedOrg shown;
    if (!shown.Build()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CCommentPanel panel(nullptr);
    panel.doCreate(&shown.app, nullptr);
    panel.resize(900, 300);
    panel.Grid()->SetChart(shown.org.project, shown.Chart());
    panel.Grid()->RefreshComments();
    std::vector<double> rounds;
    int round = 0;
    XObj *changed = shown.comments[shown.comments.size() / 2];
    for (auto _ : state) {
        XVariant value;
        value.SetText(QStringLiteral("Changed %1").arg(++round));
        const auto start = Clock::now();
        const bool done = shown.org.Model().ChangeContents(value, changed, 0, nullptr);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        QString text;
        const long row = panel.Grid()->RowOfDrawing(changed);
        panel.Grid()->GetInnerText(CCommentControlNew::colComment, row, text);
        if (!done || !text.contains(QStringLiteral("Changed %1").arg(round))) {
            state.SkipWithError("the panel did not follow the change");
            return;
        }
        rounds.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    report(state, rounds, "refresh");
}

void BM_CommentTooltipPrepared(benchmark::State &state)
{
    CCommentedOrg shown;
    if (!shown.Build()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    {
        // Show Comments off: a comment is seen only as its balloon.
        CDoingScope step(shown.org.project);
        XPropAuto<CProjectStyleProp> style(CProjectStyle::mShowComments);
        style.m_showComments = 0;
        shown.org.project->SetProp(&style);
    }
    XPtr<XChSubChart> subChart;
    if (!shown.Chart() || !shown.Chart()->GetChartSubChart(&subChart)) {
        state.SkipWithError("no sub-chart");
        return;
    }
    CZTExtView view;
    view.resize(1200, 800);
    view.SetFitOnNavigate(false);
    view.show();
    view.OnInitialUpdate();
    view.Init(subChart.Get());
    CTessarin *chart = view.GetTessarin();
    CDrawing *comment = shown.comments[shown.comments.size() / 2];
    CDataUnknown *anchor = comment->Anchor();
    auto *position = anchor ? dynamic_cast<XChPosition *>(anchor) : nullptr;
    CZTBox *box = chart && position ? dynamic_cast<CZTBox *>(chart->Finder().Find(position, true))
                                    : nullptr;
    if (!box) {
        state.SkipWithError("the commented box is not drawn");
        return;
    }
    view.Scrolling().ScrollToBox(box, true, false);
    QCoreApplication::processEvents();
    CZTTooltipManager *manager = view.GetTooltipManager();
    std::vector<double> rounds;
    int prepared = 0;
    for (auto _ : state) {
        manager->HideTooltip();
        const auto start = Clock::now();
        const bool opened = view.ActivateCommentTooltip(box);
        if (opened && manager->Window())
            manager->Window()->repaint();
        rounds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        prepared += opened && manager->CommentTooltip() &&
                            !manager->CommentTooltip()->Size().isEmpty()
                        ? 1
                        : 0;
    }
    manager->HideTooltip();
    if (prepared != int(rounds.size())) {
        state.SkipWithError("a balloon was not prepared");
        return;
    }
    kvx::bench::putRounds(state, rounds);
    state.counters["target_ms"] = 5;
}

} // namespace

BENCHMARK(BM_CommentTooltipPrepared)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_CommentsPanelFirstFill)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CommentsPanelAfterOneCommentChanged)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char **argv)
{
    return kvx::bench::RunGuiBenchmarks<QApplication>(argc, argv);
}
