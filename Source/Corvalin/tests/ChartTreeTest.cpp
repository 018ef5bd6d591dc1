// One chart's box services: walks and branch depths, clones that lose their partner, and moves
// that would cut a branch off the tree.

#include "ChartContentFixture.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "TreeEditBoard.h"

#include <gtest/gtest.h>

namespace kvx::test::ChartTreeTest {

using tree_edit_board::TreeBoard;

class ChartTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // T(10(A(20),11(13),12))
        tree.Box(-1, 10);
        tree.Box(10, 11);
        tree.Box(10, 12);
        tree.Box(11, 13);
        tree.Group(10, 50, true);
        tree.Box(50, 20);
    }

    std::vector<int> walk(CPosition *root, bool subordinatesOnly, bool skipExcluded)
    {
        std::vector<int> ids;
        CChartTree::ForEachBox(
            root, [&ids](CPosition &box) { ids.push_back(box.GetId()); }, subordinatesOnly,
            skipExcluded);
        return ids;
    }

    CDataUnknown *homeChart() { return tree.board.chart.Get(); }

    XPtr<RecordingProject> project = RecordingProject::Make();
    TreeBoard tree{*project};
};

TEST_F(ChartTreeTest, WalkVisitsParentsFirstAndSiblingsInOrder)
{
    ASSERT_EQ(tree.Tree(), "T(10(A(20),11(13),12))");
    EXPECT_EQ(walk(tree.tops[0], false, false), (std::vector<int>{-1, 10, 50, 20, 11, 13, 12}));
    EXPECT_EQ(walk(tree.tops[0], true, false), (std::vector<int>{10, 20, 11, 13, 12}));
    tree.At(11)->SetFlagBits(0x10, true);
    EXPECT_EQ(walk(tree.tops[0], true, true), (std::vector<int>{10, 20, 12}))
        << "an excluded branch is not entered";
}

TEST_F(ChartTreeTest, BranchDepthCountsSubordinateLevels)
{
    struct Row
    {
        int id;
        bool includeExcluded;
        int depth;
    };
    const Row rows[] = {{10, false, 2}, {11, false, 1}, {13, false, 0}, {12, false, 0}};
    CChartTree chart(homeChart());
    for (const Row &row : rows)
        EXPECT_EQ(chart.BranchDepth(tree.At(row.id), row.includeExcluded), row.depth) << row.id;

    tree.At(13)->SetFlagBits(0x10, true);
    EXPECT_EQ(chart.BranchDepth(tree.At(11), false), 0);
    EXPECT_EQ(chart.BranchDepth(tree.At(11), true), 1);
    EXPECT_EQ(chart.BranchDepth(tree.At(10, 1), false), -1) << "a box of another chart";
}

TEST_F(ChartTreeTest, MoveIntoItsOwnBranchIsRefusedAndRecordsNothing)
{
    CChartTree chart(homeChart());
    project->history.OpenStep(0, true);
    EXPECT_EQ(chart.MoveBox(tree.At(10), tree.At(13), true), CChartTree::EMove::WouldCycle);
    EXPECT_EQ(chart.MoveBox(tree.At(11), tree.At(11), true), CChartTree::EMove::WouldCycle);
    EXPECT_EQ(chart.MoveBox(tree.At(11), tree.At(10), true), CChartTree::EMove::Unchanged);
    EXPECT_EQ(chart.MoveBox(tree.At(11), tree.At(12, 1), true), CChartTree::EMove::Refused)
        << "a parent in another chart";
    // The holder field itself refuses too, whoever writes it.
    tree.At(10)->SetFieldValue(CPositionFields::tagHolder, static_cast<CDataUnknown *>(tree.At(13)),
                               0);
    project->history.CloseStep(0);
    EXPECT_EQ(tree.Tree(), "T(10(A(20),11(13),12))");
    EXPECT_TRUE(project->history.UndoList().empty()) << "nothing was recorded to undo";
}

TEST_F(ChartTreeTest, ADeletedParentIsRefused)
{
    XPtr<CPosition> gone(tree.At(12));
    project->DeleteObject(gone.Get());
    EXPECT_EQ(CChartTree(homeChart()).MoveBox(tree.At(13), gone.Get(), true),
              CChartTree::EMove::Refused);
    EXPECT_EQ(tree.Tree(), "T(10(A(20),11(13)))");
}

TEST_F(ChartTreeTest, CloneLeftWithoutItsPartnerStopsBeingAClone)
{
    // A second box of record 13 in the home chart, under 12: the clone.
    CPosition *clone = tree.board.NewBox(tree.At(12), 13, CPosition::pfClone);
    CPosition *primary = tree.At(13);
    ASSERT_EQ(clone->Partner(), primary);
    ASSERT_EQ(tree.Tree(), "T(10(A(20),11(13),12(13*)))");

    project->history.OpenStep(0, true);
    project->DeleteObject(primary);
    project->history.CloseStep(0);
    EXPECT_EQ(tree.Tree(), "T(10(A(20),11,12(13)))");
    EXPECT_EQ(clone->Partner(), nullptr);

    project->history.UndoRedo(-1);
    EXPECT_EQ(tree.Tree(), "T(10(A(20),11(13),12(13*)))");
    EXPECT_EQ(clone->Partner(), primary);
    EXPECT_EQ(primary->Partner(), clone);
    project->history.UndoRedo(1);
    EXPECT_EQ(tree.Tree(), "T(10(A(20),11,12(13)))");
    project->history.ClearHistory(true, true);
}

TEST_F(ChartTreeTest, ACoManagedCloneMovedAwayLeavesItsPrimaryBehindAndStopsBeingAClone)
{
    tree.Box(-1, 30);
    tree.Box(30, 31);
    tree.CoManagerStyle(30, 60);
    tree.Box(-1, 40);
    tree.Box(40, 41);
    CPosition *clone = tree.board.NewBox(tree.At(30), 41, CPosition::pfClone);
    ASSERT_EQ(clone->GetKind(), CPosition::pkCoManaged);
    ASSERT_NE(clone->Partner(), nullptr);
    const std::string before = tree.Tree();
    ASSERT_EQ(before, "T(10(A(20),11(13),12),30(c60,31,41*),40(41))");

    project->history.OpenStep(0, true);
    EXPECT_EQ(CChartTree(homeChart()).MoveBox(clone, tree.At(40), true), CChartTree::EMove::Moved);
    project->history.CloseStep(0);
    EXPECT_EQ(tree.Tree(), "T(10(A(20),11(13),12),30(c60,31),40(41))");
    EXPECT_EQ(clone->Partner(), nullptr);

    project->history.UndoRedo(-1);
    EXPECT_EQ(tree.Tree(), before);
    EXPECT_NE(clone->Partner(), nullptr);
    project->history.ClearHistory(true, true);
}

TEST_F(ChartTreeTest, ManagerBoxTakesTheOldParentsBranchStyle)
{
    const std::int32_t style = 3;
    tree.At(10)->SetFieldValue(CPositionFields::tagBranchStyle, &style, 0);
    tree.board.NewRecord(70);
    XPtr<CPosition> manager = CChartTree(homeChart()).CreateBoxForRecord(tree.At(12), 70);
    ASSERT_TRUE(manager);
    EXPECT_EQ(tree.Tree(), "T(10(A(20),11(13),70(12)))");
    EXPECT_EQ(manager->BranchStyle(), style);
}

// The chart's box services on a chart grown by the hierarchy's edits, with the clone made by
// the sub-chart command.
class ChartTreeOnSubChartTest : public ChartContentFixture
{
};

TEST_F(ChartTreeOnSubChartTest, DeletingTheCloneTakesItsPartnerAndUndoBringsBothBackPaired)
{
    const int id = Add(Top());
    const int sibling = Add(Top());
    ASSERT_NE(CreateSubChart(id), nullptr);
    CPosition *clone = Box(id)->Partner();
    ASSERT_NE(clone, nullptr);
    ASSERT_TRUE(clone->IsClone());
    const std::string before = Tree();

    Step([&] { CChartTree(&Chart()).DeleteBox(clone); });
    EXPECT_EQ(Box(id), nullptr) << "the partner goes with its clone: " << Tree();
    EXPECT_NE(Box(sibling), nullptr) << "the other boxes stay: " << Tree();

    ASSERT_EQ(UndoRedo(-1), 0);
    EXPECT_EQ(Tree(), before);
    ASSERT_NE(Box(id), nullptr);
    clone = Box(id)->Partner();
    ASSERT_NE(clone, nullptr) << "the clone is back";
    EXPECT_TRUE(clone->IsClone());
    EXPECT_EQ(clone->Partner(), Box(id));
}

} // namespace kvx::test::ChartTreeTest
