// A chain of boxes each below the one before, deeper than a recursion over the tree could go:
// built, searched, deleted, undone and redone through the hierarchy's edits in every chart.

#include "ChartContentFixture.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Tracking/ResurectHandler.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::BranchChainDepthTest {

class BranchChainDepth : public ChartContentFixture
{
protected:
    /// How many levels the branch below the top reaches in the chart of that index.
    int Depth(std::size_t chart)
    {
        CPosition *top = Box(Top(), chart);
        return top ? CChartTree(&Chart(chart)).BranchDepth(top, true) : -1;
    }
};

TEST_F(BranchChainDepth, AChainDeeperThanTheStackGoesAndComesBack)
{
    // Far deeper than a deletion nested once per level survives under the sanitizers.
    constexpr int depth = 20000;
    std::vector<int> chain;
    chain.reserve(depth);
    Step([&] {
        CHierarchyEdit edit(Hierarchy());
        CPosition *anchor = Box(Top());
        for (int level = 0; level < depth && anchor; ++level) {
            XPtr<CPosition> made;
            edit.AddSubordinate(&made, anchor, -1);
            anchor = made.Get();
            if (made)
                chain.push_back(made->GetId());
        }
    });
    ASSERT_EQ(chain.size(), static_cast<std::size_t>(depth));
    for (std::size_t chart : {0u, 1u})
        ASSERT_EQ(Depth(chart), depth) << "chart " << chart;
    // The search that finds a box brought back below its holder walks the whole chain.
    EXPECT_EQ(CResurectHandler::FindBoxBelow(Box(Top()), chain.back()), Box(chain.back()));
    EXPECT_EQ(CResurectHandler::FindBoxBelow(Box(Top()), Top()), nullptr) << "only below";

    Step([&] { CHierarchyEdit(Hierarchy()).DeleteBoxInCharts(Box(chain.front())); });
    for (std::size_t chart : {0u, 1u}) {
        EXPECT_EQ(Depth(chart), 0) << "chart " << chart;
        EXPECT_EQ(Box(chain.back(), chart), nullptr) << "chart " << chart;
    }

    ASSERT_EQ(UndoRedo(-1), 0);
    for (std::size_t chart : {0u, 1u}) {
        EXPECT_EQ(Depth(chart), depth) << "chart " << chart;
        CPosition *deepest = Box(chain.back(), chart);
        ASSERT_NE(deepest, nullptr) << "chart " << chart;
        ASSERT_NE(deepest->ParentBox(), nullptr);
        EXPECT_EQ(deepest->ParentBox()->GetId(), chain[depth - 2]);
    }

    ASSERT_EQ(UndoRedo(1), 0);
    for (std::size_t chart : {0u, 1u})
        EXPECT_EQ(Depth(chart), 0) << "chart " << chart;
}

} // namespace kvx::test::BranchChainDepthTest
