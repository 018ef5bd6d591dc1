// A generated organisation of 10,000 or 100,000 boxes whose boxes show their fields (the
// generator's designed form: the new chart's design) (1,000,000 with ZT_BENCH_MILLION=1; run
// one size per process with --benchmark_filter, so that no size carries an earlier one's heap)
// saved as a current chart file (code 29) through the
// engine's save entry into memory: the file information, the placeholder body and the embedded
// copy (the viewer file of the project, compressed in place, written in chunks from its
// stream). The peer: zlib deflating the embedded copy's bytes as they are before compression;
// the ratio is printed. Memory: the peak resident growth during the save (the kernel's
// high-water mark, reset before it), beside the size of the uncompressed copy.
// Targets: the save within 2x the peer; the peak growth at most 2x the uncompressed copy.
// The same file opened again by the chart-file reader into a new project (target: under 1 s),
// beside zlib inflating the compressed copy and the cost of building the objects: the calls
// the object stream's decoding makes on the load storage, recorded once from the copy and
// played timed into a fresh project (no bytes to decode, nothing to expand). Second target:
// the open within 3x inflate plus that build (the ratio is printed). Memory: the resident
// growth of the open beside that of building the same organisation in memory, each measured
// in a fresh process of this program (GrowthProbe.h; target: at most 1.2x). The played calls
// must build what the open built (counted by COrgCensus), or the benchmark reports an error.
// The save and open rows print `boxes`, `text_share` (the share of boxes showing a field,
// counted on the chart laid out outside the timing), `first_ms` (the process's first round)
// and `median_ms` (of 3).
// BM_OpenLayOutAndPaint: the file opened, the chart of its first scenario laid out (its tree
// made with the first layout, every box measured) and its first frame painted into a
// 1920 x 1080 image at zoom 1 round the top box (target for 100,000 boxes: under 1.5 s;
// `total_ms`, with `open_ms`, `layout_ms` and `paint_ms`, medians of 3; `total_first_ms` and
// `layout_first_ms` the process's first round; `text_share` the share of boxes showing a field).

#include "../Support/GeneratedOrganisation.h"
#include "../Support/MemorySinks.h"
#include "../Support/Resident.h"
#include "GrowthProbe.h"
#include "OrgCensus.h"
#include "RecordedCalls.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Boundary/ReadFilter.h"
#include "Corvalin/Boundary/StreamReadBytes.h"
#include "Corvalin/Boundary/XSaveBytes.h"
#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ObjectStream/LoadStorage.h"
#include "Corvalin/ObjectStream/ViewerWriter.h"
#include "Smorvale/Compression/StreamCompression.h"
#include "Corvalin/Tracking/TrackScopes.h"
#include "Smorvale/Streams/MemoryStream.h"

#include "Corvalin/Project/Project.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/BoxContent/ZTBoxElement.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

/// The element type of a field (CZTBoxElement::GetType).
constexpr int fieldElementType = 0x40000;

using namespace kvx;
using Clock = std::chrono::steady_clock;

/// The organisation of the size asked for; an organisation of another size is taken apart
/// first (with the copy and the file made of it).
int sharedSize = 0;
std::unique_ptr<kvx::bench::GeneratedOrganisation> sharedOrganisation;
QByteArray sharedCopy;
QByteArray sharedFile;

kvx::bench::GeneratedOrganisation &shared()
{
    return *sharedOrganisation;
}

/// Takes the shared organisation apart, with the copy and the file made of it.
void releaseShared()
{
    sharedCopy.clear();
    sharedFile.clear();
    sharedOrganisation.reset();
    sharedSize = 0;
}

/// Makes `boxes` the shared size; false (with the benchmark skipped) when it may not run.
bool useSize(benchmark::State &state, int boxes)
{
    if (boxes >= 1000000 && !std::getenv("ZT_BENCH_MILLION")) {
        state.SkipWithError("set ZT_BENCH_MILLION=1 for the million");
        return false;
    }
    if (sharedSize != boxes) {
        releaseShared();
        sharedOrganisation = std::make_unique<kvx::bench::GeneratedOrganisation>(
            boxes, true, kvx::test::COrgGenerator::EShape::Organisation, nullptr,
            kvx::test::COrgGenerator::EDesign::Default);
        sharedSize = boxes;
    }
    if (!shared().Built()) {
        state.SkipWithError("the organisation was not built");
        return false;
    }
    return true;
}

void chartFileSizes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgName("boxes")->Arg(10000)->Arg(100000)->Arg(1000000);
}

using kvx::bench::CountingSink;
using kvx::bench::KeepingSink;

/// The embedded copy's bytes before compression: the viewer file of the family's code that a
/// chart-coded project writes.
double viewerSeconds = 0;

const QByteArray &uncompressedCopy()
{
    if (sharedCopy.isEmpty()) {
        KeepingSink sink;
        XPtr<QY5::CWriter> writer;
        writer.Assign(new QY5::CWriter(&sink, 31));
        const auto start = Clock::now();
        writer->WriteProject(shared().project.Get());
        viewerSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        sharedCopy = sink.bytes;
    }
    return sharedCopy;
}

double peakResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

/// Resets the high-water mark to the current resident size (false where the kernel cannot).
bool resetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.close();
    return bool(clear);
}

/// The first chart of an opened project's first scenario, as a view shows it.
XPtr<XChSubChart> firstSubChart(CProject &project)
{
    XPtr<XIterator> scenarios;
    project.GetScenarios(&scenarios);
    XPtr<XObj> scenario, chart;
    XPtr<XChSubChart> shown;
    if (!scenarios)
        return shown;
    scenarios->Reset();
    while (!shown && scenarios->Next(scenario)) {
        XPtr<XIterator> charts;
        if (auto *held = dynamic_cast<XChScenario *>(scenario.Get()))
            held->GetCharts(&charts);
        if (!charts)
            continue;
        charts->Reset();
        while (!shown && charts->Next(chart))
            if (auto *owner = dynamic_cast<XChart *>(chart.Get()))
                owner->GetChartSubChart(&shown);
    }
    return shown;
}

/// How many boxes `chart` has (`boxes`) and the share of them that show at least one field.
double boxesShowingText(CTessarin &chart, int &boxes)
{
    CZTBoxList list;
    chart.GetBoxList(&list, 0);
    int shown = 0;
    boxes = 0;
    for (CZTBox *box : list) {
        ++boxes;
        CZTBoxLayoutInfo *info = box->GetMainLayoutInfo();
        if (info && std::any_of(info->GetElementList().begin(), info->GetElementList().end(),
                                [](CZTBoxElement *element) {
                                    return element->GetType() == fieldElementType;
                                }))
            ++shown;
    }
    return boxes ? double(shown) / boxes : 0.0;
}

/// The same of the first chart of `project`, laid out for the count.
double boxesShowingText(CProject &project, int &boxes)
{
    boxes = 0;
    XPtr<XChSubChart> subChart = firstSubChart(project);
    if (!subChart)
        return 0.0;
    CTessarin chart(subChart.Get());
    chart.Init();
    return boxesShowingText(chart, boxes);
}

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

int saveChartFile(long long &size)
{
    CountingSink sink;
    const int result = XSaveProject(static_cast<XChProject *>(shared().project.Get()), &sink, true,
                                    29, 0, nullptr);
    size = sink.bytes;
    return result;
}

void BM_SaveChartFile(benchmark::State &state)
{
    if (!useSize(state, int(state.range(0))))
        return;
    const QByteArray &copy = uncompressedCopy();
    long long size = 0;
    int result = 0;
    double saveSeconds = 0;
    double peakGrowth = 0;
    std::vector<double> roundsMs;
    for (auto _ : state) {
        state.PauseTiming();
        const bool peakKnown = resetPeak();
        const double before = kvx::bench::ResidentMegabytes();
        state.ResumeTiming();
        const auto start = Clock::now();
        result = saveChartFile(size);
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        saveSeconds += took;
        roundsMs.push_back(took * 1e3);
        state.PauseTiming();
        if (peakKnown)
            peakGrowth = std::max(peakGrowth, peakResidentMegabytes() - before);
        state.ResumeTiming();
    }
    if (result != 0) {
        state.SkipWithError("the save failed");
        return;
    }
    double deflateSeconds = 0;
    const int rounds = 3;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        QByteArray packed;
        sm::deflateToStoredForm(copy, packed);
        benchmark::DoNotOptimize(packed.data());
        deflateSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double save = saveSeconds / double(state.iterations());
    const double deflate = deflateSeconds / rounds;
    const double copyMB = double(copy.size()) / (1024.0 * 1024.0);
    state.counters["first_ms"] = roundsMs.empty() ? 0.0 : roundsMs.front();
    state.counters["median_ms"] = medianOf(roundsMs);
    state.counters["file MB"] = double(size) / (1024.0 * 1024.0);
    state.counters["copy MB"] = copyMB;
    state.counters["save/zlib"] = save / deflate;
    state.counters["peak growth MB"] = peakGrowth;
    state.counters["growth/copy"] = peakGrowth / copyMB;
    std::printf("chart file %.1f MB saved in %.0f ms; the copy's %.1f MB deflated by zlib in "
                "%.0f ms (ratio %.2f, target 2); peak resident growth %.1f MB (%.2f of the "
                "copy, target 2)\n",
                double(size) / (1024.0 * 1024.0), save * 1e3, copyMB, deflate * 1e3, save / deflate,
                peakGrowth, peakGrowth / copyMB);
    std::printf("(the copy alone, written by the viewer writer: %.0f ms)\n", viewerSeconds * 1e3);
    // Written again after the saves (which discard the history, so that persons keep their
    // values in their tables): the same bytes as before them.
    KeepingSink again;
    XPtr<QY5::CWriter> writer;
    writer.Assign(new QY5::CWriter(&again, 31));
    writer->WriteProject(shared().project.Get());
    std::printf("the copy %lld bytes; written again after the saves: %s\n",
                static_cast<long long>(copy.size()),
                again.bytes == copy ? "the same bytes" : "OTHER BYTES");
    // Counted last: laying the chart out for the count writes into the project, which is
    // then taken apart (the next benchmark of the size builds it anew).
    int boxes = 0;
    state.counters["text_share"] = boxesShowingText(*shared().project, boxes);
    state.counters["boxes"] = double(boxes);
    releaseShared();
}
BENCHMARK(BM_SaveChartFile)->Apply(chartFileSizes)->Unit(benchmark::kMillisecond)->Iterations(3);

/// The chart file of the shared organisation, written once.
const QByteArray &savedChartFile()
{
    if (sharedFile.isEmpty()) {
        KeepingSink sink;
        XSaveProject(static_cast<XChProject *>(shared().project.Get()), &sink, true, 29, 0,
                     nullptr);
        sharedFile = sink.bytes;
    }
    return sharedFile;
}

/// The seconds of building the objects of the embedded copy `copy` from its recorded calls
/// into a fresh project (the mean of `rounds`; the recording and the teardown untimed),
/// as the viewer reader drives its load storage: in one batch, with the tracking's loading
/// scope; -1 when the copy could not be recorded, -2 when the calls built another
/// organisation than `opened` (what the open made of the same copy).
double buildObjectsSeconds(const QByteArray &copy, int rounds, const test::COrgCensus &opened)
{
    kvx::bench::CRecordedCalls calls;
    if (calls.Record(copy) != 0)
        return -1;
    double seconds = 0;
    for (int i = 0; i < rounds; ++i) {
        XPtr<CProject> target = CProject::MakeProject();
        target->Attach();
        XPtr<QY5::CLoadStorage> storage;
        storage.Assign(new QY5::CLoadStorage(target.Get()));
        storage->SetFileVersion(calls.FileVersion());
        const auto start = Clock::now();
        {
            CTrackLoadingScope loading(target.Get());
            target->BeginBatch();
            calls.PlayInto(*storage);
            target->EndBatch();
        }
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        const bool same = i > 0 || test::COrgCensus::Take(*target) == opened;
        storage.Release();
        target->ClearHistory(true, true);
        target->Detach();
        target.Release();
        if (!same)
            return -2;
    }
    return seconds / rounds;
}

void BM_OpenChartFile(benchmark::State &state)
{
    if (!useSize(state, int(state.range(0))))
        return;
    // The file and its copy are all the opens need: the organisation goes before them (a
    // million boxes leave no room for a second project beside it), and the growth probes
    // below run beside as little of this process as can be. A later benchmark of the size
    // builds it anew.
    const QByteArray file = savedChartFile();
    const QByteArray copy = uncompressedCopy();
    const int size = sharedSize;
    releaseShared();
    int result = -1;
    double openSeconds = 0;
    std::optional<test::COrgCensus> opened; // what the first open made
    int boxes = 0;
    double textShare = 0; // of the first open's chart, laid out for the count
    std::vector<double> roundsMs;
    for (auto _ : state) {
        state.PauseTiming();
        XPtr<CProject> target = CProject::MakeProject();
        target->Attach();
        auto stream = std::make_shared<sm::CMemoryStream>(file);
        CStreamReadBytes source(stream);
        XPtr<CReadFilter> filter;
        filter.Assign(new CReadFilter(&source, 16));
        XPtr<ZTX::CReader> reader;
        reader.Assign(new ZTX::CReader(filter.Get(), 0));
        state.ResumeTiming();
        const auto start = Clock::now();
        result = reader->Read(target.Get());
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        openSeconds += took;
        roundsMs.push_back(took * 1e3);
        state.PauseTiming();
        if (!opened) {
            opened = test::COrgCensus::Take(*target);
            if (result == 0)
                textShare = boxesShowingText(*target, boxes);
        }
        reader.Release();
        filter.Release();
        target->ClearHistory(true, true);
        target->Detach();
        target.Release();
        state.ResumeTiming();
    }
    if (result != 0) {
        state.SkipWithError("the open failed");
        return;
    }
    // The peer: zlib inflating the copy as deflated (the file holds it compressed).
    QByteArray packed;
    sm::deflateToStoredForm(copy, packed);
    double inflateSeconds = 0;
    const int rounds = 3;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        sm::InflateOutcome unpacked = sm::inflateStoredForm(packed);
        benchmark::DoNotOptimize(unpacked.output.data());
        inflateSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double open = openSeconds / double(state.iterations());
    const double inflate = inflateSeconds / rounds;
    const double build = buildObjectsSeconds(copy, rounds, *opened);
    if (build < 0) {
        state.SkipWithError(build < -1.5 ? "the recorded calls built another organisation"
                                         : "the recording of the copy's calls failed");
        return;
    }
    const double second = open / (inflate + build);
    state.counters["boxes"] = double(boxes);
    state.counters["text_share"] = textShare;
    state.counters["first_ms"] = roundsMs.empty() ? 0.0 : roundsMs.front();
    state.counters["median_ms"] = medianOf(roundsMs);
    state.counters["file MB"] = double(file.size()) / (1024.0 * 1024.0);
    state.counters["open/zlib"] = open / inflate;
    state.counters["build ms"] = build * 1e3;
    state.counters["open/(zlib+build)"] = second;
    std::printf("chart file %.1f MB opened in %.0f ms (target 1000); zlib inflates its copy in "
                "%.0f ms (ratio %.1f); the objects built from the recorded calls in %.0f ms; "
                "open / (inflate + build) %.2f (target 3)\n",
                double(file.size()) / (1024.0 * 1024.0), open * 1e3, inflate * 1e3, open / inflate,
                build * 1e3, second);
    // Resident growth, each in a fresh process: the open of this file, the organisation built.
    const std::string path = "/tmp/ChartFileBench-" + std::to_string(getpid()) + ".ztx";
    double openGrowth = -1;
    {
        QFile out(QString::fromStdString(path));
        if (out.open(QIODevice::WriteOnly) && out.write(file) == file.size()) {
            out.close();
            openGrowth = kvx::bench::CGrowthProbe::Measure("open:" + path);
        }
        QFile::remove(QString::fromStdString(path));
    }
    const double buildGrowth =
        kvx::bench::CGrowthProbe::Measure("build:" + std::to_string(size));
    if (openGrowth < 0 || buildGrowth <= 0) {
        state.SkipWithError("a fresh process could not measure its growth");
        return;
    }
    state.counters["open growth MB"] = openGrowth;
    state.counters["built growth MB"] = buildGrowth;
    state.counters["growth/built"] = openGrowth / buildGrowth;
    std::printf("resident growth in a fresh process: the open %.1f MB, the organisation built in "
                "memory %.1f MB (ratio %.2f, target 1.2)\n",
                openGrowth, buildGrowth, openGrowth / buildGrowth);
}
BENCHMARK(BM_OpenChartFile)->Apply(chartFileSizes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenLayOutAndPaint(benchmark::State &state)
{
    if (!useSize(state, int(state.range(0))))
        return;
    const QByteArray file = savedChartFile();
    releaseShared();
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    std::vector<double> opens, layouts, paints, totals;
    int boxes = 0;
    double textShare = 0;
    for (auto _ : state) {
        state.PauseTiming();
        XPtr<CProject> target = CProject::MakeProject();
        target->Attach();
        auto stream = std::make_shared<sm::CMemoryStream>(file);
        CStreamReadBytes source(stream);
        XPtr<CReadFilter> filter;
        filter.Assign(new CReadFilter(&source, 16));
        XPtr<ZTX::CReader> reader;
        reader.Assign(new ZTX::CReader(filter.Get(), 0));
        state.ResumeTiming();
        const auto start = Clock::now();
        const int result = reader->Read(target.Get());
        const auto read = Clock::now();
        XPtr<XChSubChart> subChart = result == 0 ? firstSubChart(*target) : XPtr<XChSubChart>();
        std::unique_ptr<CTessarin> chart;
        if (subChart) {
            chart = std::make_unique<CTessarin>(subChart.Get());
            chart->Init();
        }
        const auto laid = Clock::now();
        CZTBox *top = nullptr;
        if (chart)
            chart->ForEachBox(
                [](CZTGroupBox *node, void *data) {
                    auto **first = static_cast<CZTBox **>(data);
                    if (!*first)
                        *first = node->AsBox();
                },
                0, &top);
        if (top) {
            // The first frame: the view at zoom 1 round the top box.
            const CDRect r = top->GetRect(false);
            const double w = 1920 / 96.0, h = 1080 / 96.0, x = (r.left + r.right) / 2;
            const CDRect area(x - w / 2, r.top - 0.5, x + w / 2, r.top - 0.5 + h);
            zt::gfx::QtCanvas canvas(image);
            canvas.clearFirst(Qt::white, zt::gfx::ClearScope::DrawnSinceLast);
            canvas.setPageUnit(zt::gfx::PageUnit::Inch);
            canvas.setWorldTransform(zt::gfx::Matrix(1, 0, 0, 1, -area.left, -area.top));
            CViewInfo view(1.0);
            view.SetClipRect(area);
            chart->Render(&canvas, &view);
        }
        const auto painted = Clock::now();
        state.PauseTiming();
        if (!top) {
            state.SkipWithError(result != 0 ? "the open failed" : "the opened chart shows no box");
            return;
        }
        auto ms = [](Clock::time_point from, Clock::time_point to) {
            return std::chrono::duration<double, std::milli>(to - from).count();
        };
        opens.push_back(ms(start, read));
        layouts.push_back(ms(read, laid));
        paints.push_back(ms(laid, painted));
        totals.push_back(ms(start, painted));
        textShare = boxesShowingText(*chart, boxes);
        chart.reset();
        subChart.Release();
        reader.Release();
        filter.Release();
        target->ClearHistory(true, true);
        target->Detach();
        target.Release();
        state.ResumeTiming();
    }
    image.save(QStringLiteral("/tmp/zt-opened-chart-first-frame.png"));
    state.counters["boxes"] = double(boxes);
    state.counters["text_share"] = textShare;
    // The first round of the process beside the medians: the font engine's and the measurer's
    // first texts are measured in it.
    if (!totals.empty()) {
        state.counters["layout_first_ms"] = layouts.front();
        state.counters["total_first_ms"] = totals.front();
    }
    state.counters["open_ms"] = medianOf(opens);
    state.counters["layout_ms"] = medianOf(layouts);
    state.counters["paint_ms"] = medianOf(paints);
    state.counters["total_ms"] = medianOf(totals);
}
BENCHMARK(BM_OpenLayOutAndPaint)
    ->ArgName("boxes")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // A fresh process of this program asked for one measurement of resident growth.
    const std::string probe = kvx::bench::CGrowthProbe::argument;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind(probe, 0) == 0)
            return kvx::bench::CGrowthProbe::Run(argument.substr(probe.size()));
    }
    // The open-and-paint case measures and draws text: the fonts need an application.
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Taken apart here, while the engine's own tables live: at exit they would be gone first.
    releaseShared();
    return 0;
}
