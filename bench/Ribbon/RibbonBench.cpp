// A ribbon document of the shipped size (six pages, 33 groups, 100 buttons, 86 menu items in
// 20 menus, 208 screen tips) read into its command tree, and read and shown by a ribbon bar
// with all its widgets. Target: each under 50 ms (a case over it reports an error).

#include "../Support/GuiBenchmarkMain.h"
#include "RibbonShippedDocument.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "Sharvel/Ribbon/RibbonBar.h"

#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace kvx;
using namespace kvx::test::RibbonShippedDocument;
using Clock = std::chrono::steady_clock;

constexpr double kTargetSeconds = 0.050;

void checkRibbonTarget(benchmark::State &state, double slowest)
{
    state.counters["slowest_ms"] = slowest * 1000.0;
    if (slowest > kTargetSeconds)
        state.SkipWithError("over the 50 ms target");
}

void BM_ReadShippedRibbon(benchmark::State &state)
{
    SShippedDocument doc;
    makeShippedDocument(doc);
    const QByteArray bytes = test::RibbonTestSupport::utf16Document(doc.body);
    double slowest = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto tree = doc.filler.GenerateNodeFrom(nullptr, bytes);
        benchmark::DoNotOptimize(tree.get());
        slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - start).count());
        if (!tree) {
            state.SkipWithError("the document was not read");
            return;
        }
    }
    checkRibbonTarget(state, slowest);
}
BENCHMARK(BM_ReadShippedRibbon)->Unit(benchmark::kMillisecond);

void BM_ReadAndShowShippedRibbon(benchmark::State &state)
{
    SShippedDocument doc;
    makeShippedDocument(doc);
    const QByteArray bytes = test::RibbonTestSupport::utf16Document(doc.body);
    nmZTUI::Commands::CCommandRoute route;
    nmZTUI::Commands::CCommandManager manager(&route);
    double slowest = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        nmZTUI::Ribbons::CRibbonNode root(CRibbonNode::EKind::Button);
        root.InsertNode(doc.filler.GenerateNodeFrom(nullptr, bytes));
        nmZTUI::Ribbons::CRibbonBar bar(manager);
        bar.SetButtons(&root);
        benchmark::DoNotOptimize(&bar);
        slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - start).count());
    }
    checkRibbonTarget(state, slowest);
}
BENCHMARK(BM_ReadAndShowShippedRibbon)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return kvx::bench::RunGuiBenchmarks<QApplication>(argc, argv);
}
