// Changing the expression of one formula field as one undoable step, in a chart of 100,000
// boxes (a tree of 3 to 12 subordinates per box from a fixed seed) and 20 fields: 19 number
// fields whose values every box holds, and the formula field, whose expression alternates
// between reading the first and the second number field. The step ends as an editor's does:
// the project re-sorts its fields and refreshes what depends on them.
// Target: one change, step end included, under 200 ms.

#include "../../Source/Corvalin/tests/FieldTestSupport.h"
#include "../../Source/Corvalin/tests/PositionBoard.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <random>
#include <vector>

namespace kvx::field_def_formula_bench {

constexpr int storedFieldCount = 19;

struct FormulaChart
{
    XPtr<CProject> project = CProject::MakeProject();
    XPtr<test::field_test_support::ScenarioHolder> scenario;
    std::unique_ptr<kvx::test::position_board::Board> board;
    std::vector<CFieldDef *> stored;
    CFieldDef *formula = nullptr;
    int boxCount = 0;

    explicit FormulaChart(int boxes)
    {
        project->Attach();
        scenario = test::field_test_support::ScenarioHolder::Make(project.Get(), 7, true);
        board = std::make_unique<kvx::test::position_board::Board>(*project, scenario.Get());
        for (int i = 0; i < storedFieldCount; ++i)
            stored.push_back(test::field_test_support::NewFieldDef(*project, 0x904));
        formula = test::field_test_support::NewFieldDef(*project, 0x904);
        {
            CDoingScope step(project.Get());
            const std::int16_t formulaOwner = CFieldDef::formulaOwner;
            formula->SetFieldValue(CFieldDef::tagOwner, &formulaOwner, 0);
        }

        std::mt19937 random(20261218);
        std::uniform_int_distribution<int> span(3, 12);
        std::deque<CPosition *> waiting{board->top};
        std::vector<CPosition *> made;
        while (static_cast<int>(made.size()) < boxes && !waiting.empty()) {
            CPosition *parent = waiting.front();
            waiting.pop_front();
            const int children = span(random);
            for (int child = 0; child < children && static_cast<int>(made.size()) < boxes;
                 ++child) {
                made.push_back(board->Add(parent));
                waiting.push_back(made.back());
            }
        }
        boxCount = static_cast<int>(made.size());
        XVariant value;
        for (CPosition *box : made) {
            for (CFieldDef *field : stored) {
                value.SetAmount(static_cast<double>(field->CDataTNamed::GetId()));
                XPtr<CDataUnknown> held =
                    project->CreateObject(box, ciFieldVal, field->CDataTNamed::GetId(), nullptr);
                static_cast<CFieldVal *>(held.Get())->SetValue(value);
            }
        }
        project->ClearHistory(true, true);
    }
    ~FormulaChart()
    {
        project->ClearHistory(true, true);
        project->Detach();
        project.Release();
    }

    /// The formula reads `read` from now on, as one step.
    void ReadField(CFieldDef *read)
    {
        XPropAuto<CFormula6Prop> record(CFormula6::mExpression);
        record.m_hasExpression = 1;
        record.m_expression.Assign(new CExpression(
            new expression::CExprValueNode(static_cast<XChFieldDef *>(read)), nullptr));
        CDoingScope step(project.Get());
        formula->SetProp(&record);
    }
};

void BM_ChangeOneFormulaFieldsExpression(benchmark::State &state)
{
    FormulaChart chart(static_cast<int>(state.range(0)));
    int turn = 0;
    double slowest = 0;
    for (auto _ : state) {
        CFieldDef *read = chart.stored[static_cast<std::size_t>(turn++ % 2)];
        const auto start = std::chrono::steady_clock::now();
        chart.ReadField(read);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        if (took.count() > slowest)
            slowest = took.count();
        if (read->UsageCount() != 1) {
            state.SkipWithError("the formula does not read the field it was given");
            return;
        }
    }
    std::printf("%d boxes, %d fields: slowest change %.2f ms\n", chart.boxCount,
                storedFieldCount + 1, slowest);
}
BENCHMARK(BM_ChangeOneFormulaFieldsExpression)
    ->Arg(100000)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

} // namespace kvx::field_def_formula_bench

BENCHMARK_MAIN();
