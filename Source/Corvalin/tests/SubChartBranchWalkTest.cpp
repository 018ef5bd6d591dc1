// A branch that continues on a sub-chart of its own stays below its box; the clone heading the
// sub-chart only stands for the box. The chart's walks, and everything built on them (the
// sub-chart lists, branch depth, the rows of a restyled branch), reach the whole branch.

#include "ChartContentFixture.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kvx::test::SubChartBranchWalkTest {

class SubChartBranchWalk : public ChartContentFixture
{
protected:
    /// A(B(D,E),C(F)), B's branch continued on a sub-chart of its own.
    void SetUp() override
    {
        ChartContentFixture::SetUp();
        a = Top();
        b = Add(a);
        c = Add(a);
        d = Add(b);
        e = Add(b);
        f = Add(c);
        ASSERT_NE(f, -1);
        subChartOfB = CreateSubChart(b);
        ASSERT_NE(subChartOfB, nullptr);
        ASSERT_TRUE(Box(b)->Flags() & CPosition::pfOwnSubChart);
    }

    /// The ids of the sub-charts the chart lists for its main tree, in their order.
    std::vector<int> ListedSubCharts(std::size_t chart = 0)
    {
        std::vector<int> ids;
        const bool multi = Chart(chart).SetMultiSubChart(true);
        XPtr<XIterator> list;
        Chart(chart).GetSubCharts(&list);
        XPtr<XObj> next;
        while (list && list->Next(next))
            ids.push_back(next->AsDataUnknown()->GetId());
        Chart(chart).SetMultiSubChart(multi);
        return ids;
    }

    int a = -1, b = -1, c = -1, d = -1, e = -1, f = -1;
    CSubChart *subChartOfB = nullptr;
};

TEST_F(SubChartBranchWalk, TheChartsWalkReachesTheWholeBranchInEitherMode)
{
    const std::vector<int> all{a, b, d, e, c, f};
    for (bool multi : {false, true}) {
        Chart().SetMultiSubChart(multi);
        EXPECT_EQ(WalkedRecordBoxes(), all) << "multi-sub-chart mode " << multi;
    }
    std::vector<int> found;
    CChartTree::ForEachBox(
        Box(a), [&found](CPosition &box) { found.push_back(box.GetId()); }, true, false);
    EXPECT_EQ(found, all);
    EXPECT_EQ(CChartTree(&Chart()).BranchDepth(Box(b), true), 1) << "D and E below B";
    EXPECT_EQ(CChartTree(&Chart()).BranchDepth(Box(a), true), 2);
}

TEST_F(SubChartBranchWalk, ShownOnItsOwnSubChartTheBranchStandsUnderTheClone)
{
    CPosition *owner = Box(b);
    CPosition *clone = owner->Partner();
    ASSERT_NE(clone, nullptr);
    ASSERT_TRUE(clone->Flags() & CPosition::pfClone);
    XPtr<XChPosition> box;
    Chart().SetMultiSubChart(false);
    EXPECT_EQ(Box(d)->GetViewParent(&box), CPosition::pkSubordinate);
    EXPECT_EQ(box.Get(), static_cast<XChPosition *>(owner)) << "one tree: the real parent";

    Chart().SetMultiSubChart(true);
    EXPECT_EQ(Box(d)->GetViewParent(&box), CPosition::pkSubordinate);
    EXPECT_EQ(box.Get(), static_cast<XChPosition *>(clone));
    EXPECT_EQ(owner->GetSubordinateCount(nullptr), 0);
    XPtr<XIterator> none;
    owner->GetSubordinates(&none);
    EXPECT_EQ(none ? none->Count() : 0, 0);
    EXPECT_EQ(clone->GetSubordinateCount(nullptr), 2) << "the clone shows its partner's";
    EXPECT_EQ(clone->GetSubordinate(0, &box), CPosition::pkSubordinate);
    EXPECT_EQ(box.Get(), static_cast<XChPosition *>(Box(d)));
    Chart().SetMultiSubChart(false);
}

TEST_F(SubChartBranchWalk, ABoxWithASubChartOfItsOwnMakesNoOther)
{
    EXPECT_FALSE(Box(b)->CanCreateSubChart(true));
    EXPECT_FALSE(Box(b)->CanCreateSubChart(false));
    EXPECT_TRUE(Box(c)->CanCreateSubChart(false)) << "a branch among siblings";
    EXPECT_EQ(UndoRedo(-1), 0);
    EXPECT_TRUE(Box(b)->CanCreateSubChart(false)) << "its sub-chart undone";
}

TEST_F(SubChartBranchWalk, WhatMayBeAddedToTheBoxAndToTheCloneHeadingItsSubChart)
{
    CPosition *clone = Box(b)->Partner();
    ASSERT_NE(clone, nullptr);
    ASSERT_TRUE(clone->IsClone());
    struct Row
    {
        const char *box;
        CPosition *position;
        std::vector<bool> allowed; ///< right, left, subordinate, assistant, manager, beyond
    };
    const Row rows[] = {
        {"own sub-chart", Box(b), {true, true, false, false, true, false}},
        {"clone", clone, {false, false, true, true, false, false}},
    };
    for (const Row &row : rows) {
        for (int what = 0; what <= 5; ++what)
            EXPECT_EQ(row.position->CanAddBox(what), row.allowed[static_cast<std::size_t>(what)])
                << row.box << " what " << what;
    }
}

TEST_F(SubChartBranchWalk, TheRootSubChartHoldsTheMainRootNotTheContinuedBranch)
{
    XPtr<XChSubChart> root;
    ASSERT_TRUE(Chart().GetRootSubChart(&root));
    EXPECT_EQ(root->AsDataUnknown()->GetId(), Chart().GetId());
    EXPECT_NE(root->AsDataUnknown(), static_cast<CDataUnknown *>(subChartOfB));
    XPtr<XChSubChart> viewRoot;
    ASSERT_TRUE(Chart().GetRootSubChart2(&viewRoot));
    EXPECT_EQ(viewRoot.Get(), root.Get()) << "without a grouped view both trees are one";
}

TEST_F(SubChartBranchWalk, ASubChartInsideAContinuedBranchIsListed)
{
    ASSERT_NE(CreateSubChart(d), nullptr);
    const int main = Chart().GetId();
    EXPECT_EQ(ListedSubCharts(), (std::vector<int>{main, b, d}));
    EXPECT_EQ(UndoRedo(-1), 0);
    EXPECT_EQ(ListedSubCharts(), (std::vector<int>{main, b}));
    EXPECT_EQ(UndoRedo(1), 0);
    EXPECT_EQ(ListedSubCharts(), (std::vector<int>{main, b, d}));
}

struct StyleRow
{
    std::int32_t style;
    const char *why;
};

TEST_F(SubChartBranchWalk, RestylingTheBoxOfAContinuedBranchKeepsItsBranch)
{
    const StyleRow rows[] = {
        {0x14, "the co-manager style"},
        {1, "a plain style"},
        {0x20216, "multi-row, rows of four"},
    };
    for (const StyleRow &row : rows) {
        Step([&] { CHierarchyEdit(Hierarchy()).SetBranchStyle(Box(b), row.style, -1); });
        EXPECT_EQ(Box(b)->BranchStyle(), row.style) << row.why;
        EXPECT_EQ(WalkedRecordBoxes(), (std::vector<int>{a, b, d, e, c, f})) << row.why;
    }
    // The last style numbers the rows of B's own subordinates.
    EXPECT_EQ(Box(d)->RowOrLevel(), 0);
    EXPECT_EQ(Box(e)->RowOrLevel(), 0);

    const std::int32_t plain = 1;
    Step([&] { Box(b)->SetFieldValue(CPositionFields::tagBranchStyle, &plain, 0); });
    EXPECT_EQ(Box(b)->BranchStyle(), plain);
    EXPECT_EQ(Box(d)->RowOrLevel(), -1) << "rows end with the multi-row style";
}

} // namespace kvx::test::SubChartBranchWalkTest
