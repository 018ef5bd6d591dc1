// Counting and totalling formula fields over a generated organisation: counts over branches,
// totals over direct subordinates recalculated after an edit, a condition a box must meet, and
// a grouped view built from a chart's grouping expression.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/ValueMap.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Formulas/Aggregates.h"
#include "Corvalin/Formulas/GroupView.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XCommand.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace kvx::test::AggregatesTest {

XObj *AsObj(CFieldDef *field)
{
    return static_cast<XObj *>(static_cast<XChFieldDef *>(field));
}

class AggregatesFixture : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        generator = std::make_unique<COrgGenerator>(Project(), 60);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        chart = dynamic_cast<CChart *>(generator->Charts().front());
        grade = generator->Fields().Fields()[9]; // a number every person holds
        ASSERT_TRUE(chart && grade && (grade->FieldType() == 4));
    }
    void TearDown() override
    {
        generator.reset();
        ProjectTeardownFixture::TearDown();
    }

    /// A formula field of `function` over `range`, reading `read` (none: no argument).
    CFieldDef *Formula(const char (&function)[4], const char (&range)[4], CFieldDef *read,
                       CExpression *condition = nullptr)
    {
        XPtr<XChFieldDef> made;
        {
            CDoingScope step(&Project());
            Project().NewFieldDef(&made, -1);
        }
        auto *field = dynamic_cast<CFieldDef *>(made.Get());
        if (!field)
            return nullptr;
        XPropAuto<CFormula6Prop> formula(CFormula6::mFunction | CFormula6::mExpression);
        formula.m_function = ThreeLetterCode(function);
        formula.m_scope = ThreeLetterCode(range);
        if (read) {
            CFormulaArg argument;
            argument.value.SetObject(AsObj(read));
            formula.m_arguments.push_back(argument);
        }
        formula.m_hasExpression = condition ? 1 : 0;
        formula.m_expression = condition;
        CDoingScope step(&Project());
        field->SetProp(&formula);
        return field;
    }

    static XVariant ValueIn(CPosition *box, CFieldDef *field)
    {
        CFieldVal *held = box_field_value::ValueOf(box, field);
        return held ? held->StoredValue() : XVariant();
    }
    double Grade(CPosition *box) const
    {
        const XVariant value = ValueIn(box, grade);
        return value.GetKind() == xvAmount ? value.GetDouble() : 0.0;
    }
    void SetGrade(CPosition *box, double value)
    {
        XVariant given;
        given.SetDouble(value, xvAmount);
        CDoingScope step(&Project());
        box_field_value::ValueOf(box, grade)->SetValue(given);
    }
    /// `grade > threshold` as a condition.
    XPtr<CExpression> GradeAbove(double threshold)
    {
        XVariant limit;
        limit.SetDouble(threshold, xvAmount);
        return XPtr<CExpression>(new CExpression(
            new expression::CExprBinaryNode(new expression::CExprValueNode(AsObj(grade)),
                                            new expression::CExprConstNode(limit, false),
                                            expression::boGreater),
            nullptr));
    }

    std::unique_ptr<COrgGenerator> generator;
    CChart *chart = nullptr;
    CFieldDef *grade = nullptr;
};

TEST_F(AggregatesFixture, CountsOverBranchesMatchTheBranchSizes)
{
    CFieldDef *withManager = Formula("cnt", "brn", nullptr);
    CFieldDef *belowOnly = Formula("cnt", "bre", nullptr);
    ASSERT_TRUE(withManager && belowOnly);
    const kvxutils::CAggregatesResult result = kvxutils::RecalcChartAggregates(*chart);
    EXPECT_EQ(result.calculated, 2);
    const auto sizes = generator->BranchSizes();
    for (CPosition *box : generator->Boxes()) {
        ASSERT_EQ(ValueIn(box, withManager).GetKind(), xvAmount);
        EXPECT_EQ(ValueIn(box, withManager).GetDouble(), sizes.at(box));
        EXPECT_EQ(ValueIn(box, belowOnly).GetDouble(), sizes.at(box) - 1);
    }
}

TEST_F(AggregatesFixture, TotalsFollowAnEditWhenTheChartRecalculates)
{
    CFieldDef *direct = Formula("sum", "sub", grade);
    CFieldDef *branch = Formula("sum", "brn", grade);
    ASSERT_TRUE(direct && branch);
    chart->RecalcAggregates();
    auto expected = [this] {
        std::map<CPosition *, double> directTotals;
        std::map<CPosition *, double> branchTotals;
        for (CPosition *box : generator->Boxes()) {
            const double value = Grade(box);
            branchTotals[box] += value;
            CPosition *manager = box->ParentBoxSkippingGroup();
            if (manager)
                directTotals[manager] += value;
            for (CPosition *above = manager; above; above = above->ParentBoxSkippingGroup())
                branchTotals[above] += value;
        }
        return std::make_pair(directTotals, branchTotals);
    };
    auto check = [&](const char *when) {
        const auto [directTotals, branchTotals] = expected();
        for (CPosition *box : generator->Boxes()) {
            const auto found = directTotals.find(box);
            if (found == directTotals.end()) {
                EXPECT_EQ(ValueIn(box, direct).GetKind(), xvEmpty) << when << ": no subordinates";
            } else {
                EXPECT_DOUBLE_EQ(ValueIn(box, direct).GetDouble(), found->second) << when;
            }
            EXPECT_DOUBLE_EQ(ValueIn(box, branch).GetDouble(), branchTotals.at(box)) << when;
        }
    };
    check("first");

    CPosition *top = generator->Boxes().front();
    CPosition *leaf = generator->Boxes().back();
    const double topBranchBefore = ValueIn(top, branch).GetDouble();
    SetGrade(leaf, Grade(leaf) + 100);
    chart->RecalcAggregates();
    EXPECT_DOUBLE_EQ(ValueIn(top, branch).GetDouble(), topBranchBefore + 100);
    check("after the edit");
}

TEST_F(AggregatesFixture, UndoAndRedoOfABranchMoveBringTheCountsBackWithTheTree)
{
    CFieldDef *counted = Formula("cnt", "brn", nullptr);
    ASSERT_NE(counted, nullptr);
    chart->RecalcAggregates();
    auto counts = [&] {
        std::map<int, double> byBox;
        for (CPosition *box : generator->Boxes())
            byBox[box->GetId()] = ValueIn(box, counted).GetDouble();
        return byBox;
    };
    // A box two levels down moves with its branch under another box below the top.
    CPosition *top = generator->Boxes().front();
    CPosition *moved = nullptr;
    for (CPosition *box : generator->Boxes()) {
        CPosition *owner = CHierarchyEdit::OwnerOf(box);
        if (owner && CHierarchyEdit::OwnerOf(owner) == top && !moved)
            moved = box;
    }
    ASSERT_NE(moved, nullptr);
    CPosition *target = nullptr;
    for (CPosition *box : generator->Boxes()) {
        if (!target && CHierarchyEdit::OwnerOf(box) == top && box != CHierarchyEdit::OwnerOf(moved))
            target = box;
    }
    ASSERT_NE(target, nullptr);
    const auto before = counts();
    {
        CDoingScope step(&Project());
        ASSERT_EQ(CHierarchyEdit(*generator->Hierarchy()).MoveBoxUnder(moved, target, true),
                  CHierarchyEdit::EMove::Moved);
    }
    const auto after = counts();
    ASSERT_NE(after, before) << "the step's end counted the moved branch";
    struct Way
    {
        const char *what;
        std::function<int(int)> undoRedo;
    };
    const Way ways[] = {
        {"inside the application's step",
         [this](int n) {
             CDoingScope step(&Project());
             return Project().UndoRedo(n);
         }},
        {"by the undo command alone",
         [this](int n) {
             return Project().ExecuteCommand(XCommand::ForInteger(ckUndoRedo, n, nullptr));
         }},
    };
    for (const Way &way : ways) {
        EXPECT_EQ(way.undoRedo(-1), 0) << way.what;
        EXPECT_EQ(counts(), before) << way.what << ": undone";
        EXPECT_EQ(way.undoRedo(1), 0) << way.what;
        EXPECT_EQ(counts(), after) << way.what << ": redone";
    }
}

// A large branch moved far across a larger organisation, and the move undone and redone: every
// box of both charts shows the count it showed before the move, then after it.
TEST_F(AggregatesFixture, UndoOfALargeBranchMoveGivesBackEveryCountTheMoveChanged)
{
    generator.reset();
    generator = std::make_unique<COrgGenerator>(Project(), 10000);
    ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
    CFieldDef *counted = Formula("cnt", "brn", nullptr);
    ASSERT_NE(counted, nullptr);
    {
        // The field's first values come from a step's end, as the user's recalculation does.
        CDoingScope step(&Project());
        dynamic_cast<CChart *>(generator->Charts().front())->RecalcAggregates();
        dynamic_cast<CChart *>(generator->Charts().back())->RecalcAggregates();
    }
    const std::vector<CPosition *> every = generator->RecordBoxesOfEveryChart();
    auto counts = [&] {
        std::vector<double> values;
        values.reserve(every.size());
        for (CPosition *box : every)
            values.push_back(ValueIn(box, counted).GetDouble());
        return values;
    };
    auto differing = [](const std::vector<double> &a, const std::vector<double> &b) {
        int differ = 0;
        for (std::size_t at = 0; at < a.size(); ++at)
            differ += a[at] != b[at] ? 1 : 0;
        return differ;
    };
    // The branch closest to 1,000 boxes, moved under the last box made outside it.
    const auto sizes = generator->BranchSizes();
    CPosition *branch = nullptr;
    for (CPosition *box : generator->Boxes()) {
        if (!branch || std::abs(sizes.at(box) - 1000) < std::abs(sizes.at(branch) - 1000))
            branch = box;
    }
    CPosition *target = nullptr;
    for (auto at = generator->Boxes().rbegin(); at != generator->Boxes().rend() && !target;
         ++at) {
        bool inside = false;
        for (CPosition *up = *at; up && !inside; up = up->ParentBox())
            inside = up == branch;
        if (!inside)
            target = *at;
    }
    ASSERT_TRUE(branch && target);
    ASSERT_GT(sizes.at(branch), 500);
    const std::vector<double> before = counts();
    {
        CDoingScope step(&Project());
        ASSERT_EQ(CHierarchyEdit(*generator->Hierarchy()).MoveBoxUnder(branch, target, true),
                  CHierarchyEdit::EMove::Moved);
    }
    const std::vector<double> after = counts();
    ASSERT_GT(differing(before, after), 0) << "the step's end counted the moved branch";
    EXPECT_EQ(ValueIn(target, counted).GetDouble(), 1 + sizes.at(branch));
    EXPECT_EQ(Project().UndoRedo(-1), 0);
    EXPECT_EQ(differing(counts(), before), 0) << "undone";
    EXPECT_EQ(Project().UndoRedo(1), 0);
    EXPECT_EQ(differing(counts(), after), 0) << "redone";
    EXPECT_EQ(Project().UndoRedo(-1), 0);
    EXPECT_EQ(differing(counts(), before), 0) << "undone again";
}

TEST_F(AggregatesFixture, OnlyBoxesMeetingTheConditionAreCounted)
{
    const double threshold = Grade(generator->Boxes().front());
    XPtr<CExpression> condition = GradeAbove(threshold);
    CFieldDef *counted = Formula("cnt", "all", nullptr, condition.Get());
    ASSERT_NE(counted, nullptr);
    chart->RecalcAggregates();
    int above = 0;
    for (CPosition *box : generator->Boxes())
        above += Grade(box) > threshold ? 1 : 0;
    ASSERT_GT(above, 0);
    ASSERT_LT(above, static_cast<int>(generator->Boxes().size()));
    for (CPosition *box : generator->Boxes())
        EXPECT_EQ(ValueIn(box, counted).GetDouble(), above) << "every box gets the whole chart's";
}

TEST_F(AggregatesFixture, YearIsComputedLikeEveryOtherFunction)
{
    CFieldDef *date = generator->Fields().Fields()[8];
    CFieldDef *year = Formula("yer", "slf", date);
    ASSERT_NE(year, nullptr);
    ASSERT_EQ(year->FormulaFunction(), ThreeLetterCode("yer"));
    const kvxutils::CAggregatesResult result = kvxutils::RecalcChartAggregates(*chart);
    EXPECT_EQ(result.calculated, 1);
    for (CPosition *box : generator->Boxes()) {
        const XVariant given = ValueIn(box, date);
        ASSERT_EQ(given.GetKind(), xvDate);
        const int expected =
            QDate(1899, 12, 30).addDays(static_cast<qint64>(given.GetDouble())).year();
        EXPECT_EQ(ValueIn(box, year).GetDouble(), expected);
    }
}

TEST_F(AggregatesFixture, ValueMapsAndTextFunctionsGiveEachBoxItsOwnOrItsManagersValue)
{
    CFieldDef *department = generator->Fields().Fields()[3];
    CFieldDef *mapped = Formula("map", "slf", department);
    CFieldDef *upper = Formula("upr", "mgr", department);
    CFieldDef *reportsTo = Formula("ref", "mgr", department);
    ASSERT_TRUE(mapped && upper && reportsTo && mapped->ValueMap());
    CPosition *top = generator->Boxes().front();
    const XVariant topDepartment = ValueIn(top, department);
    ASSERT_EQ(topDepartment.GetKind(), xvText);
    {
        XPtr<CMapsTo6> map = mapped->ValueMap()->CopyEx(true);
        XVariant shown;
        shown.SetText(QStringLiteral("Head office"));
        ASSERT_TRUE(map->SetAt(topDepartment, shown, false));
        shown.SetText(QStringLiteral("Elsewhere"));
        XVariant other;
        other.SetText(QStringLiteral("no such department"));
        ASSERT_TRUE(map->SetAt(other, shown, true));
        XPropAuto<CFormula6Prop> record(CFormula6::mValueMap);
        record.m_valueMap = map.Get();
        CDoingScope step(&Project());
        mapped->SetProp(&record);
    }
    kvxutils::RecalcChartAggregates(*chart);
    for (CPosition *box : generator->Boxes()) {
        const bool sameAsTop = ValueIn(box, department) == topDepartment;
        EXPECT_EQ(ValueIn(box, mapped).GetText(),
                  sameAsTop ? QStringLiteral("Head office") : QStringLiteral("Elsewhere"));
        CPosition *manager = box->ParentBoxSkippingGroup();
        if (manager && manager->IsRecordBox()) {
            EXPECT_EQ(ValueIn(box, upper).GetText(),
                      ValueIn(manager, department).GetText().toUpper());
            EXPECT_EQ(ValueIn(box, reportsTo).GetText(), ValueIn(manager, department).GetText());
        } else {
            EXPECT_EQ(ValueIn(box, upper).GetKind(), xvEmpty) << "the top has no manager";
        }
    }
}

TEST_F(AggregatesFixture, AGroupedViewMarksTheBoxesTheExpressionHoldsFor)
{
    const double threshold = Grade(generator->Boxes().front());
    XPtr<CDataUnknown> group;
    {
        CDoingScope step(&Project());
        Project().Creation().NewExpGroup(&group);
        ASSERT_TRUE(group);
        const QByteArray expression = GradeAbove(threshold)->ToBytes();
        group->SetFieldValue(17, expression.constData(), static_cast<int>(expression.size()));
        const std::int32_t id = group->GetId();
        chart->SetFieldValue(26, &id, 0);
    }
    ASSERT_TRUE(chart->RebuildGroupView());
    std::vector<CPosition *> expected;
    for (CPosition *box : generator->Boxes()) {
        const bool holds = Grade(box) > threshold;
        EXPECT_EQ(box->Flags() & 0x70, holds ? 0u : 0x20u) << "the others are shown muted";
        if (holds)
            expected.push_back(box);
    }
    ASSERT_FALSE(expected.empty());
    std::vector<CPosition *> grouped;
    chart->ResetGroupView(&grouped);
    std::sort(grouped.begin(), grouped.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(grouped, expected);
    EXPECT_EQ(chart->GroupViewState(), 0);

    // A display mode that leaves the others out excludes them, but for the managers of boxes
    // of the group, which stay muted.
    XPropAuto<CExpGroupStyleProp> mode(CExpGroupStyle::mGroupValue);
    mode.m_groupValue = 2;
    {
        CDoingScope step(&Project());
        group->SetProp(&mode);
    }
    ASSERT_TRUE(kvxutils::BuildGroupView(*chart));
    EXPECT_EQ(chart->GroupViewState(), 2);
    const std::function<bool(CPosition *)> holdsBelow = [&](CPosition *box) {
        for (const XPtr<CPosition> &child : box->Children()) {
            if ((child->IsRecordBox() && Grade(child.Get()) > threshold) ||
                holdsBelow(child.Get()))
                return true;
        }
        return false;
    };
    for (CPosition *box : generator->Boxes()) {
        const std::uint32_t outside = holdsBelow(box) ? 0x20u : 0x10u;
        EXPECT_EQ(box->Flags() & 0x70, Grade(box) > threshold ? 0u : outside);
    }
}

TEST_F(AggregatesFixture, CountsOverEveryRangeMatchTheTreeAroundEachBox)
{
    // The tree as the parents of the record boxes tell it, groups looked through.
    std::map<CPosition *, CPosition *> manager;
    std::map<CPosition *, int> depth;
    std::map<CPosition *, int> subordinates;
    std::map<CPosition *, int> sameManager;
    std::map<int, int> perDepth;
    for (CPosition *box : generator->Boxes()) {
        CPosition *above = box->ParentBoxSkippingGroup();
        manager[box] = above && above->IsRecordBox() ? above : nullptr;
        int levels = 0;
        for (CPosition *at = manager[box]; at; at = manager.count(at) ? manager[at] : nullptr)
            ++levels;
        depth[box] = levels;
        ++perDepth[levels];
        ++sameManager[manager[box]];
        if (manager[box])
            ++subordinates[manager[box]];
    }
    struct Case
    {
        char range[4];
        std::function<int(CPosition *)> expected;
    };
    const Case cases[] = {
        {"slf", [](CPosition *) { return 1; }},
        {"mgr", [&](CPosition *b) { return manager[b] ? 1 : 0; }},
        {"ame", [&](CPosition *b) { return depth[b]; }},
        {"ami", [&](CPosition *b) { return depth[b] + 1; }},
        {"sub", [&](CPosition *b) { return subordinates[b]; }},
        {"sui", [&](CPosition *b) { return subordinates[b] + 1; }},
        {"lvl", [&](CPosition *b) { return perDepth[depth[b]]; }},
        {"sib", [&](CPosition *b) { return sameManager[manager[b]]; }},
        {"top", [&](CPosition *) { return perDepth[0]; }},
    };
    for (const Case &c : cases) {
        CFieldDef *counted = Formula("cnt", c.range, nullptr);
        ASSERT_NE(counted, nullptr) << c.range;
        ASSERT_EQ(counted->FormulaScope(), ThreeLetterCode(c.range)) << c.range;
    }
    kvxutils::RecalcChartAggregates(*chart);
    XPtr<XIterator> fields;
    Project().GetFieldDefs(&fields);
    for (const Case &c : cases) {
        CFieldDef *counted = nullptr;
        fields->xiRestart();
        for (XPtr<XObj> next; fields->Next(next);) {
            auto *field = dynamic_cast<CFieldDef *>(next.Get());
            if (field && field->IsFormulaField() &&
                field->FormulaScope() == ThreeLetterCode(c.range))
                counted = field;
        }
        ASSERT_NE(counted, nullptr) << c.range;
        for (CPosition *box : generator->Boxes())
            EXPECT_EQ(ValueIn(box, counted).GetDouble(), c.expected(box)) << c.range;
    }
}

TEST_F(AggregatesFixture, OptionsLeaveAssistantsOrTheOthersAndExcludedBoxesOut)
{
    CFieldDef *assistants = Formula("cnt", "all", nullptr);
    CFieldDef *others = Formula("cnt", "all", nullptr);
    ASSERT_TRUE(assistants && others);
    for (auto [field, mode] : {std::pair{assistants, 2}, std::pair{others, 1}}) {
        XPropAuto<CFormula6Prop> option(CFormula6::mOption2);
        option.m_option2 = mode;
        CDoingScope step(&Project());
        field->SetProp(&option);
    }
    CPosition *leftOut = generator->Boxes().back();
    chart->SetBoxGrouping(leftOut, 0x10);
    kvxutils::RecalcChartAggregates(*chart);
    int assistantCount = 0;
    int otherCount = 0;
    for (CPosition *box : generator->Boxes()) {
        if (box == leftOut)
            continue;
        ++(box->GetKind() == CPosition::pkAssistantBox ? assistantCount : otherCount);
    }
    ASSERT_GT(assistantCount, 0);
    CPosition *top = generator->Boxes().front();
    EXPECT_EQ(ValueIn(top, assistants).GetDouble(), assistantCount);
    EXPECT_EQ(ValueIn(top, others).GetDouble(), otherCount);
}

TEST_F(AggregatesFixture, AveragesExtremesAndNonZeroCountsOverDirectSubordinates)
{
    SetGrade(generator->Boxes()[1], 0.0); // a zero for the non-zero count to leave out
    std::map<CPosition *, std::vector<double>> values;
    for (CPosition *box : generator->Boxes()) {
        CPosition *manager = box->ParentBoxSkippingGroup();
        if (manager && manager->IsRecordBox())
            values[manager].push_back(Grade(box));
    }
    struct Case
    {
        char function[4];
        std::function<double(const std::vector<double> &)> expected;
    };
    const Case cases[] = {
        {"avg",
         [](const std::vector<double> &v) {
             double total = 0;
             for (double each : v)
                 total += each;
             return total / static_cast<double>(v.size());
         }},
        {"max", [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); }},
        {"min", [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); }},
        {"cmp",
         [](const std::vector<double> &v) {
             return static_cast<double>(
                 std::count_if(v.begin(), v.end(), [](double each) { return each != 0.0; }));
         }},
    };
    std::vector<CFieldDef *> fields;
    for (const Case &c : cases)
        fields.push_back(Formula(c.function, "sub", grade));
    EXPECT_EQ(kvxutils::RecalcChartAggregates(*chart).calculated, 4);
    bool sawZero = false;
    for (std::size_t at = 0; at < fields.size(); ++at) {
        ASSERT_NE(fields[at], nullptr) << cases[at].function;
        for (const auto &[manager, given] : values) {
            sawZero = sawZero || std::count(given.begin(), given.end(), 0.0) > 0;
            EXPECT_DOUBLE_EQ(ValueIn(manager, fields[at]).GetDouble(), cases[at].expected(given))
                << cases[at].function;
        }
        EXPECT_EQ(ValueIn(generator->Boxes().back(), fields[at]).GetKind(),
                  at == 3 ? xvAmount : xvEmpty)
            << cases[at].function << ": a box without subordinates";
    }
    EXPECT_TRUE(sawZero) << "the non-zero count met a zero";
}

} // namespace kvx::test::AggregatesTest
