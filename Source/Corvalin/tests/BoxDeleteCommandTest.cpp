// The project's delete command on a box of a hierarchy that two charts draw: the branch goes
// from every chart, as the hierarchy's own deletion takes it, so that no record is left shown
// by one chart only.

#include "ChartContentFixture.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XCommand.h"

#include <gtest/gtest.h>

namespace kvx::test::BoxDeleteCommandTest {

class BoxDeleteCommand : public ChartContentFixture
{
protected:
    int Delete(int id)
    {
        auto *box = static_cast<XChPosition *>(Box(id));
        return Project().ExecuteCommand(XCommand(static_cast<XObj *>(box)));
    }
};

TEST_F(BoxDeleteCommand, TheBranchGoesFromEveryChart)
{
    const int a = Top();
    const int b = Add(a);
    const int c = Add(a);
    const int d = Add(b);
    ASSERT_NE(d, -1);
    ASSERT_EQ(Tree(0), Tree(1));
    const std::string before = Tree(0);
    Project().ClearHistory(true, true); // the chart as the user starts

    EXPECT_EQ(Delete(b), 0);
    EXPECT_EQ(Project().GetResult(), 0);
    for (std::size_t chart : {0u, 1u}) {
        EXPECT_EQ(Box(b, chart), nullptr) << "chart " << chart;
        EXPECT_EQ(Box(d, chart), nullptr) << "chart " << chart;
        EXPECT_NE(Box(c, chart), nullptr) << "chart " << chart;
    }
    EXPECT_EQ(Tree(0), Tree(1));
    EXPECT_FALSE(Holds(Hierarchy(), ciRecord, b)) << "a record no box shows goes";
    EXPECT_FALSE(Holds(Hierarchy(), ciRecord, d));

    // The deletion is one step, undone and redone whole in every chart.
    const std::string after = Tree(0);
    ASSERT_EQ(UndoSteps(Project()), 1);
    ASSERT_EQ(Project().ExecuteCommand(XCommand::ForInteger(ckUndoRedo, -1, nullptr)), 0);
    for (std::size_t chart : {0u, 1u}) {
        EXPECT_NE(Box(b, chart), nullptr) << "chart " << chart;
        EXPECT_NE(Box(d, chart), nullptr) << "chart " << chart;
    }
    EXPECT_EQ(Tree(0), before);
    EXPECT_EQ(Tree(1), before);
    EXPECT_TRUE(Holds(Hierarchy(), ciRecord, b)) << "the records came back with their boxes";
    EXPECT_TRUE(Holds(Hierarchy(), ciRecord, d));
    ASSERT_EQ(Project().ExecuteCommand(XCommand::ForInteger(ckUndoRedo, 1, nullptr)), 0);
    EXPECT_EQ(Tree(0), after);
    EXPECT_EQ(Tree(1), after);
    EXPECT_EQ(Box(b, 0), nullptr);
}

} // namespace kvx::test::BoxDeleteCommandTest
