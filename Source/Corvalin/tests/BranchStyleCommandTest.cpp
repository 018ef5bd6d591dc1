// The branch-style command over real boxes of a hierarchy with two charts: chosen peers take a
// style through their parent, a group of their own or the parent's assistant group, in every
// chart the hierarchy's edits reach.

#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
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
    if (row.parentStyle != -1) {
        EXPECT_EQ(model.At(10)->BranchStyle(), row.parentStyle);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, BranchStyleCommand, ::testing::ValuesIn(rows),
                         [](const auto &info) { return std::string(info.param.name); });

long UndoStepsOf(CProject &project)
{
    XPtr<XIterator> steps;
    project.GetUndoSteps(&steps);
    return steps ? steps->Count() : 0;
}

TEST(BranchStyleCommandRefusals, RefusedCollectionsAndOtherValuesChangeNothing)
{
    two_chart_model::TwoChartModel other;
    other.Box(-1, 10);
    other.Box(10, 11);
    struct Row
    {
        const char *what;
        std::vector<int> chosen; ///< -1: the root box, -2: the chart, -3: a box of another project
        bool textValue;
        int result;
    };
    const Row rows[] = {
        {"an empty list", {}, false, 0},
        {"boxes under two parents", {12, 14}, false, -4},
        {"the root, which has no parent", {-1}, false, -4},
        {"an object that is no box", {12, -2}, false, -4},
        {"a box of another project", {12, -3}, false, -4},
        {"a text instead of a style", {12, 13}, true, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        two_chart_model::TwoChartModel model;
        model.Box(-1, 10);
        for (int id : {11, 12, 13})
            model.Box(10, id);
        model.Box(11, 14);
        const std::string before = model.Tree(0);
        const long steps = UndoStepsOf(*model.project);
        XPtr<CStdListIterator> list;
        list.Assign(new CStdListIterator);
        for (int id : row.chosen) {
            XObj *chosen = id == -1 ? static_cast<XChPosition *>(model.Root(0))
                           : id == -2
                               ? static_cast<XObj *>(static_cast<XObject *>(model.charts[0].Get()))
                           : id == -3 ? static_cast<XChPosition *>(other.At(11))
                                      : static_cast<XChPosition *>(model.At(id));
            list->append(chosen);
        }
        list->xiRestart();
        XCommand command(static_cast<XIterator *>(list.Get()), 33);
        if (row.textValue)
            command.m_value.SetText(u"33");
        EXPECT_EQ(model.project->ExecuteCommand(command), row.result);
        EXPECT_EQ(model.Tree(0), before);
        EXPECT_EQ(model.Tree(1), before);
        EXPECT_EQ(model.At(10)->BranchStyle(), 0);
        EXPECT_EQ(UndoStepsOf(*model.project), steps);
        for (int id : {10, 11, 12, 13, 14})
            EXPECT_FALSE(model.At(id)->IsMarked()) << id;
    }
    EXPECT_EQ(other.Tree(0), "T(10(11))");
}


// Each branch-style change is one step: Undo gives the tree of before in both charts, Redo the
// tree after, also across changes that make a group and then take it apart again.
TEST(BranchStyleCommandUndo, EachChangeIsUndoneAndRedoneWhole)
{
    struct Change
    {
        std::vector<int> chosen;
        std::int32_t style;
    };
    struct Sequence
    {
        const char *what;
        std::vector<Change> changes;
    };
    const Sequence sequences[] = {
        {"every child chosen", {{{11, 12, 13}, 33}}},
        {"a group of some peers", {{{12, 13}, 33}}},
        {"into the assistant group", {{{12}, 21}}},
        {"a group, then its boxes back to the parent's style", {{{12, 13}, 33}, {{12, 13}, 0}}},
        {"a group, then one of its boxes given another style", {{{12, 13}, 33}, {{13}, 21}}},
        {"an assistant, then a group of the other two", {{{12}, 21}, {{11, 13}, 33}}},
        {"two groups in turn", {{{11, 12}, 33}, {{12, 13}, 34}}},
    };
    for (const Sequence &sequence : sequences) {
        SCOPED_TRACE(sequence.what);
        two_chart_model::TwoChartModel model;
        model.Box(-1, 10);
        for (int id : {11, 12, 13})
            model.Box(10, id);
        std::vector<std::string> trees = {model.Tree(0)};
        for (const Change &change : sequence.changes) {
            XPtr<CStdListIterator> list;
            list.Assign(new CStdListIterator);
            for (int id : change.chosen)
                list->append(static_cast<XChPosition *>(model.At(id)));
            list->xiRestart();
            const long steps = UndoStepsOf(*model.project);
            ASSERT_EQ(model.project->ExecuteCommand(
                          XCommand(static_cast<XIterator *>(list.Get()), change.style)),
                      0);
            trees.push_back(model.Tree(0));
            EXPECT_EQ(UndoStepsOf(*model.project), steps + 1)
                << "one step per change, the tree now " << trees.back();
            EXPECT_EQ(model.Tree(1), trees.back());
        }
        for (std::size_t at = trees.size() - 1; at > 0; --at) {
            ASSERT_EQ(model.project->UndoRedo(-1), 0);
            EXPECT_EQ(model.Tree(0), trees[at - 1]) << "undoing change " << at;
            EXPECT_EQ(model.Tree(1), trees[at - 1]) << "undoing change " << at;
        }
        for (std::size_t at = 1; at < trees.size(); ++at) {
            ASSERT_EQ(model.project->UndoRedo(1), 0);
            EXPECT_EQ(model.Tree(0), trees[at]) << "redoing change " << at;
            EXPECT_EQ(model.Tree(1), trees[at]) << "redoing change " << at;
        }
    }
}

} // namespace kvx::test::BranchStyleCommandTest
