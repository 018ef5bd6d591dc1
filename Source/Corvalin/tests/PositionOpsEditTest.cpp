// Adding and removing boxes through a box: what each edit leaves in the tree, that undo gives
// the tree back, which edits of the hierarchy the box asks for and when it refuses.

#include "BoxEditHierarchy.h"
#include "BoxTreeText.h"
#include "ChartContentFixture.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "PositionBoard.h"
#include "RecordingProject.h"

#include <gtest/gtest.h>

#include <functional>

namespace kvx::test::PositionOpsEditTest {

using box_edit_hierarchy::EditingHierarchy;
using box_tree_text::TreeText;
using position_board::Board;

class PositionOpsEditTest : public ::testing::Test
{
public: // the rows of the tables reach the boxes
    XPtr<RecordingProject> project = RecordingProject::Make();
    Board board{*project, Board::OwnHierarchy{EditingHierarchy::Make(project.Get())}};
    EditingHierarchy &hierarchy = *dynamic_cast<EditingHierarchy *>(board.hierarchy.Get());
    // top[100[101 102 103] 104]
    CPosition *manager = board.Add(board.top);
    CPosition *a = board.Add(manager);
    CPosition *b = board.Add(manager);
    CPosition *c = board.Add(manager);
    CPosition *sibling = board.Add(board.top);

    /// Runs `edit` in one step; answers the tree after it, and checks that undo gives the
    /// tree before it back.
    std::string EditAndUndo(const std::function<bool()> &edit, bool expected = true)
    {
        const std::string before = TreeText(*board.top);
        project->history.OpenStep(0, true);
        EXPECT_EQ(edit(), expected);
        project->history.CloseStep(0);
        const std::string after = TreeText(*board.top);
        project->history.UndoRedo(-1);
        EXPECT_EQ(TreeText(*board.top), before) << "undo of " << after;
        return after;
    }
};

TEST_F(PositionOpsEditTest, EditsOfTheTreeAndTheirUndo)
{
    ASSERT_EQ(TreeText(*board.top), "top[100[101 102 103] 104]");
    struct Row
    {
        const char *edit;
        std::function<bool(PositionOpsEditTest &)> run;
        const char *after;
    };
    const Row rows[] = {
        {"right co-worker",
         [](auto &t) { return t.b->AddBox(CPosition::awRightCoWorker, nullptr); },
         "top[100[101 102 900 103] 104]"},
        {"left co-worker", [](auto &t) { return t.b->AddBox(CPosition::awLeftCoWorker, nullptr); },
         "top[100[101 900 102 103] 104]"},
        {"subordinate", [](auto &t) { return t.b->AddBox(CPosition::awSubordinate, nullptr); },
         "top[100[101 102[900] 103] 104]"},
        {"assistant", [](auto &t) { return t.b->AddBox(CPosition::awAssistant, nullptr); },
         "top[100[101 102[g900[901]] 103] 104]"},
        {"manager", [](auto &t) { return t.b->AddBox(CPosition::awManager, nullptr); },
         "top[100[101 900[102] 103] 104]"},
        {"assistant group", [](auto &t) { return t.manager->AddGroup(nullptr, true); },
         "top[100[g900 101 102 103] 104]"},
        {"demote group", [](auto &t) { return t.manager->AddGroup(nullptr, false); },
         "top[100[101 102 103 g900] 104]"},
        {"subordinate with id",
         [](auto &t) { return t.sibling->AddSubordinateWithId(nullptr, 555, true); },
         "top[100[101 102 103] 104[555]]"},
        {"remove a box", [](auto &t) { return t.manager->RemoveBox(0); }, "top[101 102 103 104]"},
        {"empty a box", [](auto &t) { return t.manager->RemoveBox(1); },
         "top[100 101 102 103 104]"},
        {"remove a leaf", [](auto &t) { return t.b->RemoveBox(0); }, "top[100[101 103] 104]"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.edit);
        EXPECT_EQ(EditAndUndo([&] { return row.run(*this); }), row.after);
        hierarchy.nextId = 900;
    }
}

TEST_F(PositionOpsEditTest, AddedBoxIsHandedOutAndTakesTheFormatsOfItsLevel)
{
    XPtr<XChPosition> made;
    ASSERT_TRUE(b->AddBox(CPosition::awSubordinate, &made));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetID(), 900);
    EXPECT_EQ(hierarchy.edits,
              (std::vector<std::string>{"AddBoxInCharts 102 2", "ApplyDefaultFormat 900 0"}));

    hierarchy.edits.clear();
    XPtr<XChPosition> group;
    ASSERT_TRUE(manager->AddGroup(&group, true));
    XPtr<XChPosition> again;
    ASSERT_TRUE(manager->AddGroup(&again, true));
    EXPECT_EQ(again.Get(), group.Get()) << "an existing assistant group stays in use";
    EXPECT_EQ(hierarchy.edits,
              (std::vector<std::string>{"CreateSideGroup 100 0", "ApplyParentFormats 901 0"}));
}

TEST_F(PositionOpsEditTest, SubordinateWithTheIdOfAnExistingRecordIsRefused)
{
    XPtr<XChPosition> made;
    EXPECT_FALSE(sibling->AddSubordinateWithId(&made, a->GetId(), true));
    EXPECT_FALSE(made);
    EXPECT_TRUE(hierarchy.edits.empty());
}

TEST_F(PositionOpsEditTest, WhatMayBeAddedToEachKindOfBox)
{
    // A box with a sub-chart of its own and the clone heading it: SubChartBranchWalkTest,
    // on a real sub-chart.
    CPosition *group = board.AddGroup(manager, 0, CPosition::pfDemoteGroup);
    struct Row
    {
        const char *box;
        CPosition *position;
        std::vector<bool> allowed; ///< right, left, subordinate, assistant, manager, beyond
    };
    const Row rows[] = {
        {"record box", a, {true, true, true, true, true, false}},
        {"group box", group, {false, false, false, false, false, false}},
        {"main root", board.top, {true, true, true, true, true, false}},
    };
    for (const Row &row : rows) {
        for (int what = 0; what <= 5; ++what)
            EXPECT_EQ(row.position->CanAddBox(what), row.allowed[static_cast<std::size_t>(what)])
                << row.box << " what " << what;
    }
    board.chart->groupViewState = 2;
    for (int what = 0; what <= 4; ++what)
        EXPECT_FALSE(a->CanAddBox(what)) << "grouped view, what " << what;
    XPtr<XChPosition> made;
    EXPECT_FALSE(a->AddBox(CPosition::awSubordinate, &made));
    EXPECT_FALSE(a->RemoveBox(0));
    EXPECT_TRUE(hierarchy.edits.empty());
}

TEST_F(PositionOpsEditTest, RemovedBoxLeavesItsChildrenInOrderAndItsAssistantsUnderItsParent)
{
    CPosition *assistants = board.AddGroup(manager, 21);
    board.Add(assistants); // 106
    board.Add(assistants); // 107
    ASSERT_EQ(TreeText(*board.top), "top[100[g105[106 107] 101 102 103] 104]");
    EXPECT_EQ(EditAndUndo([&] { return manager->RemoveBox(0); }), "top[101 102 103 104 106 107]");
}

TEST_F(PositionOpsEditTest, RemovingTheOnlyManagedBoxEndsTheCoManagerArrangementFirst)
{
    board.Add(manager, true);
    CPosition *managed = board.Add(sibling);
    CPosition *coManager = board.Add(sibling, true);
    ASSERT_EQ(managed->GetKind(), CPosition::pkCoManaged);
    hierarchy.edits.clear();
    EXPECT_TRUE(managed->RemoveBox(0));
    EXPECT_EQ(hierarchy.edits,
              (std::vector<std::string>{"SetBranchStyle 104 0", "DeleteBoxInCharts 106 0"}));
    (void)coManager;
}

// A clone that outlives its partner. Removing the partner through the tree's edits takes the
// sub-chart and its clone along (CloneOfASubChartTest), so the clone that stays behind, and the
// undo record that gives it its clone bit back, are reached only on a tree set up by hand.
TEST_F(PositionOpsEditTest, CloneStaysPairedAcrossRemovingAndUndoingItsPartner)
{
    CPosition *owner = board.Add(board.top); // 105
    owner->SetFlagBits(CPosition::pfOwnSubChart, true);
    CPosition *clone = board.NewBox(sibling, owner->GetId(), CPosition::pfClone);
    ASSERT_TRUE(clone->IsClone());

    project->history.OpenStep(0, true);
    EXPECT_TRUE(owner->RemoveBox(0));
    project->history.CloseStep(0);
    // Without its partner the clone is an ordinary box: it may be edited and removed.
    EXPECT_FALSE(clone->IsClone());
    EXPECT_FALSE(clone->GetFlags(false) & CPosition::pfClone);
    EXPECT_EQ(clone->FindTwin(nullptr), clone);
    EXPECT_TRUE(clone->CanAddBox(CPosition::awManager));
    EXPECT_TRUE(clone->IsEditableRecordBox());

    project->history.UndoRedo(-1);
    XPtr<XChPosition> back;
    ASSERT_TRUE(board.top->GetSubordinate(2, &back) != -1);
    ASSERT_EQ(back->GetID(), 105);
    EXPECT_TRUE(clone->IsClone()) << "the partner is back";
    EXPECT_EQ(clone->Partner(), back.Get() ? dynamic_cast<CPosition *>(back.Get()) : nullptr);
    EXPECT_FALSE(clone->CanAddBox(CPosition::awManager));
}

TEST_F(PositionOpsEditTest, UndoOfAPlacementPutsTheBoxBackWhereItStood)
{
    struct Row
    {
        int tag;
        CPosition *PositionOpsEditTest::*box;
        CPosition *PositionOpsEditTest::*anchor;
        const char *after;
    };
    const Row rows[] = {
        {CPositionFields::tagPlaceBefore, &PositionOpsEditTest::a, &PositionOpsEditTest::c,
         "top[100[102 101 103] 104]"},
        {CPositionFields::tagPlaceBefore, &PositionOpsEditTest::c, nullptr,
         "top[100[101 102 103] 104]"},
        {CPositionFields::tagPlaceBefore, &PositionOpsEditTest::a, nullptr,
         "top[100[102 103 101] 104]"},
        {CPositionFields::tagPlaceAfter, &PositionOpsEditTest::c, &PositionOpsEditTest::a,
         "top[100[101 103 102] 104]"},
        {CPositionFields::tagPlaceAfter, &PositionOpsEditTest::b, nullptr,
         "top[100[102 101 103] 104]"},
    };
    for (const Row &row : rows) {
        CDataUnknown *pair[2] = {this->*row.box, row.anchor ? this->*row.anchor : nullptr};
        EXPECT_EQ(EditAndUndo([&] { return manager->ExchAttr(row.tag, pair, ciPosition) >= 0; }),
                  row.after);
    }
}

// The same box edits over the hierarchy itself, which repeats each edit in every chart.
class PositionOpsRealHierarchyTest : public ::testing::Test
{
public:
    XPtr<RecordingProject> project = RecordingProject::Make();
    Board board{*project};
    // top[100[101 102 103] 104]
    CPosition *manager = board.Add(board.top);
    CPosition *a = board.Add(manager);
    CPosition *b = board.Add(manager);
    CPosition *c = board.Add(manager);
    CPosition *sibling = board.Add(board.top);
};

TEST_F(PositionOpsRealHierarchyTest, RemovedBoxSpreadsItsDemoteGroupOutFirst)
{
    CHierarchyEdit(*board.hierarchy)
        .SetDemoteGroup(manager, true, CHierarchyEdit::keepStyle, -1, false);
    ASSERT_EQ(manager->Children().size(), 1u);
    CPosition *group = manager->Children().front().Get();
    ASSERT_EQ(group->GetKind(), CPosition::pkGroupBox);
    const std::string grouped = TreeText(*board.top);
    ASSERT_EQ(grouped, "top[100[g" + std::to_string(group->GetId()) + "[101 102 103]] 104]");

    project->history.OpenStep(0, true);
    EXPECT_TRUE(manager->RemoveBox(0));
    project->history.CloseStep(0);
    EXPECT_EQ(TreeText(*board.top), "top[101 102 103 104]") << "no group box is left behind";
    project->history.UndoRedo(-1);
    EXPECT_EQ(TreeText(*board.top), grouped);
}

TEST_F(PositionOpsRealHierarchyTest, AddedBoxesLandWhereAsked)
{
    XPtr<XChPosition> made;
    ASSERT_TRUE(b->AddBox(CPosition::awSubordinate, &made));
    ASSERT_TRUE(made);
    const std::string sub = std::to_string(made->GetID());
    EXPECT_EQ(TreeText(*board.top), "top[100[101 102[" + sub + "] 103] 104]");

    ASSERT_TRUE(a->AddBox(CPosition::awLeftCoWorker, &made));
    const std::string left = std::to_string(made->GetID());
    EXPECT_EQ(TreeText(*board.top), "top[100[" + left + " 101 102[" + sub + "] 103] 104]");

    ASSERT_TRUE(sibling->RemoveBox(0));
    EXPECT_EQ(TreeText(*board.top), "top[100[" + left + " 101 102[" + sub + "] 103]]");
}

// The clone heading a box's own sub-chart, made by the user's command, across removing the box
// it is paired with and undoing that.
class CloneOfASubChartTest : public ChartContentFixture
{
protected:
    /// The box heading `subChart`, the clone of the box it was made for; null for none.
    static CPosition *HeadOf(CSubChart &subChart)
    {
        CPosition *root = subChart.GetLayoutRoot();
        return root && !root->Children().empty() ? root->Children().front().Get() : nullptr;
    }
};

TEST_F(CloneOfASubChartTest, RemovingThePartnerTakesTheSubChartAndUndoPairsThemAgain)
{
    const int owner = Add(Top());
    const int below = Add(owner);
    XPtr<CSubChart> subChart(CreateSubChart(owner));
    ASSERT_TRUE(subChart);
    CPosition *clone = HeadOf(*subChart);
    ASSERT_NE(clone, nullptr);
    ASSERT_TRUE(clone->IsClone());
    ASSERT_EQ(clone->Partner(), Box(owner));
    EXPECT_FALSE(clone->CanAddBox(CPosition::awManager)) << "a clone takes no manager";
    const std::string before = Tree();

    Step([&] { EXPECT_TRUE(Box(owner)->RemoveBox(0)); });
    EXPECT_EQ(Box(owner), nullptr) << Tree();
    EXPECT_NE(Box(below), nullptr) << "the branch stays: " << Tree();
    EXPECT_EQ(HeadOf(*subChart), nullptr) << "no clone is left without its partner";

    ASSERT_EQ(UndoRedo(-1), 0);
    EXPECT_EQ(Tree(), before);
    CPosition *back = Box(owner);
    ASSERT_NE(back, nullptr) << Tree();
    EXPECT_TRUE(back->Flags() & CPosition::pfOwnSubChart);
    clone = back->Partner();
    ASSERT_NE(clone, nullptr) << "the partner is back";
    EXPECT_TRUE(clone->IsClone());
    EXPECT_EQ(clone->Partner(), back);
    EXPECT_EQ(clone->FindTwin(nullptr), back) << "the clone answers from its partner";
    EXPECT_FALSE(clone->CanAddBox(CPosition::awManager));
}

} // namespace kvx::test::PositionOpsEditTest
