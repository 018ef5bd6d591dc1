// A chart recomputing two formula fields over a generated organisation: a count over each
// box's branch and a total of a number field over each box's direct subordinates. One
// iteration is one whole recalculation of both fields for every box.

#include "../Support/GeneratedOrganisation.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Formulas/Aggregates.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kvx;

void addFormulaOfAggregatesBench(CProject &project, const char (&function)[4],
                                 const char (&range)[4], CFieldDef *read)
{
    XPtr<XChFieldDef> made;
    CDoingScope step(&project);
    project.NewFieldDef(&made, -1);
    auto *field = dynamic_cast<CFieldDef *>(made.Get());
    if (!field)
        return;
    XPropAuto<CFormula6Prop> formula(CFormula6::mFunction);
    formula.m_function = ThreeLetterCode(function);
    formula.m_scope = ThreeLetterCode(range);
    if (read) {
        CFormulaArg argument;
        argument.value.SetObject(static_cast<XObj *>(static_cast<XChFieldDef *>(read)));
        formula.m_arguments.push_back(argument);
    }
    field->SetProp(&formula);
}

void BM_RecalcCountsAndTotals(benchmark::State &state)
{
    bench::GeneratedOrganisation organisation(static_cast<int>(state.range(0)));
    if (!organisation.Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    auto *chart = dynamic_cast<CChart *>(organisation.generator->Charts().front());
    CFieldDef *grade = organisation.generator->Fields().Fields()[9];
    addFormulaOfAggregatesBench(*organisation.project, "cnt", "brn", nullptr);
    addFormulaOfAggregatesBench(*organisation.project, "sum", "sub", grade);
    for (auto _ : state) {
        const kvxutils::CAggregatesResult result = kvxutils::RecalcChartAggregates(*chart);
        if (result.calculated != 2) {
            state.SkipWithError("the formula fields were not calculated");
            break;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecalcCountsAndTotals)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
