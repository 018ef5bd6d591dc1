// A generated organisation of 10,000 or 100,000 boxes whose boxes show their fields (the
// generator's designed form) in a chart file written by the engine (benchChart, the test
// charts' writer),
// opened as the program opens it: the chart document reads it through its chart model, its
// child frame makes a tab per chart with a chart view on each and the insert tab, and the
// first tab's view is painted. Target: under 1.5 s at 100,000. Beside it, the engine's open of
// the same file alone (XOpenProjectFile), to show what the document and the tabs add.

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Sharvel/App/ZentrelBaseApp.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Document/DocumentHost.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"
#include "ZentrelClient/tests/DocumentTestHost.h"
#include "BenchChart.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

using CBenchHost = kvx::test::CChartFrameTestHost;

CBenchHost &benchHost()
{
    static CBenchHost host;
    return host;
}

using kvx::bench::benchChart;

/// The chart file of `boxes` boxes, written once per size; empty when it could not be made.
QString chartFile(int boxes)
{
    static QTemporaryDir folder;
    static std::map<int, QString> made;
    if (auto at = made.find(boxes); at != made.end())
        return at->second;
    const QString path = folder.filePath(QStringLiteral("organisation-%1.ztx").arg(boxes));
    made[boxes] = test::writeTestChart(path, benchChart(boxes)).Written() ? path : QString();
    return made[boxes];
}

void BM_OpenChartFileToFirstPaintedTab(benchmark::State &state)
{
    const QString path = chartFile(int(state.range(0)));
    if (path.isEmpty()) {
        state.SkipWithError("the chart file was not written");
        return;
    }
    const std::wstring wide = path.toStdWString();
    double openSeconds = 0;
    double tabsSeconds = 0;
    double paintSeconds = 0;
    double firstSeconds = -1;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto document = std::make_unique<CZentrelDoc>(&benchHost());
        if (!document->OnOpenDocument(wide.c_str())) {
            state.SkipWithError("the chart file did not open");
            return;
        }
        const auto opened = Clock::now();
        auto frame = std::make_unique<CChildFrame>(document.get());
        // The program's frames show main chart views on the document's model.
        frame->SetChartModel(&document->GetModel());
        document->AddFrame(frame.get());
        frame->resize(1280, 800);
        document->RebuildFrameTabs(frame.get());
        frame->ActivateCurrentTab();
        frame->show();
        const auto tabbed = Clock::now();
        QWidget *page = frame->TabWnd()->GetActiveViewHwnd();
        const QPixmap painted = page ? page->grab() : QPixmap();
        benchmark::DoNotOptimize(painted.isNull());
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (firstSeconds < 0)
            firstSeconds = std::chrono::duration<double>(end - start).count();
        openSeconds += std::chrono::duration<double>(opened - start).count();
        tabsSeconds += std::chrono::duration<double>(tabbed - opened).count();
        paintSeconds += std::chrono::duration<double>(end - tabbed).count();
        document->RemoveFrame(frame.get());
        frame.reset();
        document->OnCloseDocument();
        document.reset();
    }
    // Where the time went, in milliseconds an iteration: the document's open (the file's
    // check and the chart model's read), the tabs with the first one's layout, its painting.
    const double runs = double(state.iterations());
    // The process's first round (the font engine's first texts in it) beside the mean.
    state.counters["first_s"] = firstSeconds;
    state.counters["open_ms"] = openSeconds * 1000 / runs;
    state.counters["tabs_ms"] = tabsSeconds * 1000 / runs;
    state.counters["paint_ms"] = paintSeconds * 1000 / runs;
}

void BM_EngineOpenAlone(benchmark::State &state)
{
    const QString path = chartFile(int(state.range(0)));
    if (path.isEmpty()) {
        state.SkipWithError("the chart file was not written");
        return;
    }
    const std::wstring wide = path.toStdWString();
    for (auto _ : state) {
        const auto start = Clock::now();
        XProject *read = nullptr;
        const int result = XOpenProjectFile(&read, &benchHost(), wide.c_str(), ftProbe, -1);
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (result < 0 || result > 9 || !read) {
            state.SkipWithError("the engine did not open the chart file");
            return;
        }
        read->Release();
    }
}

} // namespace

BENCHMARK(BM_OpenChartFileToFirstPaintedTab)
    ->ArgName("boxes")
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_EngineOpenAlone)
    ->ArgName("boxes")
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
