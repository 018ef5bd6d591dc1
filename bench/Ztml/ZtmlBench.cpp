// A generated organisation of 10,000 or 100,000 boxes, with persons and their 20 fields,
// written as an XML chart document into memory and read back from its file into a new project (run one
// size per process with --benchmark_filter, so that no size carries an earlier one's heap).
// Targets: 100,000 boxes written under 3 s and read under 5 s, the peak resident size of the
// process under 2 GB. In the same run the chart file's save and open of the same organisation
// (as ChartFileBench does them: a current chart file, code 29, and the chart-file reader), and
// the ratios of the document's times over the chart file's are printed; after the write's
// rounds the document is saved once through the program's save entries (the writer's check
// before a save, then the write), printed as save_entries_ms. A part of the read is
// timed alone too: its first pass, under each way of checking the people.

#include "../Support/GeneratedOrganisation.h"
#include "../Support/MemorySinks.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Boundary/FileReadBytes.h"
#include "Corvalin/Boundary/ReadFilter.h"
#include "Corvalin/Boundary/StreamReadBytes.h"
#include "Corvalin/Boundary/XSaveFilter.h"
#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Boundary/Serializer.h"
#include "Marquelle/Module/ZtmlFactories.h"
#include "Marquelle/Reader/PeopleChecker.h"
#include "Marquelle/Reader/ZtmlReader.h"
#include "Marquelle/Writer/ZtmlWriter.h"
#include "Platform/Xml/XmlDocument.h"
#include "Platform/Xml/XmlSchema.h"
#include "Platform/Xml/XmlSectionReader.h"
#include "Smorvale/Streams/MemoryStream.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

/// What the document writer hands out, kept.
class DocumentSink final : public XSaveFilter, public CObj
{
public:
    bool GetClassList(int, XPtr<XIterator> *out) override
    {
        if (out)
            *out = nullptr;
        return false;
    }
    XObj *GetRootObject() override { return nullptr; }
    long Write(const void *data, long count) override
    {
        bytes.append(static_cast<const char *>(data), count);
        return count;
    }
    QByteArray bytes;
};

double peakResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

/// The median of the rounds after the first (the warm ones); the first alone when it is the
/// only one.
double warmMedian(std::vector<double> rounds)
{
    if (rounds.size() > 1)
        rounds.erase(rounds.begin());
    std::sort(rounds.begin(), rounds.end());
    const std::size_t half = rounds.size() / 2;
    return rounds.size() % 2 ? rounds[half] : (rounds[half - 1] + rounds[half]) / 2.0;
}

/// The first round (first_s, in seconds, as the report reads it beside the time) and the
/// warm rounds' median, as counters and printed.
void countRounds(benchmark::State &state, const std::vector<double> &rounds)
{
    if (rounds.empty())
        return;
    state.counters["first_s"] = rounds.front();
    state.counters["warm_median_ms"] = warmMedian(rounds) * 1e3;
}

/// The organisation of the size asked for, its document showing the first chart (the second,
/// which a document does not hold, deleted).
int sharedSize = 0;
std::unique_ptr<bench::GeneratedOrganisation> sharedOrganisation;

bool useSize(benchmark::State &state, int boxes)
{
    if (sharedSize == boxes && sharedOrganisation)
        return true;
    sharedOrganisation.reset();
    sharedOrganisation = std::make_unique<bench::GeneratedOrganisation>(
        boxes, true, test::COrgGenerator::EShape::Organisation, nullptr,
        test::COrgGenerator::EDesign::Default);
    sharedSize = boxes;
    if (!sharedOrganisation->Built()) {
        state.SkipWithError("the organisation was not built");
        return false;
    }
    CProject &project = *sharedOrganisation->project;
    CPosition *root = test::COrgGenerator::RootOf(sharedOrganisation->generator->Charts().front());
    XPtr<XObj> holder;
    if (!root || !root->GetSubChart(&holder) || !holder) {
        state.SkipWithError("the organisation has no sub-chart");
        return false;
    }
    project.ExchAttr(-68, holder->AsDataUnknown(), ciSubChart);
    project.ClearHistory(true, true);
    return true;
}

QByteArray writeDocument(int &result, CProject *project = nullptr)
{
    XPtr<DocumentSink> sink;
    sink.Assign(new DocumentSink);
    XPtr<ZT4::CWriter> writer;
    writer.Assign(new ZT4::CWriter(sink.Get(), QStringLiteral(ZT_SCHEMA_FILE)));
    result = writer->WriteProject(project ? project : sharedOrganisation->project.Get());
    return sink->bytes;
}

double chartFileSaveSeconds(QByteArray &file)
{
    bench::KeepingSink sink;
    const auto start = Clock::now();
    XSaveProject(static_cast<XChProject *>(sharedOrganisation->project.Get()), &sink, true, 29, 0,
                 nullptr);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    file = sink.bytes;
    return seconds;
}

/// The document saved through the program's save entries (the engine's save of code 4 by the
/// registry, with the XML format registered after the engine's own): the writer's check
/// before a save, then its write, into memory; the seconds, or a negative figure when the
/// save failed or wrote other bytes than `expected`.
double saveEntrySeconds(const QByteArray &expected)
{
    static const bool registered = [] {
        XAddSerializer(&ZTML::MakeSerializerModule);
        return true;
    }();
    (void)registered;
    bench::KeepingSink sink;
    const auto start = Clock::now();
    const int result = XSaveProject(static_cast<XChProject *>(sharedOrganisation->project.Get()),
                                    &sink, true, 4, 0, nullptr);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return result == 0 && sink.bytes == expected ? seconds : -1.0;
}

double chartFileOpenSeconds(const QByteArray &file)
{
    XPtr<CProject> target = CProject::MakeProject();
    target->Attach();
    auto stream = std::make_shared<sm::CMemoryStream>(file);
    CStreamReadBytes source(stream);
    XPtr<CReadFilter> filter;
    filter.Assign(new CReadFilter(&source, 16));
    XPtr<ZTX::CReader> reader;
    reader.Assign(new ZTX::CReader(filter.Get(), 0));
    const auto start = Clock::now();
    reader->Read(target.Get());
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    reader.Release();
    filter.Release();
    target->ClearHistory(true, true);
    target->Detach();
    return seconds;
}

/// With ZT_BENCH_WRITTEN naming a folder, the document the first write made is kept there
/// (written-<boxes>.ztml), so that the writes of two builds can be compared byte for byte.
void keepWritten(const QByteArray &bytes, int boxes)
{
    const char *folder = std::getenv("ZT_BENCH_WRITTEN");
    if (!folder || !*folder)
        return;
    const std::string path = std::string(folder) + "/written-" + std::to_string(boxes) + ".ztml";
    std::ofstream(path, std::ios::binary).write(bytes.constData(), std::streamsize(bytes.size()));
}

void BM_WriteZtml(benchmark::State &state)
{
    if (!useSize(state, int(state.range(0))))
        return;
    int result = -1;
    double seconds = 0;
    long long size = 0;
    std::vector<double> rounds;
    QByteArray written;
    for (auto _ : state) {
        const auto start = Clock::now();
        const QByteArray bytes = writeDocument(result);
        rounds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        seconds += rounds.back();
        size = bytes.size();
        if (rounds.size() == 1) {
            state.PauseTiming();
            keepWritten(bytes, int(state.range(0)));
            written = bytes;
            state.ResumeTiming();
        }
    }
    if (result != 0) {
        state.SkipWithError("the document was not written");
        return;
    }
    // The save entries' figure after the rounds: the document's bytes are the ones written.
    const double saved = saveEntrySeconds(written);
    written = QByteArray();
    if (saved < 0) {
        state.SkipWithError("the save entries did not save the document written");
        return;
    }
    QByteArray file;
    const double binary = chartFileSaveSeconds(file);
    const double write = seconds / double(state.iterations());
    state.counters["save_entries_ms"] = saved * 1e3;
    state.counters["document_MB"] = double(size) / (1024.0 * 1024.0);
    state.counters["ztml/chart_file"] = write / binary;
    state.counters["peak_resident_MB"] = peakResidentMegabytes();
    countRounds(state, rounds);
    std::printf("document %.1f MB written in %.0f ms (first round %.0f ms, warm median %.0f ms), "
                "through the save entries (check and write) in %.0f ms; the chart file (%.1f MB) "
                "saved in %.0f ms: ratio %.2f; peak resident %.0f MB (target 2048)\n",
                double(size) / (1024.0 * 1024.0), write * 1e3, rounds.front() * 1e3,
                warmMedian(rounds) * 1e3, saved * 1e3, double(file.size()) / (1024.0 * 1024.0),
                binary * 1e3, write / binary, peakResidentMegabytes());
}
BENCHMARK(BM_WriteZtml)->Arg(10000)->Arg(100000)->ArgName("boxes")->Unit(benchmark::kMillisecond)->Iterations(3);

/// With ZT_BENCH_REWRITE naming a folder, the project a read made is written again as a document
/// there (read-<boxes>.ztml), so that the reads of two builds can be compared byte for byte.
void rewriteRead(CProject *project, int boxes)
{
    const char *folder = std::getenv("ZT_BENCH_REWRITE");
    if (!folder || !*folder)
        return;
    int result = -1;
    const QByteArray bytes = writeDocument(result, project);
    const std::string path = std::string(folder) + "/read-" + std::to_string(boxes) + ".ztml";
    std::ofstream(path, std::ios::binary).write(bytes.constData(), std::streamsize(bytes.size()));
}

void BM_ReadZtml(benchmark::State &state)
{
    if (!useSize(state, int(state.range(0))))
        return;
    int written = -1;
    QByteArray bytes = writeDocument(written);
    QByteArray file;
    chartFileSaveSeconds(file);
    if (written != 0) {
        state.SkipWithError("the document was not written");
        return;
    }
    // The document goes into a file of its own, which every round opens and reads as the
    // program's open does: the process holds no copy of it beside the reader's.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("chart.ztml"));
    {
        QFile out(path);
        if (!folder.isValid() || !out.open(QIODevice::WriteOnly) ||
            out.write(bytes) != bytes.size() || !out.flush()) {
            state.SkipWithError("the document's file was not written");
            return;
        }
    }
    const double documentMegabytes = double(bytes.size()) / (1024.0 * 1024.0);
    bytes = QByteArray();
    // The organisation goes before the reads: the document and the file are all they need.
    sharedOrganisation.reset();
    sharedSize = 0;
    int result = -1;
    double seconds = 0;
    std::vector<double> rounds;
    for (auto _ : state) {
        state.PauseTiming();
        XPtr<CProject> target = CProject::MakeProject();
        target->Attach();
        // The document read from its file, as the program's open reads it.
        CFileReadBytes source(path, true);
        XPtr<CReadFilter> filter;
        filter.Assign(new CReadFilter(&source, 12));
        XPtr<ZTML::CReader> reader;
        reader.Assign(new ZTML::CReader(filter.Get(), QStringLiteral(ZT_SCHEMA_FILE)));
        state.ResumeTiming();
        const auto start = Clock::now();
        result = reader->Read(target.Get());
        rounds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        seconds += rounds.back();
        state.PauseTiming();
        rewriteRead(target.Get(), int(state.range(0)));
        reader.Release();
        filter.Release();
        target->ClearHistory(true, true);
        target->Detach();
        state.ResumeTiming();
    }
    if (result != 0) {
        state.SkipWithError("the document was not read");
        return;
    }
    const double binary = chartFileOpenSeconds(file);
    const double read = seconds / double(state.iterations());
    state.counters["ztml/chart_file"] = read / binary;
    state.counters["peak_resident_MB"] = peakResidentMegabytes();
    countRounds(state, rounds);
    std::printf("document %.1f MB read in %.0f ms (first round %.0f ms, warm median %.0f ms); the "
                "chart file opened in %.0f ms: ratio %.2f; peak resident %.0f MB (target 2048)\n",
                documentMegabytes, read * 1e3, rounds.front() * 1e3,
                warmMedian(rounds) * 1e3, binary * 1e3, read / binary, peakResidentMegabytes());
}
BENCHMARK(BM_ReadZtml)->Arg(10000)->Arg(100000)->ArgName("boxes")->Unit(benchmark::kMillisecond)->Iterations(3);

/// A part of the read: its first pass alone (the tree of all but the people, the whole
/// document checked as it streams), with the people checked by the schema as the rest is
/// ("check:1"), by the reader's checker of the people beside the schema that leaves them to it
/// (as the read checks them, "check:2"), or by nothing, the parse without any schema
/// ("check:0"), which tells what the check itself costs.
void BM_ZtmlFirstPass(benchmark::State &state)
{
    if (!useSize(state, int(state.range(0))))
        return;
    int written = -1;
    const QByteArray bytes = writeDocument(written);
    if (written != 0) {
        state.SkipWithError("the document was not written");
        return;
    }
    sharedOrganisation.reset();
    sharedSize = 0;
    const int check = int(state.range(1));
    const std::unique_ptr<zt::platform::XmlSchema> schema =
        check == 0 ? nullptr : zt::platform::XmlSchema::load(QStringLiteral(ZT_SCHEMA_FILE));
    const std::unique_ptr<zt::platform::XmlSchema> withoutPeople =
        check == 2 ? zt::platform::XmlSchema::loadWithTypeUnchecked(QStringLiteral(ZT_SCHEMA_FILE),
                                                                    "peopleSection")
                   : nullptr;
    using zt::platform::XmlSectionReader;
    XmlSectionReader::Outcome outcome = XmlSectionReader::Outcome::NotWellFormed;
    for (auto _ : state) {
        ZT4::CPeopleChecker people;
        const zt::platform::XmlSectionCheck sectionCheck{withoutPeople.get(), &people};
        const auto document =
            XmlSectionReader::parseWithoutSection(bytes, schema.get(), "people", outcome, nullptr,
                                                  nullptr, check == 2 ? &sectionCheck : nullptr);
        benchmark::DoNotOptimize(document.get());
    }
    const auto expected =
        check == 0 ? XmlSectionReader::Outcome::NotValid : XmlSectionReader::Outcome::Valid;
    if (outcome != expected)
        state.SkipWithError("the first pass did not end as expected");
}
BENCHMARK(BM_ZtmlFirstPass)
    ->ArgsProduct({{10000, 100000}, {0, 1, 2}})
    ->ArgNames({"boxes", "check"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

// The shared organisation goes before the process's statics (its project's host among them).
int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sharedOrganisation.reset();
    return 0;
}
