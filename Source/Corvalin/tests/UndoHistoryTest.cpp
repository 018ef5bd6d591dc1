// The step history: failed steps rolled back, undoing more than is kept, steps without history,
// a step joined to the one before it.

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

TEST(UndoHistory, AStepJoinedToTheOneBeforeIsUndoneAndRedoneWithIt)
{
    HeapBalance balance;
    auto project = TestProject::Make();
    auto kept = MakeTextNode(*project, 1);
    kept->name = "before";
    CUndoHistory history;
    // An older step of its own, which the join leaves alone.
    history.OpenStep(0, true);
    SetName(history, *kept, "older");
    history.CloseStep(0);
    // The step that makes a node, then the step that names it and changes a computed value
    // the first step computed too.
    history.OpenStep(0, true);
    auto made = MakeTextNode(*project, 2);
    history.Recorder()->RecordLife(made.Get(), lcCreated);
    history.Recorder()->RecordComputed(kept.Get(), tagComputed, 0, 1.0, 0.0);
    CDoing *first = history.Recorder();
    history.CloseStep(0);
    first->SetTexts(QStringLiteral("Make"), QStringLiteral("Make"));
    history.OpenStep(0, true);
    SetName(history, *made, "typed");
    history.Recorder()->RecordComputed(kept.Get(), tagComputed, 0, 2.0, 0.0);
    history.Recorder()->RecordComputed(made.Get(), tagComputed, 0, 3.0, 0.0);
    history.CloseStep(0);
    TextNode *const node = made.Get();
    made.Release();
    ASSERT_EQ(history.UndoList().size(), 3u);

    // Refused inside a step; joined outside it.
    history.OpenStep(0, true);
    EXPECT_FALSE(history.JoinNewest());
    history.CloseStep(0);
    ASSERT_TRUE(history.JoinNewest());
    ASSERT_EQ(history.UndoList().size(), 2u);
    EXPECT_EQ(history.UndoList().front().Get(), first);
    EXPECT_EQ(QString::fromUtf16(first->GetName()), QStringLiteral("Make"));

    // One undo takes both back: the name, the node, and the value computed before the first.
    kept->calls.clear();
    history.UndoRedo(-1);
    EXPECT_EQ(node->name, QString());
    EXPECT_TRUE(node->IsDeleted());
    EXPECT_EQ(kept->name, "older");
    int computedWrites = 0;
    for (const auto &call : kept->calls)
        computedWrites += call.tag == tagComputed ? 1 : 0;
    EXPECT_EQ(computedWrites, 1);
    EXPECT_EQ(kept->computed.GetComputedValue(), 1.0);
    EXPECT_EQ(history.RedoList().size(), 1u);
    // One redo brings both again, in their order.
    history.UndoRedo(1);
    EXPECT_FALSE(node->IsDeleted());
    EXPECT_EQ(node->name, "typed");
    EXPECT_EQ(history.UndoList().size(), 2u);

    // Only one doing left: nothing to join it to.
    history.UndoRedo(-1);
    history.ClearHistory(false, true);
    EXPECT_EQ(history.UndoList().size(), 1u);
    EXPECT_FALSE(history.JoinNewest());
    history.ClearHistory(true, true);
    project->children.clear();
}

} // namespace kvx::test::UndoHistoryTest
