// Type changes of a step: each changed object recorded once with the value of its first report
// and the flag of its latest, told to the project's objects at once, offered to the
// observers at the end of the step and forgotten when they are done; a chart's split formula
// following a field definition that leaves the project.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/TypeChange.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "TestModel.h"
#include "TopLevelDoubles.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test {

namespace {

XVariant TypedEmpty(std::int32_t kind)
{
    XVariant value;
    value.Clear(kind);
    return value;
}

class TypeChangeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = CProject::MakeProject();
        ASSERT_TRUE(project->Attach());
        project->BeginBatch();
        project->CreateObject(project.Get(), ciFieldDef, 1, nullptr);
        project->CreateObject(project.Get(), ciFieldDef, 2, nullptr);
        project->EndBatch();
        XPtr<XObj> found;
        project->FindChild(ciFieldDef, 1, &found);
        field = found ? found->AsDataUnknown() : nullptr;
        ASSERT_NE(field, nullptr);
    }
    void TearDown() override
    {
        project->Detach();
        project.Release();
    }

    TypeChangeMap ChangesAtTheEnd()
    {
        TypeChangeMap changes;
        XUpdator *update = project->FinishStep();
        EXPECT_NE(update, nullptr);
        if (update) {
            update->GetTypeChanges(changes);
            copies.clear();
            for (const auto &[object, change] : changes) {
                CTypeChange copy;
                copy.m_removed = change->IsRemoved();
                change->GetRecordedValue(copy.m_value);
                copies.push_back(copy);
            }
            update->Reset();
        }
        return changes;
    }

    /// The stored form of a formula that is the value of `fieldDef`.
    static QByteArray FormulaUsing(CDataUnknown *fieldDef)
    {
        XObj *part = static_cast<XObj *>(static_cast<XDataUnknown *>(fieldDef));
        return CExpression(new expression::CExprValueNode(part), nullptr).ToBytes();
    }
    static QByteArray FormulaOf(CChart &chart)
    {
        return chart.SplitFormula() ? chart.SplitFormula()->ToBytes() : QByteArray();
    }
    /// A chart under a scenario and hierarchy of test nodes, splitting by `formula`.
    CChart *ChartWithFormula(const QByteArray &formula)
    {
        XPtr<TestNode> scenario = MakeNode(project.Get(), 1);
        scenario->reportedClassId = ciScenario;
        XPtr<TestNode> hierarchy = MakeNode(scenario.Get(), 2);
        hierarchy->reportedClassId = ciHierarchy;
        if (!project->InsertObject(scenario.Get()) || !project->InsertObject(hierarchy.Get()))
            return nullptr;
        project->OpenStep(0, 0, true);
        XPtr<CDataUnknown> made = project->CreateObject(hierarchy.Get(), ciChart, 10, nullptr);
        auto *chart = dynamic_cast<CChart *>(made.Get());
        if (chart) {
            const std::int32_t formulaKind = CChart::skFormula;
            chart->SetFieldValue(228, &formulaKind, 0);
            chart->SetFieldValue(241, formula.constData(), static_cast<int>(formula.size()));
        }
        project->CloseStep(0, false);
        return chart; // the hierarchy holds it
    }
    void RemoveFieldInAStep()
    {
        project->OpenStep(0, 0, true);
        project->FinalizeFront(field, TypedEmpty(xvText), true);
        project->CloseStep(0, false);
    }

    TopLevelDoubles doubles;
    XPtr<CProject> project;
    CDataUnknown *field = nullptr;
    std::vector<CTypeChange> copies; ///< the changes as observers read them
};

TEST(TypeChange, RecordedValueTellsWhetherThereIsOne)
{
    struct Row
    {
        XVariant value;
        bool answer;
        std::int32_t kindAfter;
        const char *why;
    };
    XVariant number;
    number.SetInt(4);
    const Row rows[] = {
        {XVariant(), false, xvEmpty, "a field that joins passes no value"},
        {TypedEmpty(xvText), true, xvText, "a field that leaves passes its value type"},
        {number, true, number.GetKind(), "a constant passes its value"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        CTypeChange change;
        change.m_value = row.value;
        XVariant out;
        out.SetInt(99);
        EXPECT_EQ(change.GetValue(out), row.answer);
        EXPECT_EQ(out.GetKind(), row.kindAfter);
    }
}

TEST_F(TypeChangeFixture, FirstValueAndLatestFlagOfAStep)
{
    project->OpenStep(0, 0, true);
    project->FinalizeFront(field, TypedEmpty(xvText), false);
    project->FinalizeFront(field, TypedEmpty(xvDate), false);
    project->FinalizeFront(field, XVariant(), true);
    const TypeChangeMap changes = ChangesAtTheEnd();
    ASSERT_EQ(changes.size(), 1u);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(copies[0].IsRemoved()) << "the latest report's flag";
    EXPECT_EQ(copies[0].m_value.GetKind(), xvText) << "the value before the step";

    project->OpenStep(0, 0, true);
    EXPECT_TRUE(ChangesAtTheEnd().empty()) << "the next step starts without changes";
}

TEST_F(TypeChangeFixture, ChartSplitFormulaDropsARemovedFieldUndoably)
{
    const QByteArray original = FormulaUsing(field);
    CChart *chart = ChartWithFormula(original);
    ASSERT_NE(chart, nullptr);
    ASSERT_NE(chart->SplitFormula(), nullptr);
    ASSERT_EQ(chart->SplitFormula()->ToBytes(), original);

    RemoveFieldInAStep();
    const QByteArray retyped = FormulaOf(*chart);
    EXPECT_NE(retyped, original) << "the removed field is no longer used";

    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(FormulaOf(*chart), original);
    ASSERT_EQ(project->UndoRedo(1), 0);
    EXPECT_EQ(FormulaOf(*chart), retyped);
}

TEST_F(TypeChangeFixture, ChartWithoutTheFieldIsLeftAlone)
{
    XPtr<XObj> other;
    project->FindChild(ciFieldDef, 2, &other);
    ASSERT_TRUE(other);
    const QByteArray original = FormulaUsing(other->AsDataUnknown());
    CChart *chart = ChartWithFormula(original);
    ASSERT_NE(chart, nullptr);

    RemoveFieldInAStep();
    EXPECT_EQ(FormulaOf(*chart), original);
}

} // namespace

} // namespace kvx::test
