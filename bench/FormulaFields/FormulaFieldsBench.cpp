// Formula fields over a generated organisation. One iteration of BM_TenMixedFormulaFields is
// one recalculation of ten formula fields of mixed functions and ranges for every box (the
// target: under 2 s for 100,000 boxes). BM_AllocationOfOnePerson recalculates an allocation
// for a person shown in n boxes (one ring of duplicates): its time must grow with n, not n².

#include "../Support/GeneratedOrganisation.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Formulas/Aggregates.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kvx;

bool addFormulaOfFormulaFieldsBench(CProject &project, const char (&function)[4],
                                    const char (&range)[4], CFieldDef *read, int duplicates = 1)
{
    XPtr<XChFieldDef> made;
    CDoingScope step(&project);
    project.NewFieldDef(&made, -1);
    auto *field = dynamic_cast<CFieldDef *>(made.Get());
    if (!field)
        return false;
    XPropAuto<CFormula6Prop> formula(CFormula6::mFunction | CFormula6::mOption1);
    formula.m_function = ThreeLetterCode(function);
    formula.m_scope = ThreeLetterCode(range);
    formula.m_option1 = duplicates;
    if (read) {
        CFormulaArg argument;
        argument.value.SetObject(static_cast<XObj *>(static_cast<XChFieldDef *>(read)));
        formula.m_arguments.push_back(argument);
    }
    field->SetProp(&formula);
    return field->FormulaFunction() == ThreeLetterCode(function);
}

void BM_TenMixedFormulaFields(benchmark::State &state)
{
    bench::GeneratedOrganisation organisation(static_cast<int>(state.range(0)));
    if (!organisation.Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    auto *chart = dynamic_cast<CChart *>(organisation.generator->Charts().front());
    const auto &fields = organisation.generator->Fields().Fields();
    CFieldDef *grade = fields[9];
    CFieldDef *salary = fields[10];
    CFieldDef *surname = fields[1];
    CProject &project = *organisation.project;
    const bool made = addFormulaOfFormulaFieldsBench(project, "cnt", "brn", nullptr) &&
                      addFormulaOfFormulaFieldsBench(project, "sum", "sub", grade) &&
                      addFormulaOfFormulaFieldsBench(project, "avg", "lvl", grade) &&
                      addFormulaOfFormulaFieldsBench(project, "max", "bre", salary) &&
                      addFormulaOfFormulaFieldsBench(project, "min", "ami", grade) &&
                      addFormulaOfFormulaFieldsBench(project, "std", "all", grade) &&
                      addFormulaOfFormulaFieldsBench(project, "fot", "sui", salary) &&
                      addFormulaOfFormulaFieldsBench(project, "cmp", "sib", grade) &&
                      addFormulaOfFormulaFieldsBench(project, "upr", "mgr", surname) &&
                      addFormulaOfFormulaFieldsBench(project, "ulv", "slf", nullptr);
    if (!made) {
        state.SkipWithError("a formula field was not made");
        return;
    }
    for (auto _ : state) {
        const kvxutils::CAggregatesResult result = kvxutils::RecalcChartAggregates(*chart);
        if (result.calculated != 10) {
            state.SkipWithError("the formula fields were not calculated");
            break;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TenMixedFormulaFields)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AllocationOfOnePerson(benchmark::State &state)
{
    const int shown = static_cast<int>(state.range(0));
    bench::GeneratedOrganisation organisation(shown + 1);
    if (!organisation.Built()) {
        state.SkipWithError("the organisation was not built");
        return;
    }
    auto *chart = dynamic_cast<CChart *>(organisation.generator->Charts().front());
    const auto &boxes = organisation.generator->Boxes();
    {
        // One ring through every box but the top: the boxes of one person.
        CDoingScope step(organisation.project.Get());
        for (std::size_t at = 1; at + 1 < boxes.size(); ++at) {
            const std::int32_t link[2] = {boxes[at]->GetId(), boxes[at + 1]->GetId()};
            chart->SetFieldValue(150, link, 0);
        }
    }
    if (!addFormulaOfFormulaFieldsBench(*organisation.project, "alc", "slf", nullptr, 2) ||
        !addFormulaOfFormulaFieldsBench(*organisation.project, "sum", "brn",
                                        organisation.generator->Fields().Fields()[9], 2)) {
        state.SkipWithError("a formula field was not made");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(kvxutils::RecalcChartAggregates(*chart));
    state.SetComplexityN(shown);
}
BENCHMARK(BM_AllocationOfOnePerson)
    ->RangeMultiplier(2)
    ->Range(250, 2000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
