// The hierarchy's edits of its organisation, repeated in every chart: tables of a tree before,
// the edit, and the tree after in both charts; undo gives the tree before back and redo the
// tree after.

#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChRecord.h"
#include "TreeEditBoard.h"

#include <gtest/gtest.h>

#include <functional>

namespace kvx::test::HierarchyEditTest {

using tree_edit_board::TreeBoard;

struct EditRow
{
    const char *name;
    std::function<void(TreeBoard &)> build;
    std::function<void(CHierarchyEdit &, TreeBoard &)> edit;
    const char *before;
    const char *after;
    /// The other chart's tree after the edit when it differs from the home chart's.
    const char *otherAfter = nullptr;
};

/// T(10(11(13),12)): a manager with two subordinates, the first with one of its own.
void smallTree(TreeBoard &tree)
{
    tree.Box(-1, 10);
    tree.Box(10, 11);
    tree.Box(10, 12);
    tree.Box(11, 13);
}

/// T(10(11(13),12(14,15))): the second subordinate with two of its own.
void widerTree(TreeBoard &tree)
{
    smallTree(tree);
    tree.Box(12, 14);
    tree.Box(12, 15);
}

/// T(10(c60(13),11,12),15): 11 and 12 co-manage, their shared subordinate under the
/// co-manager box.
void coManagedTree(TreeBoard &tree)
{
    tree.Box(-1, 10);
    tree.Box(10, 11);
    tree.Box(10, 12);
    tree.CoManagerStyle(10, 60);
    tree.Box(60, 13);
    tree.Box(-1, 15);
}

/// T(10(G(11,12))): two of the manager's subordinates gathered in a demote group.
void groupedTree(TreeBoard &tree)
{
    tree.Box(-1, 10);
    tree.Group(10, 50);
    tree.Box(50, 11);
    tree.Box(50, 12);
}

const EditRow editRows[] = {
    {"RightCoWorker", smallTree,
     [](CHierarchyEdit &edit, TreeBoard &tree) {
         edit.AddCoWorker(nullptr, tree.At(11), false, -1);
     },
     "T(10(11(13),12))", "T(10(11(13),100,12))"},
    {"LeftCoWorker", smallTree,
     [](CHierarchyEdit &edit, TreeBoard &tree) {
         edit.AddCoWorker(nullptr, tree.At(12), true, -1);
     },
     "T(10(11(13),12))", "T(10(11(13),100,12))"},
    {"Subordinate", smallTree,
     [](CHierarchyEdit &edit, TreeBoard &tree) { edit.AddSubordinate(nullptr, tree.At(12), -1); },
     "T(10(11(13),12))", "T(10(11(13),12(100)))"},
    {"SubordinateGoesIntoTheDemoteGroup", groupedTree,
     [](CHierarchyEdit &edit, TreeBoard &tree) { edit.AddSubordinate(nullptr, tree.At(10), -1); },
     "T(10(G(11,12)))", "T(10(G(11,12,100)))"},
    {"AssistantsShareOneGroup", smallTree,
     [](CHierarchyEdit &edit, TreeBoard &tree) {
         edit.AddAssistant(nullptr, tree.At(10), -1);
         edit.AddAssistant(nullptr, tree.At(10), -1);
     },
     "T(10(11(13),12))", "T(10(A(101,102),11(13),12))"},
    {"ManagerTakesThePlaceOfTheBox", smallTree,
     [](CHierarchyEdit &edit, TreeBoard &tree) { edit.AddManager(nullptr, tree.At(11), -1); },
     "T(10(11(13),12))", "T(10(100(11(13)),12))"},
    {"DemoteGroupGathersTheSubordinatesFirst", smallTree,
     [](CHierarchyEdit &edit, TreeBoard &tree) { edit.AddDemoteGroup(nullptr, tree.At(10), -1); },
     "T(10(11(13),12))", "T(10(G(11(13),12),G))"},
    {"DeleteTakesTheBranch", smallTree,
     [](CHierarchyEdit &edit, TreeBoard &tree) { edit.DeleteBoxInCharts(tree.At(11)); },
     "T(10(11(13),12))", "T(10(12))"},
    {"DeletingTheLastButOneOfAGroupDissolvesIt", groupedTree,
     [](CHierarchyEdit &edit, TreeBoard &tree) { edit.DeleteBoxInCharts(tree.At(11)); },
     "T(10(G(11,12)))", "T(10(12))"},
    {"MoveUnderAnotherParent", smallTree,
     [](CHierarchyEdit &edit, TreeBoard &tree) {
         edit.MoveBoxInCharts(tree.At(12), tree.At(13), CHierarchyEdit::mdUnder);
     },
     "T(10(11(13),12))", "T(10(11(13(12))))"},
    {"MoveTheFirstChildAwayAndBackKeepsTheOrderOnUndo", smallTree,
     [](CHierarchyEdit &edit, TreeBoard &tree) {
         edit.MoveBoxInCharts(tree.At(11), tree.At(10), CHierarchyEdit::mdAfter);
     },
     "T(10(11(13),12))", "T(10(12),11(13))"},
    {"ReorderBeforeASibling", smallTree,
     [](CHierarchyEdit &edit, TreeBoard &tree) {
         edit.MoveBoxInCharts(tree.At(12), tree.At(11), CHierarchyEdit::mdBefore);
     },
     "T(10(11(13),12))", "T(10(12,11(13)))"},
    {"MoveOutOfAGroupOfTwoDissolvesIt", groupedTree,
     [](CHierarchyEdit &edit, TreeBoard &tree) {
         edit.MoveBoxInCharts(tree.At(12), tree.At(11), CHierarchyEdit::mdUnder);
     },
     "T(10(G(11,12)))", "T(10(11(12)))"},
    {"MoveChildrenUnderTheirOwnDescendantIsRefused", smallTree,
     [](CHierarchyEdit &edit, TreeBoard &tree) {
         EXPECT_EQ(edit.MoveChildren(tree.At(10), tree.At(13), CHierarchyEdit::mdUnder),
                   CHierarchyEdit::EMove::WouldCycle);
     },
     "T(10(11(13),12))", "T(10(11(13),12))"},
    {"MoveChildrenUnderAnotherBox", widerTree,
     [](CHierarchyEdit &edit, TreeBoard &tree) {
         edit.MoveChildren(tree.At(12), tree.At(13), CHierarchyEdit::mdUnder);
     },
     "T(10(11(13),12(14,15)))", "T(10(11(13(14,15)),12))"},
    {"MoveChildrenUnderABoxWithSubordinatesKeepsBothSetsInGroups", widerTree,
     [](CHierarchyEdit &edit, TreeBoard &tree) {
         edit.MoveChildren(tree.At(12), tree.At(11), CHierarchyEdit::mdUnder);
     },
     "T(10(11(13),12(14,15)))", "T(10(11(G(13),G(14,15)),12))"},
    {"MoveChildrenUnderAGroupedBoxJoinsItsGroups",
     [](TreeBoard &tree) {
         groupedTree(tree);
         tree.Box(-1, 15);
         tree.Box(15, 16);
         tree.Box(15, 17);
     },
     [](CHierarchyEdit &edit, TreeBoard &tree) {
         edit.MoveChildren(tree.At(15), tree.At(10), CHierarchyEdit::mdUnder);
     },
     "T(10(G(11,12)),15(16,17))", "T(10(G(11,12),G(16,17)),15)"},
    {"MoveChildrenAfterATargetKeepsTheirOrder", widerTree,
     [](CHierarchyEdit &edit, TreeBoard &tree) {
         edit.MoveChildren(tree.At(12), tree.At(13), CHierarchyEdit::mdAfter);
     },
     "T(10(11(13),12(14,15)))", "T(10(11(13,14,15),12))"},
    {"MoveChildrenBeforeATargetKeepsTheirOrder", widerTree,
     [](CHierarchyEdit &edit, TreeBoard &tree) {
         edit.MoveChildren(tree.At(12), tree.At(13), CHierarchyEdit::mdBefore);
     },
     "T(10(11(13),12(14,15)))", "T(10(11(14,15,13),12))"},
    {"MoveUnderItsOwnSubordinateIsRefused", smallTree,
     [](CHierarchyEdit &edit, TreeBoard &tree) {
         EXPECT_EQ(edit.MoveBoxInCharts(tree.At(11), tree.At(13), CHierarchyEdit::mdUnder),
                   CHierarchyEdit::EMove::WouldCycle);
         EXPECT_EQ(edit.MoveBoxUnder(tree.At(10), tree.At(13), true),
                   CHierarchyEdit::EMove::WouldCycle);
     },
     "T(10(11(13),12))", "T(10(11(13),12))"},
    {"MoveBesideItsOwnSubordinateIsRefused", smallTree,
     [](CHierarchyEdit &edit, TreeBoard &tree) {
         EXPECT_EQ(edit.MoveBoxInCharts(tree.At(10), tree.At(13), CHierarchyEdit::mdAfter),
                   CHierarchyEdit::EMove::WouldCycle);
     },
     "T(10(11(13),12))", "T(10(11(13),12))"},
    {"EnteringTheCoManagerStyleSharesTheSubordinates", widerTree,
     [](CHierarchyEdit &edit, TreeBoard &tree) { edit.SetBranchStyle(tree.At(10), 20, -1); },
     "T(10(11(13),12(14,15)))", "T(10(c102(G(13),G(14,15)),11,12))"},
    {"TheCoManagerStyleGivenAsTheBoxsBranchLayoutReachesEveryChart", widerTree,
     [](CHierarchyEdit &, TreeBoard &tree) {
         XPropAuto<CBranchLayoutProp> branch(CBranchLayout::mBranchStyle);
         branch.m_branchStyle = 20;
         tree.At(10)->SetProp(&branch);
     },
     "T(10(11(13),12(14,15)))", "T(10(c102(G(13),G(14,15)),11,12))"},
    {"SeveralRecordsGivenAsTheBoxsLayoutGatherTheSubordinatesInEveryChart", smallTree,
     [](CHierarchyEdit &, TreeBoard &tree) {
         XPropAuto<CPosLayoutProp> layout(CPosLayout::mMultiRecord);
         layout.m_options = poMultiRecord;
         layout.m_multiRecord = 3;
         tree.At(10)->SetProp(&layout);
         EXPECT_EQ(tree.At(10, 1)->MultiRecordGroup(), 3);
     },
     "T(10(11(13),12))", "T(10(G(11(13),12)))"},
    {"AStyleGivenToABoxWithGroupsSpreadsThemOut", groupedTree,
     [](CHierarchyEdit &, TreeBoard &tree) {
         XPropAuto<CBranchLayoutProp> branch(CBranchLayout::mBranchStyle);
         branch.m_branchStyle = 33;
         tree.At(10)->SetProp(&branch);
         EXPECT_EQ(tree.At(10, 0)->BranchStyle(), 33);
     },
     "T(10(G(11,12)))", "T(10(11,12))"},
    {"AStyleGivenToASeveralRecordsBoxKeepsItsOneGroup", smallTree,
     [](CHierarchyEdit &edit, TreeBoard &tree) {
         edit.SetMultiRecordBox(tree.At(10), true, 3);
         XPropAuto<CBranchLayoutProp> branch(CBranchLayout::mBranchStyle);
         branch.m_branchStyle = 33;
         tree.At(10)->SetProp(&branch);
         EXPECT_EQ(tree.At(10, 0)->BranchStyle(), 33);
         EXPECT_EQ(tree.At(10, 1)->MultiRecordGroup(), 3);
     },
     "T(10(11(13),12))", "T(10(G(11(13),12)))"},
    {"LeavingTheCoManagerStyleHandsTheSubordinatesToTheChosenBox", coManagedTree,
     [](CHierarchyEdit &edit, TreeBoard &tree) { edit.SetBranchStyle(tree.At(10), 0, 12); },
     "T(10(c60(13),11,12),15)", "T(10(11,12(13)),15)"},
    {"SubordinateOfACoManagerGoesUnderTheCoManagerBox", coManagedTree,
     [](CHierarchyEdit &edit, TreeBoard &tree) { edit.AddSubordinate(nullptr, tree.At(11), -1); },
     "T(10(c60(13),11,12),15)", "T(10(c60(13,100),11,12),15)"},
    {"MovingACoManagerOutOfAPairEndsTheArrangement", coManagedTree,
     [](CHierarchyEdit &edit, TreeBoard &tree) {
         edit.MoveBoxInCharts(tree.At(11), tree.At(15), CHierarchyEdit::mdUnder);
     },
     "T(10(c60(13),11,12),15)", "T(10(12(13)),15(11))"},
    {"ABranchMovedUnderCoManagersJoinsANewArrangement",
     [](TreeBoard &tree) {
         coManagedTree(tree);
         tree.Box(15, 16);
     },
     [](CHierarchyEdit &edit, TreeBoard &tree) {
         edit.MoveBoxInCharts(tree.At(15), tree.At(10), CHierarchyEdit::mdUnder);
     },
     "T(10(c60(13),11,12),15(16))", "T(10(c102(G(13),G(16)),11,12,15))"},
    {"ReorderingCoManagersKeepsTheArrangement", coManagedTree,
     [](CHierarchyEdit &edit, TreeBoard &tree) {
         edit.MoveBoxInCharts(tree.At(12), tree.At(11), CHierarchyEdit::mdBefore);
     },
     // The order of co-managers is each chart's own.
     "T(10(c60(13),11,12),15)", "T(10(c60(13),12,11),15)", "T(10(c60(13),11,12),15)"},
    {"MultiRecordBoxGathersItsSubordinates", smallTree,
     [](CHierarchyEdit &edit, TreeBoard &tree) {
         edit.SetMultiRecordBox(tree.At(10), true, 3);
         for (std::size_t chart : {0u, 1u}) {
             EXPECT_TRUE(tree.At(10, chart)->Flags() & CPosition::pfMultiRecord);
             EXPECT_EQ(tree.At(10, chart)->MultiRecordGroup(), 3);
         }
     },
     "T(10(11(13),12))", "T(10(G(11(13),12)))"},
    {"MultiRecordBoxOffKeepsTheFlagWordAndAGroupOfTwo", smallTree,
     [](CHierarchyEdit &edit, TreeBoard &tree) {
         const std::uint32_t before = tree.At(10)->Flags();
         edit.SetMultiRecordBox(tree.At(10), true, 3);
         edit.SetMultiRecordBox(tree.At(10), false, 3);
         EXPECT_EQ(tree.At(10)->Flags() & ~CPosition::pfHasGroups, before);
         EXPECT_EQ(tree.At(10)->MultiRecordGroup(), -1);
     },
     "T(10(11(13),12))", "T(10(G(11(13),12)))"},
    {"MultiRecordBoxOffDissolvesAGroupOfOne", groupedTree,
     [](CHierarchyEdit &edit, TreeBoard &tree) {
         edit.SetMultiRecordBox(tree.At(10), true, 1);
         edit.DeleteBoxInCharts(tree.At(12));
         EXPECT_EQ(tree.Tree(), "T(10(G(11)))") << "a multi-record box keeps its group";
         edit.SetMultiRecordBox(tree.At(10), false, 1);
     },
     "T(10(G(11,12)))", "T(10(11))"},
    {"AddAndAttachThroughTheEditInterface", smallTree,
     [](CHierarchyEdit &, TreeBoard &tree) {
         XChHierarchyEdit *edits = tree.board.hierarchy.Get();
         XPtr<XChPosition> made;
         EXPECT_EQ(edits->AddBoxInCharts(tree.At(12), XChHierarchyEdit::abSubordinate, -1, &made),
                   100);
         EXPECT_EQ(made.Get(), static_cast<XChPosition *>(tree.At(100)));
         edits->AddBoxInCharts(tree.At(13), XChHierarchyEdit::abManager, -1, nullptr);
         edits->AttachPosition(tree.At(12), tree.At(11), CHierarchyEdit::mdBefore);
         edits->AddBoxInCharts(tree.At(10), XChHierarchyEdit::abAssistant, -1, nullptr);
     },
     "T(10(11(13),12))", "T(10(A(103),12(100),11(101(13))))"},
    {"DeleteThroughTheEditInterface", smallTree,
     [](CHierarchyEdit &, TreeBoard &tree) {
         tree.board.hierarchy->DeleteBoxInCharts(tree.At(13, 1));
     },
     "T(10(11(13),12))", "T(10(11,12))"},
};

class TreeEdit : public ::testing::TestWithParam<EditRow>
{
protected:
    XPtr<RecordingProject> project = RecordingProject::Make();
    TreeBoard tree{*project};
    CHierarchyEdit edit{*tree.board.hierarchy};
};

TEST_P(TreeEdit, RepeatsInEveryChartAndUndoes)
{
    const EditRow &row = GetParam();
    row.build(tree);
    ASSERT_EQ(tree.Tree(0), row.before);
    ASSERT_EQ(tree.Tree(1), row.before);

    project->history.OpenStep(0, true);
    row.edit(edit, tree);
    project->history.CloseStep(0);
    const std::string after = tree.Tree(0);
    if (row.after) {
        EXPECT_EQ(after, row.after);
    }
    const std::string otherAfter = row.otherAfter ? row.otherAfter : after;
    EXPECT_EQ(tree.Tree(1), otherAfter) << "the other chart draws the same organisation";

    project->history.UndoRedo(-1);
    EXPECT_EQ(tree.Tree(0), row.before);
    EXPECT_EQ(tree.Tree(1), row.before);
    project->history.UndoRedo(1);
    EXPECT_EQ(tree.Tree(0), after);
    EXPECT_EQ(tree.Tree(1), otherAfter);
    project->history.ClearHistory(true, true);
}

INSTANTIATE_TEST_SUITE_P(Rows, TreeEdit, ::testing::ValuesIn(editRows),
                         [](const auto &info) { return std::string(info.param.name); });

/// A subordinate added with an id no record has yet gets its record under that id in the same
/// step: no box of the organisation is ever without a record, and undo takes both away.
TEST_F(TreeEdit, ASubordinateWithAFreshIdGetsItsRecordUnderThatId)
{
    smallTree(tree);
    const auto recordOf = [&](int id) {
        XPtr<XChRecord> record;
        return tree.board.hierarchy->GetRecord(id, &record) && record ? record : XPtr<XChRecord>();
    };
    ASSERT_FALSE(recordOf(555));
    project->history.OpenStep(0, true);
    EXPECT_EQ(edit.AddSubordinate(nullptr, tree.At(12), 555), 555);
    project->history.CloseStep(0);
    EXPECT_EQ(tree.Tree(0), "T(10(11(13),12(555)))");
    EXPECT_EQ(tree.Tree(1), "T(10(11(13),12(555)))");
    XPtr<XChRecord> record = recordOf(555);
    ASSERT_TRUE(record);

    project->history.UndoRedo(-1);
    EXPECT_EQ(tree.Tree(0), "T(10(11(13),12))");
    EXPECT_FALSE(recordOf(555)) << "undo removes the record with its boxes";
    project->history.UndoRedo(1);
    EXPECT_EQ(tree.Tree(1), "T(10(11(13),12(555)))");
    EXPECT_TRUE(recordOf(555));
    project->history.ClearHistory(true, true);
}

} // namespace kvx::test::HierarchyEditTest
