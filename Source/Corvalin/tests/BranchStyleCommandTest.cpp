// The branch-style command over real boxes of a hierarchy with two charts: chosen peers take a
// style through their parent, a group of their own or the parent's assistant group, in every
// chart the hierarchy's edits reach.

#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XCommand.h"
#include "TwoChartModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::BranchStyleCommandTest {

struct Row
{
    const char *name;
    std::vector<int> chosen;
    std::int32_t style;
    const char *after;
    std::int32_t parentStyle; ///< the style of 10 in the home chart afterwards (-1: any)
};

/// T(10(11,12,13)).
const Row rows[] = {
    {"EveryChildChosenGivesTheParentTheStyle", {11, 12, 13}, 33, "T(10(11,12,13))", 33},
    {"SomePeersGetAGroupOfTheirOwn", {12, 13}, 33, "T(10(11,G(12,13)))", 0},
    {"AssistantStyleMovesTheChosenIntoTheAssistantGroup", {12}, 21, "T(10(A(12),11,13))", -1},
};

class BranchStyleCommand : public ::testing::TestWithParam<Row>
{
protected:
    BranchStyleCommand()
    {
        model.Box(-1, 10);
        for (int id : {11, 12, 13})
            model.Box(10, id);
    }
    XCommand Command(const std::vector<int> &chosen, std::int32_t style)
    {
        XPtr<CStdListIterator> list;
        list.Assign(new CStdListIterator);
        for (int id : chosen)
            list->append(static_cast<XChPosition *>(model.At(id)));
        list->xiRestart();
        return XCommand(static_cast<XIterator *>(list.Get()), style);
    }

    two_chart_model::TwoChartModel model;
};

TEST_P(BranchStyleCommand, ReachesEveryChart)
{
    const Row &row = GetParam();
    const std::string before = model.Tree(0);
    ASSERT_EQ(before, "T(10(11,12,13))");
    EXPECT_EQ(model.project->ExecuteCommand(Command(row.chosen, row.style)), 0);
    EXPECT_EQ(model.Tree(0), row.after);
    EXPECT_EQ(model.Tree(1), row.after) << "the other chart draws the same organisation";
    if (row.parentStyle != -1)
        EXPECT_EQ(model.At(10)->BranchStyle(), row.parentStyle);
}

INSTANTIATE_TEST_SUITE_P(Rows, BranchStyleCommand, ::testing::ValuesIn(rows),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace kvx::test::BranchStyleCommandTest
