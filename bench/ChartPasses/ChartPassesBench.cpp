// Passes over every box of a generated organisation of 100,000 boxes:
// - one filter pass, flat and keeping branches, with a condition on the record's level
//   (target: under 0.5 s);
// - the list of every box of the chart ("Entire chart"; target: under 0.2 s).

#include "../Support/GeneratedOrganisation.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartFilter.h"
#include "Corvalin/Formulas/PositionsList.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace kvx {
namespace {

constexpr int boxCount = 100000;

XPtr<CExpression> recordLevelIs(double level)
{
    XVariant constant;
    constant.SetAmount(level);
    expression::IExprNodePtr variable(
        new expression::CExprVarNode(u"ABSLEVEL", expression::rvNumber));
    expression::IExprNodePtr number(new expression::CExprConstNode(constant, false));
    expression::IExprNodePtr equal(
        new expression::CExprBinaryNode(variable.Get(), number.Get(), expression::boEqual));
    return XPtr<CExpression>(new CExpression(equal.Get(), nullptr));
}

void filterPass(benchmark::State &state, std::uint32_t flags)
{
    bench::GeneratedOrganisation organisation(boxCount, false);
    if (!organisation.Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    auto *chart = dynamic_cast<CChart *>(organisation.generator->Charts().front());
    XPtr<CExpression> condition = recordLevelIs(3);
    chart->SetFilter(condition.Get(), flags);
    bool matched = false;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        matched = chart->RefreshFilter();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    long shown = 0;
    for (CPosition *box : organisation.generator->Boxes())
        shown += (box->Flags() & 0x70) == 0 ? 1 : 0;
    state.counters["boxes"] = static_cast<double>(organisation.generator->Boxes().size());
    state.counters["matching"] = static_cast<double>(shown);
    if (!matched)
        state.SkipWithError("the pass did not answer as expected");
}

void FilterFlat(benchmark::State &state)
{
    filterPass(state, 0);
}
BENCHMARK(FilterFlat)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void FilterKeepingBranches(benchmark::State &state)
{
    filterPass(state, CChartFilter::ffKeepBranches);
}
BENCHMARK(FilterKeepingBranches)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void ListEntireChart(benchmark::State &state)
{
    bench::GeneratedOrganisation organisation(boxCount, false);
    if (!organisation.Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    std::size_t listed = 0;
    for (auto _ : state) {
        std::vector<XPtr<XChPosition>> positions;
        kvxutils::PosListOptions options;
        options.m_chart = XPtr<XChart>(
            dynamic_cast<XChart *>(organisation.generator->Charts().front()));
        options.m_positions = &positions;
        options.m_choice = kvxutils::PosListOptions::chEntireChart;
        const auto start = std::chrono::steady_clock::now();
        kvxutils::CreatePositionsList(options);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        listed = positions.size();
    }
    state.counters["listed"] = static_cast<double>(listed);
    if (listed != organisation.generator->Boxes().size())
        state.SkipWithError("not every box was listed");
}
BENCHMARK(ListEntireChart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
} // namespace kvx

BENCHMARK_MAIN();
