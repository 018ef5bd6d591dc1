// The tree panel's edits as the application carries them out: each runs on the chart model of
// the document its positions belong to, as one undoable step "Edit Tree"; positions of a closed
// document, deleted positions and a list that mixes charts change nothing; the root of a chart
// shown in branch mode stays when the rest of the selection goes; a money cell whose text is no
// money keeps its value; a deletion of every box leaves the chart one new box in its step; money is read in its field's format, a percentage field's with "%".

#include "ChartOpsTestSupport.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Services/HostNumbers.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "ZentrelClient/App/ChartModelFinder.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "ZentrelClient/App/TreePanelEdit.h"
#include "ZentrelClient/Model/ZTEditChart.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace kvx::test::TreePanelEditTest {

/// The documents the application has open: the models of the organisations listed.
class COpenModels final : public IChartModelFinder
{
public:
    CZTModel *ActiveModel() override { return active ? &active->Model() : nullptr; }
    CZTModel *ModelOfProject(XProject *project) override
    {
        for (COrgModel *org : open)
            if (org->Model().GetProject() == project)
                return &org->Model();
        return nullptr;
    }
    std::vector<COrgModel *> open;
    COrgModel *active = nullptr;
};

class TreePanelEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built && other.built);
        models.open = {&org, &other};
        models.active = &org;
    }
    /// Boxes of `which` that are no manager of each other: the leaves, `count` of them.
    static std::vector<CPosition *> Leaves(COrgModel &which, std::size_t count)
    {
        std::vector<CPosition *> leaves;
        for (CPosition *box : which.generator->Boxes())
            if (box->GetKind() == 4 && !box->IsDeleted() && ChildrenOf(box).empty() &&
                leaves.size() < count)
                leaves.push_back(box);
        return leaves;
    }
    static std::vector<XChPosition *> AsList(const std::vector<CPosition *> &boxes)
    {
        return {boxes.begin(), boxes.end()};
    }
    /// The value object of `box`'s person for the organisation's field `index`.
    static XPtr<XObj> ValueOf(COrgModel &which, CPosition *box, int index)
    {
        XPtr<XChPerson> person;
        XPtr<XObj> held;
        if (!box->Record() || !box->Record()->GetPerson(&person) || !person)
            return held;
        auto *own = dynamic_cast<CPerson *>(person.Get());
        const auto &fields = which.generator->Fields().Fields();
        if (!own || std::size_t(index) >= fields.size() ||
            !own->GetFieldValue(int(fields[std::size_t(index)]->GetId()), &held))
            held.Release();
        return held;
    }
    static XVariant Stored(XObj *value)
    {
        XVariant out;
        if (auto *object = dynamic_cast<XObject *>(value))
            object->GetValueWatched(out);
        return out;
    }

    zt::test::RecordingPrompter prompter;
    CModelTestApp app;
    COrgModel org{app, 40, COrgGenerator::EShape::Organisation, COrgGenerator::EDesign::Default};
    COrgModel other{app, 20, COrgGenerator::EShape::Organisation, COrgGenerator::EDesign::Default};
    COpenModels models;
    CTreePanelEdit tree{models};
};

TEST_F(TreePanelEdit, DeletingPositionsIsOneStepInTheDocumentTheyBelongTo)
{
    const std::vector<CPosition *> mine = Leaves(org, 3);
    const std::vector<CPosition *> theirs = Leaves(other, 2);
    ASSERT_EQ(mine.size(), 3u);
    ASSERT_EQ(theirs.size(), 2u);
    CPosition *gone = theirs[0];
    ASSERT_TRUE(tree.DeletePositions(AsList({gone})));
    const long stepsBefore = org.UndoCount();
    const long otherBefore = other.UndoCount();

    struct Row
    {
        const char *why;
        std::vector<CPosition *> given;
        bool answer;
        long mySteps;    ///< steps added to the active document's history
        long otherSteps; ///< steps added to the other document's history
    };
    const Row rows[] = {
        {"an empty list", {}, false, 0, 0},
        {"a deleted position", {gone}, false, 0, 0},
        {"positions of two charts", {mine[0], theirs[1]}, false, 0, 0},
        {"positions of the document that is not the active one", {theirs[1]}, true, 0, 1},
        {"three positions of the active document", mine, true, 1, 0},
    };
    long mySteps = stepsBefore;
    long otherSteps = otherBefore;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(tree.DeletePositions(AsList(row.given)), row.answer);
        mySteps += row.mySteps;
        otherSteps += row.otherSteps;
        EXPECT_EQ(org.UndoCount(), mySteps);
        EXPECT_EQ(other.UndoCount(), otherSteps);
        if (row.answer) {
            for (CPosition *box : row.given)
                EXPECT_TRUE(box->IsDeleted());
            CProject &history = row.mySteps ? *org.project : *other.project;
            EXPECT_EQ(NewestUndoText(history), QStringLiteral("Edit Tree"));
        }
    }
    // One Undo brings the three back.
    ASSERT_TRUE(org.Model().Undo());
    for (CPosition *box : mine)
        EXPECT_FALSE(box->IsDeleted());

    // A document closed meanwhile: its positions make no step anywhere.
    models.open = {&org};
    const std::vector<CPosition *> left = Leaves(other, 1);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_FALSE(tree.DeletePositions(AsList(left)));
    EXPECT_FALSE(left[0]->IsDeleted());
    EXPECT_EQ(other.UndoCount(), otherSteps);
}

TEST_F(TreePanelEdit, TheRootOfABranchModeChartStaysWhileTheRestGoInOneStep)
{
    XPtr<XChSubChart> subChart = org.FirstSubChart();
    ASSERT_TRUE(subChart);
    // A manager whose branch is shown alone, and two of its subordinates.
    CPosition *manager = nullptr;
    for (CPosition *box : org.generator->Boxes())
        if (!manager && box->GetKind() == 4 && ChildrenOf(box).size() >= 2)
            manager = box;
    ASSERT_NE(manager, nullptr);
    auto *chart = new CZTEditChart(subChart.Get());
    chart->Init(manager);
    org.Model().AddEditChart(chart);
    ASSERT_TRUE(chart->IsBranchMode());
    XChPosition *root = chart->GetRootBranchPosition();
    ASSERT_EQ(root, static_cast<XChPosition *>(manager));
    const std::vector<CPosition *> leaves = {ChildrenOf(manager)[0], ChildrenOf(manager)[1]};
    const long before = org.UndoCount();

    std::vector<XChPosition *> selected = {root, leaves[0], leaves[1]};
    ASSERT_TRUE(tree.DeletePositions(selected));
    EXPECT_FALSE(dynamic_cast<XObject *>(root)->IsDeleted()) << "the branch's root stays";
    EXPECT_TRUE(leaves[0]->IsDeleted() && leaves[1]->IsDeleted());
    EXPECT_EQ(org.UndoCount(), before + 1);
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Edit Tree"));
    // The root alone: nothing to delete, no step.
    EXPECT_FALSE(tree.DeletePositions({root}));
    EXPECT_EQ(org.UndoCount(), before + 1);
}

TEST_F(TreePanelEdit, DeletingEveryBoxLeavesTheChartOneNewBoxInTheSameStep)
{
    CPosition *root = COrgGenerator::RootOf(org.generator->Charts().front());
    ASSERT_NE(root, nullptr);
    std::vector<XChPosition *> every;
    std::set<long> before;
    for (CPosition *box : org.generator->Boxes())
        if (box != root && !box->IsDeleted()) {
            every.push_back(box);
            before.insert(box->GetID());
        }
    ASSERT_GT(every.size(), 10u);
    const CProjectRecording chartBefore = ChartState(*org.project);
    const long steps = org.UndoCount();

    ASSERT_TRUE(tree.DeletePositions(every));
    EXPECT_EQ(org.UndoCount(), steps + 1);
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Edit Tree"));
    const std::vector<CPosition *> tops = ChildrenOf(root);
    ASSERT_EQ(tops.size(), 1u) << "one box to work from";
    EXPECT_EQ(before.count(tops.front()->GetID()), 0u) << "a new box";
    EXPECT_TRUE(ChildrenOf(tops.front()).empty());

    ASSERT_TRUE(org.Model().Undo());
    EXPECT_TRUE(ChartDifferences(chartBefore, ChartState(*org.project)).empty())
        << "one Undo gives every box back and takes the new one away";
}

TEST_F(TreePanelEdit, AMoneyCellKeepsItsValueWhenTheTextIsNoMoney)
{
    CPosition *box = Leaves(org, 1).front();
    // Held for the test: a value the user empties may leave its person.
    const XPtr<XObj> salaryHeld = ValueOf(org, box, COrgFields::salaryField);
    const XPtr<XObj> departmentHeld = ValueOf(org, box, COrgFields::departmentField);
    XObj *salary = salaryHeld.Get();
    XObj *department = departmentHeld.Get();
    ASSERT_TRUE(salary && department);
    ASSERT_EQ(dynamic_cast<XChFieldVal *>(salary)->GetType(), 3) << "a money field";

    struct Row
    {
        const char *why;
        XObj *cell;
        const char *typed;
        bool answer;
        int kind;           ///< the stored value's kind afterwards
        std::int64_t money; ///< for money, in ten-thousandths
        const char *text;   ///< for text
    };
    const Row rows[] = {
        {"money read", salary, "1250", true, xvMoney, 12500000, nullptr},
        {"no money: refused, the value kept", salary, "twelve hundred", false, xvMoney, 12500000,
         nullptr},
        {"garbage after a number: refused", salary, "12x4", false, xvMoney, 12500000, nullptr},
        {"an empty money cell is cleared", salary, "", true, xvEmpty, 0, nullptr},
        {"a text cell takes the text", department, "Audit", true, xvText, 0, "Audit"},
        {"and the empty text", department, "", true, xvText, 0, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const long before = org.UndoCount();
        EXPECT_EQ(tree.SetTreeCellValue(row.cell, QString::fromUtf8(row.typed)), row.answer);
        EXPECT_EQ(org.UndoCount(), before + (row.answer ? 1 : 0));
        if (row.answer) {
            EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Edit Tree"));
        }
        const XVariant stored = Stored(row.cell);
        if (row.kind == xvEmpty) {
            EXPECT_TRUE(stored.IsEmpty()) << stored.GetKind();
            continue;
        }
        EXPECT_EQ(stored.GetKind(), row.kind);
        if (row.kind == xvMoney) {
            EXPECT_EQ(stored.GetMoney(), row.money);
        }
        if (row.text) {
            EXPECT_EQ(stored.GetText(), QString::fromUtf8(row.text));
        }
    }
}

TEST_F(TreePanelEdit, MoneyIsReadInItsFieldsFormatAndAPercentageFieldTakesItsSign)
{
    CPosition *box = Leaves(org, 1).front();
    const XPtr<XObj> salaryHeld = ValueOf(org, box, COrgFields::salaryField);
    auto *salary = dynamic_cast<XChFieldVal *>(salaryHeld.Get());
    ASSERT_NE(salary, nullptr);
    XPtr<XChFieldDef> definition;
    ASSERT_TRUE(salary->GetFieldDef(&definition) && definition);
    // A field of the money category (a plain money field keeps no format of its own) ...
    CFieldDef *own = CFieldDef::Of(definition.Get());
    ASSERT_NE(own, nullptr);
    const auto giveSchema = [&](std::int32_t schema) {
        XPropAuto<CFieldDefStyleProp> typed(CFieldDefStyle::mSchema);
        typed.m_schema = schema;
        ASSERT_EQ(org.project->ExecuteCommand(
                      XCommand(static_cast<XObj *>(definition.Get()), &typed)),
                  0);
    };
    giveSchema(0xA03);
    // ... and its money format as Define Fields sets it: "kr" for its sign, two decimals.
    constexpr std::int32_t members = CMoneyStyle::mDecimals | CMoneyStyle::mGrouping |
                                     CMoneyStyle::mNegativeFormat | CMoneyStyle::mCurrencySymbol;
    XPropAuto<CMoneyStyleProp> crowns(members);
    crowns.m_grouping = 3;
    crowns.m_decimals = 2;
    crowns.m_negativeFormat = 8;
    crowns.m_currencySymbol = {u'k', u'r'};
    ASSERT_EQ(org.project->ExecuteCommand(
                  XCommand(static_cast<XObj *>(definition.Get()), &crowns)),
              0);

    struct Row
    {
        const char *why;
        bool percent;       ///< the field made a percentage field first
        const char *typed;
        bool answer;
        std::int64_t money; ///< the value afterwards, in ten-thousandths
    };
    const Row rows[] = {
        {"as the field shows it, with its sign", false, nullptr, true, 12505000},
        {"without it", false, "980.25", true, 9802500},
        {"beyond the currency range: refused, the value kept", false, "1000000000000000000", false, 9802500},
        {"no number: refused", false, "kr", false, 9802500},
        {"a percentage with its sign", true, "12.5 %", true, 125000},
        {"and without it", true, "7.25", true, 72500},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        if (row.percent && salary->GetSchema() != CFieldValueText::percentSchema)
            giveSchema(CFieldValueText::percentSchema);
        ASSERT_EQ(salary->GetSchema() == CFieldValueText::percentSchema, row.percent);
        const long before = org.UndoCount();
        const QString typed = row.typed ? QString::fromUtf8(row.typed)
                                        : CHostNumbers::FormatMoney(row.money, &crowns);
        if (!row.typed) {
            EXPECT_TRUE(typed.contains(QLatin1String("kr"))) << typed.toStdString();
        }
        EXPECT_EQ(tree.SetTreeCellValue(salaryHeld.Get(), typed), row.answer)
            << typed.toStdString();
        EXPECT_EQ(org.UndoCount(), before + (row.answer ? 1 : 0));
        const XVariant stored = Stored(salaryHeld.Get());
        ASSERT_EQ(stored.GetKind(), xvMoney);
        EXPECT_EQ(stored.GetMoney(), row.money);
    }
}

TEST_F(TreePanelEdit, AnAmountCellTakesANumberAndRefusesTextWithoutDigits)
{
    CPosition *box = Leaves(org, 1).front();
    XPtr<XObj> amountHeld;
    for (int index = 0; index < COrgFields::fieldCount && !amountHeld; ++index) {
        XPtr<XObj> value = ValueOf(org, box, index);
        if (auto *field = dynamic_cast<XChFieldVal *>(value.Get()); field && field->GetType() == 4)
            amountHeld = value;
    }
    ASSERT_TRUE(amountHeld) << "the organisation has an amount field";
    struct Row
    {
        const char *typed;
        bool answer;
        double amount; ///< the value afterwards
    };
    const Row rows[] = {{"1234.5", true, 1234.5}, {"12", true, 12.0}, {".", false, 12.0},
                        {"many", false, 12.0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.typed);
        const long before = org.UndoCount();
        EXPECT_EQ(tree.SetTreeCellValue(amountHeld.Get(), QString::fromUtf8(row.typed)),
                  row.answer);
        EXPECT_EQ(org.UndoCount(), before + (row.answer ? 1 : 0));
        const XVariant stored = Stored(amountHeld.Get());
        ASSERT_EQ(stored.GetKind(), xvAmount);
        EXPECT_DOUBLE_EQ(stored.GetDouble(), row.amount);
    }
}

TEST_F(TreePanelEdit, MoveDownIsRefusedForAnOnlySubordinateAndForAllOfThem)
{
    // A manager with several subordinates, and a leaf given one subordinate of its own.
    CPosition *several = nullptr;
    for (CPosition *box : org.generator->Boxes())
        if (!several && ChildrenOf(box).size() >= 3 && ManagerOf(box))
            several = box;
    ASSERT_NE(several, nullptr);
    CPosition *leaf = Leaves(org, 1).front();
    XPtr<XChPosition> made;
    ASSERT_TRUE(org.Model().InsertPosition(CZTModel::ikSubordinate, leaf, &made, 0, false));
    ASSERT_EQ(ChildrenOf(leaf).size(), 1u);
    CPosition *only = ChildrenOf(leaf).front();
    const std::vector<CPosition *> subordinates = ChildrenOf(several);
    struct Row
    {
        const char *why;
        std::vector<CPosition *> given;
        bool demote;
    };
    const Row rows[] = {
        {"the only subordinate", {only}, false},
        {"one of several", {subordinates[1]}, true},
        {"all of them", subordinates, false},
        {"two of different managers", {subordinates[0], only}, false},
        {"nothing", {}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(tree.CanDemotePositions(AsList(row.given)), row.demote);
    }
    // Move Up needs a position two levels above, the same for all.
    CPosition *top = COrgGenerator::RootOf(org.generator->Charts().front());
    EXPECT_FALSE(tree.CanPromotePositions(AsList({top})));
    EXPECT_TRUE(tree.CanPromotePositions(AsList(subordinates)));
}

TEST_F(TreePanelEdit, MovingUnderAnotherManagerIsOneStepAndABranchNeverGoesBelowItself)
{
    // Two managers of several subordinates each, and one of the second's subordinates.
    std::vector<CPosition *> managers;
    for (CPosition *box : org.generator->Boxes())
        if (managers.size() < 2 && box->GetKind() == 4 && ChildrenOf(box).size() >= 2 &&
            ManagerOf(box))
            managers.push_back(box);
    ASSERT_EQ(managers.size(), 2u);
    CPosition *moved = ChildrenOf(managers[1]).front();
    CPosition *below = ChildrenOf(managers[0]).front();
    CPosition *foreign = Leaves(other, 1).front();
    struct Row
    {
        const char *why;
        CPosition *target;
        std::vector<CPosition *> given;
        bool answer;
    };
    const Row rows[] = {
        {"no positions", managers[0], {}, false},
        {"no target", nullptr, {moved}, false},
        {"a branch onto its own subordinate", below, {managers[0]}, false},
        {"a position onto itself", moved, {moved}, false},
        {"a position of another chart", managers[0], {foreign}, false},
        {"a box under another manager", managers[0], {moved}, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const long before = org.UndoCount();
        const long otherBefore = other.UndoCount();
        EXPECT_EQ(tree.MovePositions(row.target, AsList(row.given)), row.answer);
        EXPECT_EQ(org.UndoCount(), before + (row.answer ? 1 : 0));
        EXPECT_EQ(other.UndoCount(), otherBefore);
        if (row.answer) {
            EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Edit Tree"));
            for (CPosition *box : row.given)
                EXPECT_EQ(ManagerOf(box), row.target);
        }
    }
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_EQ(ManagerOf(moved), managers[1]) << "one Undo puts it back";
}

TEST_F(TreePanelEdit, MoveUpAndDownTakeAPositionPastItsSiblingInOneStep)
{
    CPosition *manager = nullptr;
    for (CPosition *box : org.generator->Boxes())
        if (!manager && box->GetKind() == 4 && ChildrenOf(box).size() >= 3)
            manager = box;
    ASSERT_NE(manager, nullptr);
    const std::vector<CPosition *> first = ChildrenOf(manager);
    CPosition *stranger = nullptr;
    for (CPosition *leaf : Leaves(org, 40))
        if (!stranger && ManagerOf(leaf) != manager)
            stranger = leaf;
    ASSERT_NE(stranger, nullptr);
    struct Row
    {
        const char *why;
        bool up;
        std::vector<CPosition *> given;
        bool answer;
        std::vector<CPosition *> order; ///< the manager's subordinates afterwards
    };
    const Row rows[] = {
        {"the position alone", true, {first[1]}, false, first},
        {"a position and one that is no sibling", true, {first[1], stranger}, false, first},
        {"the position and itself", false, {first[1], first[1]}, false, first},
        {"up past the previous sibling", true, {first[1], first[0]}, true,
         {first[1], first[0], first[2]}},
        {"down past the next sibling, back in place", false, {first[1], first[0]}, true, first},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const long before = org.UndoCount();
        const bool answer = row.up ? tree.MovePositionUp(AsList(row.given))
                                   : tree.MovePositionDown(AsList(row.given));
        EXPECT_EQ(answer, row.answer);
        EXPECT_EQ(org.UndoCount(), before + (row.answer ? 1 : 0));
        std::vector<CPosition *> now = ChildrenOf(manager);
        now.resize(std::min(now.size(), row.order.size()));
        EXPECT_EQ(now, row.order);
    }
}

TEST_F(TreePanelEdit, AddPositionMakesOneSubordinateInOneStep)
{
    CPosition *leaf = Leaves(org, 1).front();
    const long before = org.UndoCount();
    XChPosition *made = tree.AddPosition(leaf);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(org.UndoCount(), before + 1);
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Edit Tree"));
    ASSERT_EQ(ChildrenOf(leaf).size(), 1u);
    EXPECT_EQ(static_cast<XChPosition *>(ChildrenOf(leaf).front()), made);
    // No manager, or one of a document closed meanwhile: nothing made.
    EXPECT_EQ(tree.AddPosition(nullptr), nullptr);
    models.open = {&org};
    EXPECT_EQ(tree.AddPosition(Leaves(other, 1).front()), nullptr);
    EXPECT_EQ(org.UndoCount(), before + 1);
}

} // namespace kvx::test::TreePanelEditTest
