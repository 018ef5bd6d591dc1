// The program's main window made as at start-up: its ribbon from the shipped documents
// (share/zentrel/en/953.xml and 957.xml), the quick access and right-hand buttons, the
// command pictures and the Insert toolbar. Target: under 150 ms. Then one idle update of every
// command of the window (the ribbon's, the bars' and the keys') while the active chart view
// of a generated organisation of 10,000 boxes has every box selected. Target: under 10 ms.
// Both print their first round beside the warm median.

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Sharvel/App/ZentrelBaseApp.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Document/DocumentHost.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QMdiArea>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

class CRibbonBenchHost final : public CZentrelBaseApp, public IDocumentHost
{
public:
    CChartAppImpl *HostServices() override { return this; }
    XProject *GetPendingProject() const override { return nullptr; }
    int GetNewChartMode() const override { return 1; }
    const CParamParser *GetRunningCommandLine() const override { return nullptr; }
    QMainWindow *HostMainWindow() const override { return nullptr; }
    void BringHostToFront() override {}
    void AddToRecentFileList(const QString &) override {}
    void SetExitCode(unsigned) override {}
    void OnDocumentsChanged() override {}
};

CRibbonBenchHost &ribbonBenchHost()
{
    static CRibbonBenchHost host;
    return host;
}

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// The first round and the median of the rounds after it, in milliseconds, as counters (the
/// report compares the median with `targetSeconds`; a figure over it is still printed).
void reportRounds(benchmark::State &state, std::vector<double> rounds, double targetSeconds)
{
    if (rounds.empty())
        return;
    state.counters["first_ms"] = rounds.front() * 1000.0;
    std::vector<double> warm(rounds.begin() + (rounds.size() > 1 ? 1 : 0), rounds.end());
    std::sort(warm.begin(), warm.end());
    const double median = warm[warm.size() / 2];
    state.counters["warm_median_ms"] = median * 1000.0;
    state.counters["over_target"] = median > targetSeconds ? 1.0 : 0.0;
}

void BM_MainWindowRibbonAndToolbarAtStart(benchmark::State &state)
{
    std::vector<double> rounds;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto frame = std::make_unique<CMainFrame>(&ribbonBenchHost(), nullptr);
        const int created = frame->OnCreate();
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        rounds.push_back(seconds);
        if (created != 0 || !frame->RibbonHolder() || !frame->RibbonHolder()->RibbonWindow()) {
            state.SkipWithError("the window has no ribbon (are the documents installed?)");
            return;
        }
        state.PauseTiming();
        frame.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    reportRounds(state, rounds, 0.150);
}
BENCHMARK(BM_MainWindowRibbonAndToolbarAtStart)->UseManualTime()->Unit(benchmark::kMillisecond);

/// A chart file of `boxes` boxes that show their fields; empty when it could not be written.
QString designedChart(const QTemporaryDir &folder, int boxes)
{
    const QString path = folder.filePath(QStringLiteral("organisation.ztx"));
    XPtr<CProject> project = CProject::MakeProject(&ribbonBenchHost());
    project->Attach();
    bool written = false;
    {
        test::COrgGenerator generator(*project, boxes);
        generator.SetDesign(test::COrgGenerator::EDesign::Default);
        written = generator.Build() == test::COrgGenerator::EBuild::Built &&
                  XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                   path.toStdWString().c_str(), ftCurrentChart, false) == 0;
    }
    project->ClearHistory(true, true);
    project->Detach();
    return written ? path : QString();
}

void BM_IdleCommandUpdateWithEveryBoxSelected(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = designedChart(folder, int(state.range(0)));
    if (path.isEmpty()) {
        state.SkipWithError("the chart file was not written");
        return;
    }
    auto main = std::make_unique<CMainFrame>(&ribbonBenchHost(), nullptr);
    main->OnCreate();
    main->resize(1280, 800);
    auto document = std::make_unique<CZentrelDoc>(&ribbonBenchHost());
    if (!document->OnOpenDocument(path.toStdWString().c_str())) {
        state.SkipWithError("the chart file did not open");
        return;
    }
    auto *frame = new CChildFrame(document.get());
    frame->SetChartModel(&document->GetModel());
    frame->SetDocumentCommands(&document->Commands());
    document->AddFrame(frame);
    document->RebuildFrameTabs(frame);
    main->MdiArea()->addSubWindow(frame);
    main->show();
    frame->showMaximized();
    main->MdiArea()->setActiveSubWindow(frame);
    frame->ActivateCurrentTab();
    QCoreApplication::processEvents();
    auto *view = dynamic_cast<CZTView *>(frame->TabWnd()->GetActiveViewHwnd());
    if (!view || !view->GetTessarin()) {
        state.SkipWithError("no chart view");
        return;
    }
    CZTBoxList boxes;
    view->GetTessarin()->GetBoxList(&boxes, 0);
    double selected = 0;
    for (CZTBox *box : boxes) {
        view->GetSelection()->AddElement(box);
        ++selected;
    }
    state.counters["selected"] = selected;
    std::vector<double> rounds;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        main->Commands().UpdateAll();
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        rounds.push_back(seconds);
    }
    reportRounds(state, rounds, 0.010);
    document->RemoveFrame(frame);
    delete frame;
    document->OnCloseDocument();
    document.reset();
    main.reset();
}
BENCHMARK(BM_IdleCommandUpdateWithEveryBoxSelected)
    ->ArgName("boxes")
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
