// One chart's box services: walks and branch depths, clones that lose their partner, and moves
// that would cut a branch off the tree.

#include "ChartContentFixture.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "TreeEditBoard.h"

#include <gtest/gtest.h>

#include <string>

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
protected:
    struct CoManagedPair
    {
        int box = -1;       ///< a subordinate sharing its manager's co-manager box
        int elsewhere = -1; ///< a box outside that branch
        CPosition *clone = nullptr;
    };

    /// A(B(C, D), E) with B's co-manager box continued on its own sub-chart, then D added:
    /// D is co-managed and stands in the co-manager's sub-chart too, as its clone.
    CoManagedPair makeCoManagedPair()
    {
        CoManagedPair pair;
        const int a = Add(Top());
        const int b = Add(a);
        Add(b);
        pair.elsewhere = Add(a);
        CHierarchyEdit edit(Hierarchy());
        Step([&] { edit.SetBranchStyle(Box(b), 0x14, -1); });
        CPosition *coManager = Box(b)->CoManagerBox();
        if (!coManager)
            return pair;
        XPtr<XChSubChart> made;
        Step([&] { coManager->CreateSubChart(&made, true); });
        if (!made || !coManager->Partner())
            return pair;
        pair.box = Add(b);
        CPosition *box = Box(pair.box);
        if (box && box->GetKind() == CPosition::pkCoManaged && box->Partner() &&
            (box->Partner()->Flags() & CPosition::pfClone))
            pair.clone = box->Partner();
        return pair;
    }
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

TEST_F(ChartTreeOnSubChartTest, CloneLeftWithoutItsPartnerStopsBeingAClone)
{
    const CoManagedPair pair = makeCoManagedPair();
    ASSERT_NE(pair.clone, nullptr);
    const std::string before = Tree();

    // The box alone goes; its clone in the co-manager's sub-chart stays, an ordinary box now.
    Step([&] { Project().DeleteObject(Box(pair.box)); });
    EXPECT_EQ(Box(pair.box), nullptr);
    EXPECT_FALSE(pair.clone->IsDeleted());
    EXPECT_EQ(pair.clone->Partner(), nullptr);
    EXPECT_FALSE(pair.clone->Flags() & CPosition::pfClone);

    ASSERT_EQ(UndoRedo(-1), 0);
    EXPECT_EQ(Tree(), before);
    ASSERT_NE(Box(pair.box), nullptr);
    EXPECT_EQ(Box(pair.box)->Partner(), pair.clone);
    EXPECT_EQ(pair.clone->Partner(), Box(pair.box));
    EXPECT_TRUE(pair.clone->Flags() & CPosition::pfClone);
    ASSERT_EQ(UndoRedo(1), 0);
    EXPECT_EQ(pair.clone->Partner(), nullptr);
    EXPECT_FALSE(pair.clone->Flags() & CPosition::pfClone);
}

TEST_F(ChartTreeOnSubChartTest, ACoManagedBoxMovedAwayTakesItsCloneOutOfTheSubChart)
{
    const CoManagedPair pair = makeCoManagedPair();
    ASSERT_NE(pair.clone, nullptr);
    const std::string before = Tree();

    CChartTree::EMove moved = CChartTree::EMove::Refused;
    Step([&] { moved = CChartTree(&Chart()).MoveBox(Box(pair.box), Box(pair.elsewhere), true); });
    EXPECT_EQ(moved, CChartTree::EMove::Moved);
    ASSERT_NE(Box(pair.box), nullptr);
    EXPECT_EQ(Box(pair.box)->ParentBox(), Box(pair.elsewhere));
    EXPECT_EQ(Box(pair.box)->Partner(), nullptr) << "no longer co-managed, no longer cloned";
    EXPECT_TRUE(pair.clone->IsDeleted());

    ASSERT_EQ(UndoRedo(-1), 0);
    EXPECT_EQ(Tree(), before);
    ASSERT_NE(Box(pair.box), nullptr);
    CPosition *clone = Box(pair.box)->Partner();
    ASSERT_NE(clone, nullptr) << "the clone is back";
    EXPECT_TRUE(clone->Flags() & CPosition::pfClone);
    EXPECT_EQ(clone->Partner(), Box(pair.box));
}

} // namespace kvx::test::ChartTreeTest
