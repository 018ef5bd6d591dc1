// The step history: failed steps rolled back, undoing more than is kept, steps without history.

#include "DoingSupport.h"

#include <vector>

namespace kvx::test::UndoHistoryTest {

using namespace kvx::test::DoingSupport;

TEST(UndoHistory, AFailedStepRollsBackAndLeavesBothListsAlone)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto node = MakeTextNode(*project, 1);
    node->name = "A";
    CUndoHistory history;
    history.OpenStep(0, true);
    SetName(history, *node, "B");
    history.CloseStep(0);
    history.OpenStep(0, true);
    SetName(history, *node, "C");
    history.CloseStep(0);
    history.UndoRedo(-1); // one on each list
    ASSERT_EQ(node->name, "B");

    for (int failure : {3, -1, 10}) {
        history.OpenStep(0, true);
        history.OpenStep(0, true);
        SetName(history, *node, "X");
        EXPECT_EQ(history.CloseStep(0), 1);
        EXPECT_EQ(history.CloseStep(failure), 0);
        EXPECT_EQ(node->name, "B") << failure;
        EXPECT_EQ(history.UndoList().size(), 1u);
        EXPECT_EQ(history.RedoList().size(), 1u);
    }
    history.ClearHistory(true, true);
    project->children.clear();
}

TEST(UndoHistory, UndoingMoreStepsThanKeptEmptiesTheUndoListInOrder)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto node = MakeTextNode(*project, 1);
    node->name = "0";
    CUndoHistory history;
    std::vector<CDoing *> steps;
    for (const char *name : {"1", "2", "3"}) {
        history.OpenStep(0, true);
        steps.push_back(history.Recorder());
        SetName(history, *node, name);
        history.CloseStep(0);
    }
    ASSERT_EQ(history.UndoList().front().Get(), steps[2]); // newest first
    history.UndoRedo(-10);
    EXPECT_EQ(node->name, "0");
    EXPECT_TRUE(history.UndoList().empty());
    ASSERT_EQ(history.RedoList().size(), 3u);
    EXPECT_EQ(history.RedoList()[0].Get(), steps[0]);
    EXPECT_EQ(history.RedoList()[2].Get(), steps[2]);

    history.UndoRedo(2);
    EXPECT_EQ(node->name, "2");
    // A new step throws the rest of the redo list away.
    history.OpenStep(0, true);
    SetName(history, *node, "new");
    history.CloseStep(0);
    EXPECT_TRUE(history.RedoList().empty());
    EXPECT_EQ(history.UndoList().size(), 3u);
    history.UndoRedo(-1);
    EXPECT_EQ(node->name, "2");
    history.ClearHistory(true, true);
    project->children.clear();
}

TEST(UndoHistory, StepsThatKeepNoHistoryAndBatches)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto node = MakeTextNode(*project, 1);
    CUndoHistory history;
    history.OpenStep(0, true);
    SetName(history, *node, "kept");
    history.CloseStep(0);
    ASSERT_EQ(history.UndoList().size(), 1u);

    // A step that cannot be undone clears the list, its own doing included.
    history.OpenStep(0, false);
    SetName(history, *node, "final");
    history.CloseStep(0);
    EXPECT_TRUE(history.UndoList().empty());

    // An empty undoable step leaves the lists as they are.
    history.OpenStep(0, true);
    SetName(history, *node, "again");
    history.CloseStep(0);
    history.OpenStep(0, true);
    history.CloseStep(0);
    EXPECT_EQ(history.UndoList().size(), 1u);

    history.BeginBatch();
    EXPECT_TRUE(history.UndoList().empty());
    history.OpenStep(0, true);
    EXPECT_EQ(history.Recorder(), nullptr);
    history.CloseStep(0);
    EXPECT_EQ(history.UndoRedo(-1), -4);
    history.EndBatch();
    EXPECT_EQ(history.UndoRedo(-1), 0);
    project->children.clear();
}

} // namespace kvx::test::UndoHistoryTest
