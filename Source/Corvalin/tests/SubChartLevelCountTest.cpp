// A sub-chart's deepest level over generated organisations of every shape (co-managers,
// assistants, groups, a deep chain, a flat manager): the deepest level any of its positions
// counts up to the top, and it follows the edits that deepen or flatten the tree.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace kvx::test::SubChartLevelCountTest {

class SubChartLevelCount : public ProjectTeardownFixture
{
protected:
    /// Builds an organisation of `boxes` in `shape`; its chart's main sub-chart.
    CSubChart *Build(int boxes, COrgGenerator::EShape shape)
    {
        generator = std::make_unique<COrgGenerator>(Project(), boxes);
        generator->SetShape(shape);
        if (generator->Build() != COrgGenerator::EBuild::Built)
            return nullptr;
        CPosition *root = COrgGenerator::RootOf(generator->Charts().front());
        return root ? CSubChart::Containing(root) : nullptr;
    }

    /// The deepest level of every position below the sub-chart's layout root (the root
    /// included), each counted up to the top.
    static int DeepestCounted(CSubChart &subChart)
    {
        int deepest = 0;
        std::vector<CPosition *> pending{subChart.GetLayoutRoot()};
        while (!pending.empty()) {
            CPosition *position = pending.back();
            pending.pop_back();
            if (!position)
                continue;
            deepest = std::max(deepest, position->GetLevel());
            for (const XPtr<CPosition> &child : position->Children())
                pending.push_back(child.Get());
        }
        return deepest;
    }

    void TearDown() override
    {
        generator.reset();
        ProjectTeardownFixture::TearDown();
    }

    std::unique_ptr<COrgGenerator> generator;
};

TEST_F(SubChartLevelCount, IsTheDeepestLevelOfEveryShape)
{
    struct SCase
    {
        const char *name;
        COrgGenerator::EShape shape;
        int boxes;
    };
    const SCase cases[] = {
        {"organisation", COrgGenerator::EShape::Organisation, 400},
        {"plain tree", COrgGenerator::EShape::PlainTree, 400},
        {"chain", COrgGenerator::EShape::Chain, 300},
        {"flat manager", COrgGenerator::EShape::Flat, 200},
    };
    for (const SCase &row : cases) {
        CSubChart *subChart = Build(row.boxes, row.shape);
        ASSERT_TRUE(subChart) << row.name;
        const int counted = DeepestCounted(*subChart);
        EXPECT_GT(counted, 1) << row.name;
        EXPECT_EQ(subChart->GetMaxLevel(), counted) << row.name;
        if (row.shape == COrgGenerator::EShape::Chain) {
            EXPECT_GE(counted, row.boxes - 1) << "a chain is as deep as it is long";
        }
        generator.reset();
        TakeApart();
        ProjectTeardownFixture::SetUp();
    }
}

TEST_F(SubChartLevelCount, FollowsABoxAddedBelowTheDeepestAndItsUndo)
{
    CSubChart *subChart = Build(120, COrgGenerator::EShape::Organisation);
    ASSERT_TRUE(subChart);
    const int before = subChart->GetMaxLevel();
    ASSERT_EQ(before, DeepestCounted(*subChart));
    // A subordinate added below a box at the deepest level deepens the chart by one.
    CPosition *deepest = nullptr;
    for (CPosition *box : generator->Boxes()) {
        if (box->GetLevel() == before && box->GetKind() == CPosition::pkSubordinate)
            deepest = box;
    }
    ASSERT_TRUE(deepest);
    {
        CDoingScope step(&Project());
        XPtr<CPosition> made;
        CHierarchyEdit(*generator->Hierarchy()).AddSubordinate(&made, deepest, -1);
        ASSERT_TRUE(made);
    }
    EXPECT_EQ(subChart->GetMaxLevel(), before + 1);
    EXPECT_EQ(subChart->GetMaxLevel(), DeepestCounted(*subChart));
    ASSERT_EQ(Project().UndoRedo(-1), 0);
    EXPECT_EQ(subChart->GetMaxLevel(), before);
}

} // namespace kvx::test::SubChartLevelCountTest
