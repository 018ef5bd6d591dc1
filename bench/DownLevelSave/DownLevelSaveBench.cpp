// A generated organisation of 65,535 boxes (the most the version 4.1 layout's 16-bit box
// numbers hold below the root: every box below the top box, so that no assistant group takes
// a number of its own), each in the new chart's design showing its person's name, title and
// department, saved down-level (writer type 1) through the engine's save entry into
// memory: the save check, the field definitions, settings, layouts and fonts, and the box tree
// with every box's records and field values. The peer: a plain write of the file's bytes into
// memory; the ratio is printed. Target: the save under 2 s. The file's CRC-32 is printed too, so
// that the saves of two trees can be told to write the same bytes. `boxes` and `text_share`
// (the share of the chart's boxes that show a field, counted once on the laid-out chart before
// the clock starts) are printed.

#include "../ChartView/GeneratedChart.h"
#include "../Support/GeneratedOrganisation.h"
#include "../Support/GuiBenchmarkMain.h"
#include "../Support/MemorySinks.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/ChartDownLevel/DownLevelBoxTree.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XChChart.h"

#include <QByteArray>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using namespace kvx;
using Clock = std::chrono::steady_clock;

constexpr int boxCount = ZTX::CDownLevelBoxTree::boxLimit;
constexpr int downLevelCode = 1;

struct CShared
{
    bench::GeneratedOrganisation organisation{boxCount, true, test::COrgGenerator::EShape::Flat,
                                              nullptr, test::COrgGenerator::EDesign::Default};
    CSubChart *subChart = nullptr;
    double textShare = 0; ///< of the chart's boxes, laid out once
    CShared()
    {
        if (!organisation.Built())
            return;
        auto *chart = dynamic_cast<XChart *>(
            static_cast<XDataUnknown *>(organisation.generator->Charts().front()));
        XPtr<XChSubChart> main;
        if (!chart || !chart->GetChartSubChart(&main) || !main)
            return;
        subChart = dynamic_cast<CSubChart *>(main.Get());
        {
            CTessarin laidOut(main.Get());
            laidOut.Init();
            std::size_t counted = 0;
            textShare = bench::TextShare(laidOut, counted);
        }
        // The document shows that sub-chart: it is the one a save writes.
        organisation.project->ExchAttr(-68, static_cast<CDataUnknown *>(subChart), ciSubChart);
    }
};

CShared &shared()
{
    static CShared built;
    return built;
}

void BM_SaveDownLevel(benchmark::State &state)
{
    CShared &own = shared();
    if (!own.subChart) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    if (ZTX::CDownLevelBoxTree::CountBoxNumbers(*own.subChart) != boxCount) {
        state.SkipWithError("the tree does not take exactly 65,535 box numbers");
        return;
    }
    QByteArray file;
    int result = 0;
    double save = 0;
    for (auto _ : state) {
        bench::KeepingSink sink;
        const auto start = Clock::now();
        result = XSaveProject(static_cast<XChProject *>(own.organisation.project.Get()), &sink,
                              false, downLevelCode, 0, nullptr);
        save = std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        file = std::move(sink.bytes);
        state.ResumeTiming();
    }
    if (result != 0 || file.isEmpty()) {
        state.SkipWithError("the down-level save failed");
        return;
    }
    // The peer: the same bytes written plainly into memory, record-sized pieces at a time.
    std::vector<char> copy(std::size_t(file.size()));
    const auto start = Clock::now();
    for (qsizetype at = 0; at < file.size(); at += 64) {
        const qsizetype piece = std::min<qsizetype>(64, file.size() - at);
        std::memcpy(copy.data() + at, file.constData() + at, std::size_t(piece));
    }
    benchmark::DoNotOptimize(copy.data());
    const double plain = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["boxes"] = double(own.organisation.generator->Boxes().size());
    state.counters["text_share"] = own.textShare;
    state.counters["file MB"] = double(file.size()) / (1024.0 * 1024.0);
    state.counters["save s"] = save;
    state.counters["save/plain"] = plain > 0 ? save / plain : 0;
    state.counters["build s"] = own.organisation.buildSeconds;
    const auto crc =
        crc32(0L, reinterpret_cast<const Bytef *>(file.constData()), uInt(file.size()));
    std::printf("down-level file: %lld bytes, CRC-32 %08lx\n", static_cast<long long>(file.size()),
                static_cast<unsigned long>(crc));
}
BENCHMARK(BM_SaveDownLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return kvx::bench::RunOffscreenGuiBenchmarks(argc, argv);
}
