// The chart preview of the file dialogs over a generated organisation of 100,000 boxes saved
// by the engine.
// BM_StopOldRead: a chart without a stored preview is being read (opened, then its preview
// made) when the user selects another file; the time from that LoadFile to the end of the old
// worker's read, at moments spread over the whole read (target: median under 100 ms; the worst
// is printed with the step of the read it fell in). The old read has ended when the new one
// starts: nothing of the old read runs after that but the letting go of the chart it opened
// (a chart of 100,000 boxes takes about half a second to take apart), which the old worker
// does off the waiting path; the time until that too has finished is printed beside
// ("let go"), and is not the target's. The benchmark's thread naps between its looks at the
// worker, as the dialog's event loop sleeps while the worker reads.
// BM_StoredPreviewShown: from the selection of a chart with a stored preview (the largest of
// 10,000, 3,000, 1,000 and 300 boxes that stores one: a chart of 100,000 stores none, its
// picture being too large) to the picture shown (target under 50 ms). The benchmark's thread
// waits for the read's end between events, as the dialog's event loop does: a loop that polls
// would take most of a core it shares with the worker.

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectInfoEntries.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "OrgGenerator.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/FileDialogs/ChartPreview.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace kvx;

class CBenchApp final : public CChartAppImpl
{
public:
    IPrintDataHolder *getIPrintDataHolder() override { return nullptr; }
    int GetPreview(void *buffer, long &length, int &width, int &height,
                   XObj *subject) const override
    {
        return drawPreviews.load()
                   ? CChartAppImpl::GetPreview(buffer, length, width, height, subject)
                   : 0;
    }
    std::atomic<bool> drawPreviews{true};
};

/// The application of the whole run; it outlives the event loop's objects on purpose.
CBenchApp &benchApp()
{
    static auto *app = new CBenchApp;
    return *app;
}

QTemporaryDir &benchFolder()
{
    static QTemporaryDir folder;
    return folder;
}

/// A generated organisation of `boxes` saved at `name`, with or without a stored preview.
QString benchChart(const QString &name, int boxes, bool withPreview)
{
    const QString path = QDir(benchFolder().path()).filePath(name);
    if (QFileInfo::exists(path))
        return path;
    CBenchApp &app = benchApp();
    app.drawPreviews = withPreview;
    XPtr<CProject> project = CProject::MakeProject(&app);
    test::COrgGenerator generator(*project, boxes);
    generator.SetWithPersons(true);
    const bool built = generator.Build() == test::COrgGenerator::EBuild::Built;
    const int saved = built ? XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                               path.toStdWString().c_str(), ftCurrentChart, false)
                            : -1;
    project->ClearHistory(true, true);
    app.drawPreviews = true;
    return saved == 0 ? path : QString();
}

/// Runs this thread's events until `done` holds (false after `ms`); with `napUs` the thread
/// naps that long between looks.
bool pumpUntil(const std::function<bool()> &done, int ms, unsigned long napUs = 0)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        if (napUs == 0) {
            QApplication::processEvents(QEventLoop::AllEvents, 1);
            continue;
        }
        QApplication::processEvents(QEventLoop::AllEvents);
        QThread::usleep(napUs);
    }
    return true;
}

/// Like pumpUntil, for a condition another thread makes true without an event of this one:
/// between looks the thread naps a tenth of a millisecond, as the dialog's event loop sleeps
/// while the worker reads (a loop that only polls takes half of a core it shares with the
/// worker, which would time the worker at half its speed).
bool napUntil(const std::function<bool()> &done, int ms)
{
    return pumpUntil(done, ms, 100);
}

/// Like pumpUntil, for a condition that an event of this thread makes true: between events the
/// thread sleeps, as the dialog's event loop does, and leaves the core to the preview's worker
/// (a loop that only polls takes half of a core it shares with the worker, or more).
bool waitUntil(const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

/// The steps of an uncancelled read of `path`, as the preview's worker takes them: their
/// ends in milliseconds from the start.
std::vector<std::pair<const char *, double>> readSteps(const QString &path)
{
    std::vector<std::pair<const char *, double>> steps;
    QElapsedTimer timer;
    timer.start();
    const std::wstring file = path.toStdWString();
    CProjectFileInfo info;
    XGetProjectFileInfo(&info, file.c_str(), CProjectFileInfo::frPreview);
    steps.emplace_back("file information", timer.nsecsElapsed() / 1e6);
    XProject *opened = nullptr;
    XOpenProjectFile(&opened, &benchApp(), file.c_str(), -1, -1);
    steps.emplace_back("open", timer.nsecsElapsed() / 1e6);
    if (auto *own = opened ? dynamic_cast<CProject *>(opened->AsDataUnknown()) : nullptr) {
        CProjectFileInfo fresh;
        own->FileInfo().GetFileInfo(fresh,
                                    CProjectFileInfo::frPreview | CProjectFileInfo::frFreshPreview);
        steps.emplace_back("fresh preview", timer.nsecsElapsed() / 1e6);
        own->ClearHistory(true, true);
    }
    if (opened)
        opened->Release();
    steps.emplace_back("release", timer.nsecsElapsed() / 1e6);
    return steps;
}

void BM_StopOldRead(benchmark::State &state)
{
    const QString big = benchChart(QStringLiteral("bare.ztx"), 100000, false);
    const QString small = benchChart(QStringLiteral("small.ztx"), 20, true);
    if (big.isEmpty() || small.isEmpty()) {
        state.SkipWithError("the charts were not saved");
        return;
    }
    const auto steps = readSteps(big);
    const double whole = steps.back().second;
    constexpr int moments = 12;
    std::vector<double> stops;
    std::vector<double> letGoes;
    double worst = 0;
    const char *worstStep = "";
    for (auto _ : state) {
        stops.clear();
        for (int k = 0; k < moments; ++k) {
            const double at = whole * (k + 0.5) / moments;
            CChartPreview preview(&benchApp());
            preview.LoadFile(big);
            if (!pumpUntil([&] { return preview.IsLoading(); }, 5000)) {
                state.SkipWithError("the first read did not start");
                return;
            }
            QElapsedTimer sinceStart;
            sinceStart.start();
            napUntil([&] { return sinceStart.nsecsElapsed() / 1e6 >= at; }, 60000);
            QElapsedTimer timer;
            timer.start();
            preview.LoadFile(small);
            if (!napUntil([&] { return preview.WorkerStarts().size() == 2; }, 60000)) {
                state.SkipWithError("the old read did not end");
                return;
            }
            const double took = timer.nsecsElapsed() / 1e6;
            stops.push_back(took);
            if (!napUntil([&] { return !preview.IsLettingGo(); }, 60000)) {
                state.SkipWithError("the old worker did not let go of its chart");
                return;
            }
            const double letGo = timer.nsecsElapsed() / 1e6;
            letGoes.push_back(letGo);
            const char *stepAt = "";
            for (const auto &[name, end] : steps)
                if (at <= end) {
                    stepAt = name;
                    break;
                }
            std::printf("  at %.0f ms (%s): stopped in %.1f ms, let go in %.1f ms\n", at, stepAt,
                        took, letGo);
            if (took > worst) {
                worst = took;
                worstStep = "";
                for (const auto &[name, end] : steps)
                    if (at <= end) {
                        worstStep = name;
                        break;
                    }
            }
            pumpUntil([&] { return !preview.IsLoading(); }, 60000);
        }
    }
    std::sort(stops.begin(), stops.end());
    std::sort(letGoes.begin(), letGoes.end());
    const double median = stops[stops.size() / 2];
    const double medianLetGo = letGoes[letGoes.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["median_let_go_ms"] = medianLetGo;
    state.counters["worst_ms"] = worst;
    state.counters["read_ms"] = whole;
    std::printf("BM_StopOldRead: whole read %.0f ms; median stop %.1f ms; worst %.1f ms in step "
                "\"%s\"; median let go %.1f ms, worst %.1f ms\n",
                whole, median, worst, worstStep, medianLetGo, letGoes.back());
    for (const auto &[name, end] : steps)
        std::printf("  step \"%s\" ends at %.0f ms\n", name, end);
}
BENCHMARK(BM_StopOldRead)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StoredPreviewShown(benchmark::State &state)
{
    // A chart of 100,000 boxes is too large for the stored preview's picture: the largest
    // generated chart of these sizes that stores one.
    QString first;
    int firstBoxes = 0;
    for (int boxes : {10000, 3000, 1000, 300}) {
        first = benchChart(QStringLiteral("stored-%1.ztx").arg(boxes), boxes, true);
        CProjectFileInfo info;
        if (!first.isEmpty() &&
            XGetProjectFileInfo(&info, first.toStdWString().c_str(), CProjectFileInfo::frPreview) ==
                0 &&
            !info.preview.IsEmpty()) {
            firstBoxes = boxes;
            break;
        }
    }
    state.counters["boxes"] = firstBoxes;
    const QString second = benchChart(QStringLiteral("stored-b.ztx"), 20, true);
    if (first.isEmpty() || second.isEmpty()) {
        state.SkipWithError("the charts were not saved");
        return;
    }
    for (const QString &path : {first, second}) {
        CProjectFileInfo info;
        if (XGetProjectFileInfo(&info, path.toStdWString().c_str(), CProjectFileInfo::frPreview) !=
                0 ||
            info.preview.IsEmpty()) {
            std::printf("no stored preview in %s\n", qPrintable(path));
            state.SkipWithError("a chart stores no preview");
            return;
        }
    }
    CChartPreview preview(&benchApp());
    preview.resize(200, 200);
    bool toFirst = true;
    for (auto _ : state) {
        const int before = preview.ReadsEnded();
        preview.LoadFile(toFirst ? first : second);
        toFirst = !toFirst;
        if (!waitUntil([&] { return preview.ReadsEnded() > before && preview.HasContent(); },
                       10000)) {
            state.SkipWithError("the stored preview was not shown");
            return;
        }
    }
}
BENCHMARK(BM_StoredPreviewShown)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

// On the offscreen platform unless another is named.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
