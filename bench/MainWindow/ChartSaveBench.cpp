// A generated organisation of 10,000 or 100,000 boxes whose boxes show their fields (the
// generator's designed form), opened as the program opens it and saved as the user's Save
// does: the chart document's save (DoSave over its own file: the step the save runs in, the
// document base's new file beside the chart, flushed, the old one replaced, the file kept
// locked). Beside it, the engine's XSaveProjectFile of the same project to another file, which
// is what the document adds to. Target: the document's save under 1.5 times the engine's.

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/tests/DocumentTestHost.h"
#include "BenchChart.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

kvx::test::CChartFrameTestHost &saveHost()
{
    static kvx::test::CChartFrameTestHost host;
    return host;
}

QTemporaryDir &saveFolder()
{
    static QTemporaryDir folder;
    return folder;
}

/// The chart file of `boxes` boxes, written once per size by the test charts' writer; empty
/// when it could not be made.
QString savedChartFile(int boxes)
{
    static std::map<int, QString> made;
    if (auto at = made.find(boxes); at != made.end())
        return at->second;
    const QString path =
        saveFolder().filePath(QStringLiteral("saved-organisation-%1.ztx").arg(boxes));
    made[boxes] = test::writeTestChart(path, bench::benchChart(boxes)).Written() ? path : QString();
    return made[boxes];
}

/// The chart document of `boxes` boxes opened as the program opens it, showing its file as the
/// program's open gives it; closed when it goes (inside the benchmark, while the application
/// and the host are there).
class COpenedChart
{
public:
    explicit COpenedChart(int boxes)
    {
        const QString path = savedChartFile(boxes);
        if (path.isEmpty())
            return;
        m_document = std::make_unique<CZentrelDoc>(&saveHost());
        if (!m_document->OnOpenDocument(path.toStdWString().c_str())) {
            m_document.reset();
            return;
        }
        m_document->SetPathName(path);
        m_document->SetTitle(QFileInfo(path).fileName());
    }
    ~COpenedChart()
    {
        if (m_document)
            m_document->OnCloseDocument();
    }
    CZentrelDoc *Document() const
    {
        return m_document && m_document->GetProject() ? m_document.get() : nullptr;
    }

private:
    std::unique_ptr<CZentrelDoc> m_document;
};

void BM_DocumentSaveToItsFile(benchmark::State &state)
{
    COpenedChart opened(int(state.range(0)));
    CZentrelDoc *document = opened.Document();
    if (!document) {
        state.SkipWithError("the chart did not open");
        return;
    }
    const std::wstring path = document->GetPathName().toStdWString();
    double firstSeconds = -1;
    for (auto _ : state) {
        const auto start = Clock::now();
        const bool saved = document->DoSave(path.c_str(), true);
        const auto end = Clock::now();
        if (!saved || document->IsModified()) {
            state.SkipWithError("the document did not save");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (firstSeconds < 0)
            firstSeconds = std::chrono::duration<double>(end - start).count();
    }
    state.counters["first_ms"] = firstSeconds * 1000;
    state.counters["file_MB"] =
        double(QFileInfo(QString::fromStdWString(path)).size()) / (1024.0 * 1024.0);
}

void BM_EngineSaveOfTheSameProject(benchmark::State &state)
{
    COpenedChart opened(int(state.range(0)));
    CZentrelDoc *document = opened.Document();
    auto *project = document ? dynamic_cast<XChProject *>(document->GetProject()) : nullptr;
    if (!project) {
        state.SkipWithError("the chart did not open");
        return;
    }
    const std::wstring path =
        saveFolder()
            .filePath(QStringLiteral("engine-%1.ztx").arg(state.range(0)))
            .toStdWString();
    for (auto _ : state) {
        const auto start = Clock::now();
        const int result = XSaveProjectFile(project, path.c_str(), ftCurrentChart, false);
        const auto end = Clock::now();
        if (result != 0) {
            state.SkipWithError("the engine did not save");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

} // namespace

BENCHMARK(BM_DocumentSaveToItsFile)
    ->ArgName("boxes")
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_EngineSaveOfTheSameProject)
    ->ArgName("boxes")
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
