// One change of a generated organisation of 10,000 boxes (the box size of every box, one
// command of the chart model) as the chart document passes it on: to its chart model (and its
// shared charts), to the four open main chart views of two child frames (a frame builds the
// page of each chart as its tabs are made, so two frames of a two-chart organisation hold
// four) and to those frames. The time is that of the document's notification alone, between
// an observer the application tells just before the document and one it tells just after;
// the views are not shown, so no repaint is counted. Target: under 20 ms.

#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Panovex/ChartView/XObjList.h"
#include "Sharvel/App/ZentrelBaseApp.h"
#include "ZentrelClient/Document/DocumentHost.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/tests/DocumentTestHost.h"
#include "ZentrelClient/Model/ZTTransaction.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kvx;
using kvx::test::COrgGenerator;
using Clock = std::chrono::steady_clock;

using CNoticeBenchHost = kvx::test::CChartFrameTestHost;

/// Notes the time the application tells it of a change.
class CTimeMark final : public INotifyElement
{
public:
    CTimeMark(XChartApp *app, bool atHead) { Attach(app, atHead); }
    ~CTimeMark() override { Detach(); }
    void OnItemsChanged(XUpdator *) override { heard = Clock::now(); }
    Clock::time_point heard;
};

struct SNoticeBench
{
    explicit SNoticeBench(int boxes)
    {
        document = std::make_unique<CZentrelDoc>(&host);
        // Told before the document (which stands at the head) and after it.
        before = std::make_unique<CTimeMark>(&host, true);
        after = std::make_unique<CTimeMark>(&host, false);
        XPtr<CProject> made = CProject::MakeProject(&host);
        made->Attach();
        project = made.Get();
        generator = std::make_unique<COrgGenerator>(*made, boxes);
        built = generator->Build() == COrgGenerator::EBuild::Built;
        project->ClearHistory(true, true);
        document->GetModel().SetProject(made.Detach());
        // Two frames, each with the pages of both charts built.
        for (int made = 0; made < 2; ++made) {
            auto frame = std::make_unique<CChildFrame>(document.get());
            frame->SetChartModel(&document->GetModel());
            document->AddFrame(frame.get());
            document->RebuildFrameTabs(frame.get());
            frame->TabWnd()->ActivateTab(1);
            frame->TabWnd()->ActivateTab(0);
            frames.push_back(std::move(frame));
        }
        for (CPosition *box : generator->Boxes())
            targets.AddTail(static_cast<XObj *>(static_cast<XChPosition *>(box)));
    }
    ~SNoticeBench()
    {
        for (auto &frame : frames)
            document->RemoveFrame(frame.get());
        frames.clear();
        generator.reset();
        project->ClearHistory(true, true);
        document->OnCloseDocument();
    }

    CNoticeBenchHost host;
    std::unique_ptr<CZentrelDoc> document;
    std::unique_ptr<CTimeMark> before;
    std::unique_ptr<CTimeMark> after;
    CProject *project = nullptr;
    std::unique_ptr<COrgGenerator> generator;
    bool built = false;
    std::vector<std::unique_ptr<CChildFrame>> frames;
    nmZTUI::View::CXObjList targets;
};

void BM_DocumentNoticeToFourViews(benchmark::State &state)
{
    const int boxes = int(state.range(0));
    SNoticeBench bench(boxes);
    if (!bench.built) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    int views = 0;
    for (auto &frame : bench.frames) {
        for (int page = 0; page < frame->TabWnd()->GetPageCount(); ++page)
            views += frame->TabWnd()->PageView(page) ? 1 : 0;
    }
    if (views != 4) {
        const std::string shown = "the frames show " + std::to_string(views) + " views, not four";
        state.SkipWithError(shown.c_str());
        return;
    }
    int round = 0;
    for (auto _ : state) {
        XPropAuto<CPosLayoutProp> size(CPosLayout::mBoxSize);
        size.m_boxSize = CDSize(0.5 + 0.01 * (++round % 50), 0.3);
        CZTTransaction step(&bench.document->GetModel(), QStringLiteral("Box size"));
        const int ran = bench.document->GetModel().ExecuteCommand(
            CZTCommand(static_cast<XObj *>(&size), &bench.targets, nullptr, 2));
        const int closed = step.End();
        if (ran != 0 || closed != 0 || bench.after->heard < bench.before->heard) {
            state.SkipWithError("the step did not go through or was not announced");
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(bench.after->heard - bench.before->heard).count());
    }
}
BENCHMARK(BM_DocumentNoticeToFourViews)
    ->ArgName("boxes")
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace
