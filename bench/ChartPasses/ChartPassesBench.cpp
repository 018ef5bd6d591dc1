// Passes over every box of a generated organisation of 100,000 boxes:
// - one filter pass, flat and keeping branches, with a condition on the record's level
//   (target: under 0.5 s);
// - the branch-keeping pass over a chain 100,000 boxes deep (no recursion over the depth).

#include "../Support/GeneratedOrganisation.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartFilter.h"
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

void filterPass(benchmark::State &state, std::uint32_t flags, bool chain)
{
    bench::GeneratedOrganisation organisation(boxCount, false,
                                              chain ? test::COrgGenerator::EShape::Chain
                                                    : test::COrgGenerator::EShape::Organisation);
    if (!organisation.Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    auto *chart = dynamic_cast<CChart *>(organisation.generator->Charts().front());
    XPtr<CExpression> condition = chain ? CExpression::New(false) : recordLevelIs(3);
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
    if (matched == chain)
        state.SkipWithError("the pass did not answer as expected");
}

void FilterFlat(benchmark::State &state)
{
    filterPass(state, 0, false);
}
BENCHMARK(FilterFlat)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void FilterKeepingBranches(benchmark::State &state)
{
    filterPass(state, CChartFilter::ffKeepBranches, false);
}
BENCHMARK(FilterKeepingBranches)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void FilterChainKeepingBranches(benchmark::State &state)
{
    filterPass(state, CChartFilter::ffKeepBranches, true);
}
BENCHMARK(FilterChainKeepingBranches)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

} // namespace
} // namespace kvx

BENCHMARK_MAIN();
