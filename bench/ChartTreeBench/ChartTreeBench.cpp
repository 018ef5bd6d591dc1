// The chart library's tree over a generated organisation (records and boxes, no persons: the
// tree reads positions only).
// Targets: the tree of 100,000 boxes built in under 100 ms, of 1,000,000 in under 1.5 s, each
// destroyed in a third of its build time; the tree's own growth of the resident size under
// 1 KB per box, measured across building it (the model is built before); FindBox of every
// position of the 100,000-box chart under 50 ms in all. The million needs ZT_BENCH_MILLION=1.

#include "../Support/GeneratedOrganisation.h"
#include "../Support/GuiBenchmarkMain.h"
#include "../Support/Resident.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Views/LevelMaxima.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace kvx;
using kvx::bench::ResidentMegabytes;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// CPU seconds so far, in user and in system mode, of this thread (`who` RUSAGE_THREAD) or of
/// the whole process (RUSAGE_SELF): on a loaded machine the wall time of a build swings with
/// what the other processes do, its own work much less.
struct CCpuTimes
{
    double user = 0;
    double system = 0;
    static CCpuTimes Now(int who = RUSAGE_THREAD)
    {
        rusage usage{};
        getrusage(who, &usage);
        auto seconds = [](const timeval &time) { return time.tv_sec + time.tv_usec / 1e6; };
        return {seconds(usage.ru_utime), seconds(usage.ru_stime)};
    }
    double Total() const { return user + system; }
};

XChSubChart *mainSubChart(kvx::bench::GeneratedOrganisation &organisation)
{
    auto *chart = dynamic_cast<XChart *>(
        static_cast<XDataUnknown *>(organisation.generator->Charts().front()));
    static XPtr<XChSubChart> subChart;
    subChart.Release();
    if (chart)
        chart->GetChartSubChart(&subChart);
    return subChart.Get();
}

void BM_BuildAndDestroy(benchmark::State &state)
{
    const int boxes = static_cast<int>(state.range(0));
    if (boxes > 100000 && !std::getenv("ZT_BENCH_MILLION")) {
        state.SkipWithError("set ZT_BENCH_MILLION=1 for 1,000,000 boxes");
        return;
    }
    kvx::bench::GeneratedOrganisation organisation(boxes, false);
    if (!organisation.Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    XChSubChart *subChart = mainSubChart(organisation);
    double build = 0;
    double destroy = 0;
    double grown = 0;
    CCpuTimes buildTimes;
    double buildProcess = 0;
    for (auto _ : state) {
        const double before = ResidentMegabytes();
        const CCpuTimes processBefore = CCpuTimes::Now(RUSAGE_SELF);
        const CCpuTimes timesBefore = CCpuTimes::Now();
        const auto start = Clock::now();
        auto chart = std::make_unique<CTessarin>(subChart);
        chart->Init();
        build = secondsSince(start);
        const CCpuTimes timesAfter = CCpuTimes::Now();
        buildTimes = {timesAfter.user - timesBefore.user, timesAfter.system - timesBefore.system};
        buildProcess = CCpuTimes::Now(RUSAGE_SELF).Total() - processBefore.Total();
        grown = ResidentMegabytes() - before;
        state.SetIterationTime(build);
        const auto destroyStart = Clock::now();
        chart.reset();
        destroy = secondsSince(destroyStart);
    }
    state.counters["build_ms"] = build * 1000;
    state.counters["build_user_ms"] = buildTimes.user * 1000;
    state.counters["build_sys_ms"] = buildTimes.system * 1000;
    // Every thread's time over the build: the building thread's and that of the thread that
    // makes the node blocks ahead, populating their pages (on one core it runs within the
    // build's wall time; with a core of its own beside it).
    state.counters["build_process_cpu_ms"] = buildProcess * 1000;
    state.counters["destroy_ms"] = destroy * 1000;
    state.counters["bytes_per_box"] = grown * 1024 * 1024 / boxes;
}
BENCHMARK(BM_BuildAndDestroy)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_FindEveryBox(benchmark::State &state)
{
    const int boxes = static_cast<int>(state.range(0));
    kvx::bench::GeneratedOrganisation organisation(boxes, false);
    if (!organisation.Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    CTessarin chart(mainSubChart(organisation));
    chart.Init();
    std::vector<XChPosition *> positions;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            static_cast<std::vector<XChPosition *> *>(data)->push_back(node->GetRecord());
        },
        wfHidden | wfCollapsed, &positions);
    std::size_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (XChPosition *position : positions)
            found +=
                chart.Finder().FindBox(position, wfHidden | wfCollapsed | wfRecordBoxes) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_FindEveryBox)->Arg(100000)->Unit(benchmark::kMillisecond);

/// The widest box per level over a chain 100,000 boxes deep, each box wider than the one
/// above it (every raise would carry up to the top under the plain rule), then every level
/// read. Target: under 50 ms.
void BM_LevelMaximaDeepChain(benchmark::State &state)
{
    constexpr int depth = 100000;
    double sum = 0;
    for (auto _ : state) {
        CLevelMaxima widest;
        widest.Reset(depth + 1, -1.0);
        for (int level = 0; level < depth; ++level)
            widest.Raise(level, 1.0 + level * 1e-3);
        sum = 0;
        for (int level = 0; level <= depth; ++level)
            sum += widest.Get(level);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["top_level"] = 1.0 + (depth - 1) * 1e-3;
}
BENCHMARK(BM_LevelMaximaDeepChain)->Unit(benchmark::kMillisecond);

} // namespace

// Init on a chart that has its tree already: the old tree destroyed, the new one built on the
// memory the old one gave back.
void BM_RebuildTree(benchmark::State &state)
{
    kvx::bench::GeneratedOrganisation organisation(100000, false);
    CTessarin chart(mainSubChart(organisation));
    for (auto _ : state)
        chart.Init();
}
BENCHMARK(BM_RebuildTree)->Unit(benchmark::kMillisecond)->Iterations(30);

// A box's build measures its text: the fonts need the application (RunGuiBenchmarks).
int main(int argc, char **argv)
{
    return kvx::bench::RunGuiBenchmarks(argc, argv);
}
