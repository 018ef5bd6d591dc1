// The document base's open and in-place save of a current chart file made from a generated
// organisation (COrgGenerator) of 10,000 or 100,000 boxes.
// - Open: the document base opens, locks and keeps the file and reads it through its archive
//   and the engine's byte-source adapter; the peer is the engine's XOpenProjectFile of the same
//   file. Target: within 1.1x of the peer (the counter "document/engine").
// - In-place save: the document base serialises the project into a new file beside the chart,
//   flushes it to disk, locks it and renames it over the chart; the peer is the engine's
//   XSaveProject into memory plus one plain write of those bytes to a file. Target: within
//   1.3x of the peer (the counter "document/(memory+write)").
// Both sides are timed in the same iterations, alternately; the ratio is of their sums.

#include "../Support/GuiBenchmarkMain.h"
#include "../Support/MemorySinks.h"
#include "Sharvel/tests/DocTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace kvx;
using namespace kvx::test;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// The application, a folder and a chart file of `boxes` boxes saved by a document, made once
/// per size.
struct SDocumentBenchFile
{
    explicit SDocumentBenchFile(int boxes)
    {
        CTestChartDocument writer(app);
        built = writer.Generate(boxes) && writer.OnSaveDocument(path.c_str());
    }
    CDocTestApp app;
    QTemporaryDir folder;
    std::wstring path = QDir(folder.path()).filePath(QStringLiteral("org.ztx")).toStdWString();
    bool built = false;
};

std::unique_ptr<SDocumentBenchFile> documentBenchFile;

SDocumentBenchFile *fileOfSize(benchmark::State &state, int boxes)
{
    static int made = 0;
    if (made != boxes) {
        documentBenchFile.reset();
        documentBenchFile = std::make_unique<SDocumentBenchFile>(boxes);
        made = boxes;
    }
    if (!documentBenchFile->built) {
        state.SkipWithError("the chart file was not made");
        return nullptr;
    }
    return documentBenchFile.get();
}

void BM_OpenThroughDocument(benchmark::State &state)
{
    SDocumentBenchFile *file = fileOfSize(state, int(state.range(0)));
    if (!file)
        return;
    double document = 0, engine = 0;
    for (auto _ : state) {
        auto opened = std::make_unique<CTestChartDocument>(file->app);
        auto start = Clock::now();
        const bool read = opened->OnOpenDocument(file->path.c_str());
        const double ours = secondsSince(start);
        opened.reset();

        XProject *project = nullptr;
        start = Clock::now();
        const int result = XOpenProjectFile(&project, &file->app, file->path.c_str(), 0, -1);
        const double theirs = secondsSince(start);
        XPtr<CProject> held;
        held.Attach(project ? dynamic_cast<CProject *>(project->AsDataUnknown()) : nullptr);
        if (held)
            held->ClearHistory(true, true);
        held.Release();
        if (!read || result > 9 || result < 0) {
            state.SkipWithError("an open failed");
            return;
        }
        state.SetIterationTime(ours);
        document += ours;
        engine += theirs;
    }
    state.counters["engine ms"] = engine * 1e3 / double(state.iterations());
    state.counters["document/engine"] = document / engine;
}
BENCHMARK(BM_OpenThroughDocument)
    ->ArgName("boxes")
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_SaveInPlace(benchmark::State &state)
{
    SDocumentBenchFile *file = fileOfSize(state, int(state.range(0)));
    if (!file)
        return;
    CTestChartDocument document(file->app);
    if (!document.OnOpenDocument(file->path.c_str())) {
        state.SkipWithError("the chart did not open");
        return;
    }
    const QByteArray plain = QFile::encodeName(QDir(file->folder.path()).filePath("plain.ztx"));
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        document.SetModifiedFlag(true);
        auto start = Clock::now();
        const bool saved = document.OnSaveDocument(file->path.c_str());
        const double own = secondsSince(start);

        start = Clock::now();
        kvx::bench::KeepingSink sink;
        const int result =
            XSaveProject(document.Project(), &sink, false, ftCurrentChart, 0x2, L".ztx");
        const int fd = ::open(plain.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool written =
            fd >= 0 && ::write(fd, sink.bytes.constData(), std::size_t(sink.bytes.size())) ==
                           ssize_t(sink.bytes.size());
        if (fd >= 0)
            ::close(fd);
        const double peer = secondsSince(start);
        if (!saved || result != 0 || !written) {
            state.SkipWithError("a save failed");
            return;
        }
        state.SetIterationTime(own);
        ours += own;
        theirs += peer;
    }
    state.counters["peer ms"] = theirs * 1e3 / double(state.iterations());
    state.counters["document/(memory+write)"] = ours / theirs;
}
BENCHMARK(BM_SaveInPlace)
    ->ArgName("boxes")
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    const int code = kvx::bench::RunGuiBenchmarks<QApplication>(argc, argv);
    documentBenchFile.reset();
    return code;
}
