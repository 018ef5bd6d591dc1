// The project's command entry: refusal while a failure is pending or undo runs, and the kinds
// that create, delete, set values and properties, and undo or redo.

#include "CommandTestFixture.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProperty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kvx::test {

TEST(ProjectCommand, APendingFailureBlocksEveryCommand)
{
    HeapBalance balance;
    struct Row
    {
        int pending;
        bool runs;
    };
    const Row rows[] = {{0, true}, {1, true}, {9, true}, {10, false}, {-1, false}, {-4, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.pending);
        HeapBalance rowBalance;
        Fixture f;
        XPtr<CmdNode> node = f.Node(1);
        f.project->SetResult(row.pending, true);
        f.project->ExecuteCommand(XCommand(AsObj(node.Get()), Int(42)));
        EXPECT_EQ(node->value, row.runs ? 42 : 0);
        if (row.runs) {
            EXPECT_EQ(f.project->GetResult(), 0) << "an earlier success code is not kept";
        } else {
            EXPECT_EQ(f.project->GetResult(), row.pending) << "the pending code stays";
        }
        EXPECT_EQ(f.project->GetStepDepth(), 0);
    }
}

TEST(ProjectCommand, AFailedCommandLeavesTheProjectReadyForTheNextStep)
{
    HeapBalance balance;
    Fixture f;
    XPtr<CmdNode> node = f.Node(1);
    ASSERT_EQ(f.project->ExecuteCommand(XCommand(AsObj(node.Get()), Int(1))), 0);

    XCommand wrong(ckSetProperty, nullptr, AsObj(node.Get()));
    wrong.m_value.SetInt(1);
    EXPECT_EQ(f.project->ExecuteCommand(wrong), -2) << "the caller hears the failure";
    EXPECT_EQ(f.project->GetResult(), 0) << "and nothing is left pending";

    // An ordinary step commits, and the next commands, undo among them, run.
    f.project->OpenStep(0, 0, true);
    EXPECT_EQ(f.project->ExecuteCommand(XCommand(AsObj(node.Get()), Int(2))), 0);
    EXPECT_EQ(f.project->CloseStep(0, false), 0);
    EXPECT_EQ(node->value, 2) << "the step was not rolled back";
    EXPECT_EQ(UndoCount(*f.project), 2u);
    EXPECT_EQ(f.project->ExecuteCommand(XCommand::ForInteger(ckUndoRedo, -1, nullptr)), 0);
    EXPECT_EQ(node->value, 1) << "undo ran";
    EXPECT_EQ(f.project->ExecuteCommand(XCommand(AsObj(node.Get()), Int(3))), 0);
    EXPECT_EQ(node->value, 3);
}

namespace {

struct UndoProbe
{
    CProject *project;
    CmdNode *node;
    int resultInside = 0;
    int valueInside = 0;
};

// Issues a command while the undo plays this record back.
std::intptr_t CommandDuringUndo(int code, CDataUnknown *, std::int32_t, std::intptr_t data)
{
    auto *probe = reinterpret_cast<UndoProbe *>(data);
    if (code == 1) {
        probe->resultInside = probe->project->ExecuteCommand(XCommand(AsObj(probe->node), Int(99)));
        probe->valueInside = probe->node->value;
    }
    return data;
}

} // namespace

TEST(ProjectCommand, ACommandIssuedWhileUndoRunsIsRefused)
{
    HeapBalance balance;
    Fixture f;
    XPtr<CmdNode> node = f.Node(1);
    UndoProbe probe{f.project.Get(), node.Get()};
    f.project->OpenStep(0, 0, true);
    f.project->RecordCallbackFront(node.Get(), 0, CommandDuringUndo,
                                   reinterpret_cast<std::intptr_t>(&probe));
    f.project->CloseStep(0, false);
    ASSERT_EQ(UndoCount(*f.project), 1u);

    f.project->ExecuteCommand(XCommand::ForInteger(ckUndoRedo, -1, nullptr));
    EXPECT_EQ(probe.resultInside, -4);
    EXPECT_EQ(probe.valueInside, 0) << "the refused command changed nothing";
    EXPECT_EQ(node->value, 0);
    EXPECT_FALSE(f.project->Steps().IsInUndo());
}

TEST(ProjectCommand, UndoAndRedoByCount)
{
    HeapBalance balance;
    Fixture f;
    XPtr<CmdNode> node = f.Node(1);
    for (int value : {1, 2, 3})
        f.project->ExecuteCommand(XCommand(AsObj(node.Get()), Int(value)));
    ASSERT_EQ(UndoCount(*f.project), 3u) << "one step per command";

    f.project->ExecuteCommand(XCommand::ForInteger(ckUndoRedo, -2, nullptr));
    EXPECT_EQ(node->value, 1);
    f.project->ExecuteCommand(XCommand::ForInteger(ckUndoRedo, 1, nullptr));
    EXPECT_EQ(node->value, 2);
    EXPECT_EQ(f.project->GetResult(), 0);

    // A value that is no integer is a wrong value; in a batch the command is refused.
    XCommand text = XCommand::ForInteger(ckUndoRedo, 0, nullptr);
    text.m_value.SetText(u"one");
    EXPECT_EQ(f.project->ExecuteCommand(text), -2);
    EXPECT_EQ(f.project->GetResult(), 0) << "the code was answered, not left behind";

    f.project->BeginBatch();
    EXPECT_EQ(f.project->ExecuteCommand(XCommand::ForInteger(ckUndoRedo, -1, nullptr)), -4);
    EXPECT_EQ(f.project->EndBatch(), -4) << "inside the batch the failure is the batch's";
    EXPECT_EQ(node->value, 2);
}

TEST(ProjectCommand, UnknownKindsMakeAnEmptyStep)
{
    HeapBalance balance;
    Fixture f;
    XPtr<CmdNode> node = f.Node(1);
    for (int kind : {0, 18, 1000, -3}) {
        f.project->ExecuteCommand(XCommand(kind, nullptr, AsObj(node.Get())));
        EXPECT_EQ(f.project->GetStepDepth(), 0) << kind;
        EXPECT_EQ(f.project->GetResult(), 0) << kind;
    }
    EXPECT_EQ(UndoCount(*f.project), 0u) << "an empty step leaves no doing";
}

// ---- kind 3 ----

TEST(ProjectCommandCreate, CreatesUnderEveryTargetAsOneUndoableStep)
{
    HeapBalance balance;
    Fixture f;
    XPtr<CmdNode> first = f.Node(1);
    XPtr<CmdNode> second = f.Node(2);
    auto targets = ListOf({AsObj(first.Get()), AsObj(second.Get())});
    EXPECT_EQ(
        f.project->ExecuteCommand(XCommand(static_cast<XObj *>(targets.Get()), tciCmdNode, 7)), 0);
    EXPECT_EQ(first->ChildIds(), std::vector<int>{7});
    EXPECT_EQ(second->ChildIds(), std::vector<int>{7});
    EXPECT_EQ(UndoCount(*f.project), 1u);

    f.project->UndoRedo(-1);
    EXPECT_TRUE(first->children.empty());
    EXPECT_TRUE(second->children.empty());
    f.project->UndoRedo(1);
    EXPECT_EQ(first->ChildIds(), std::vector<int>{7});
}

TEST(ProjectCommandCreate, ResultCodes)
{
    HeapBalance balance;
    struct Row
    {
        const char *what;
        bool inBatch;
        int valueKind; // 2: class and id, 5: an integer
        int classId;
        bool withTarget;
        bool foreignTarget;
        int result;
    };
    const Row rows[] = {
        {"made", false, xvInt64, tciCmdNode, true, false, 0},
        {"a parameter", false, xvInt64, 17, true, false, 0},
        {"no class of that id", false, xvInt64, -1300, true, false, -6},
        {"a holder of another project", false, xvInt64, tciCmdNode, true, true, -6},
        {"no target", false, xvInt64, tciCmdNode, false, false, 1},
        {"a value of another kind", false, xvInt, tciCmdNode, true, false, -4},
        {"no target in a batch", true, xvInt64, tciCmdNode, false, false, 0},
        {"another kind in a batch", true, xvInt, tciCmdNode, true, false, 0},
        {"a failed creation in a batch", true, xvInt64, -1300, true, false, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Fixture f;
        Fixture other;
        XPtr<CmdNode> holder = row.foreignTarget ? other.Node(1) : f.Node(1);
        XCommand command(row.withTarget ? AsObj(holder.Get()) : nullptr, row.classId, 3);
        if (row.valueKind == xvInt)
            command.m_value.SetInt(3);
        if (row.inBatch)
            f.project->BeginBatch();
        EXPECT_EQ(f.project->ExecuteCommand(command), row.result);
        if (row.inBatch)
            f.project->EndBatch();
        const bool made = row.result == 0 && !row.inBatch;
        EXPECT_EQ(holder->children.size(), made ? 1u : 0u);
        if (made) {
            EXPECT_EQ(holder->children[0]->GetClassId(), row.classId);
        }
        EXPECT_EQ(f.project->GetStepDepth(), 0);
    }
}

TEST(ProjectCommandCreate, TheFirstFailureEndsTheLoop)
{
    HeapBalance balance;
    Fixture f;
    Fixture other;
    XPtr<CmdNode> foreign = other.Node(1);
    XPtr<CmdNode> first = f.Node(1);
    XPtr<CmdNode> last = f.Node(2);
    auto targets = ListOf({AsObj(first.Get()), AsObj(foreign.Get()), AsObj(last.Get())});
    EXPECT_EQ(
        f.project->ExecuteCommand(XCommand(static_cast<XObj *>(targets.Get()), tciCmdNode, 7)), -6);
    EXPECT_TRUE(last->children.empty()) << "nothing is made after the failure";
    EXPECT_TRUE(foreign->children.empty());
    EXPECT_TRUE(first->children.empty()) << "the failed step is rolled back";
}

// ---- kinds 5 and 6 ----

TEST(ProjectCommandValue, SetsEveryOwnTargetAndUndoRestores)
{
    HeapBalance balance;
    Fixture f;
    Fixture other;
    XPtr<CmdNode> a = f.Node(1);
    XPtr<CmdNode> b = f.Node(2);
    XPtr<CmdNode> foreign = other.Node(3);
    auto targets = ListOf({AsObj(a.Get()), AsObj(foreign.Get()), AsObj(b.Get())});
    f.project->ExecuteCommand(XCommand(static_cast<XObj *>(targets.Get()), Int(5)));
    EXPECT_EQ(a->value, 5);
    EXPECT_EQ(b->value, 5);
    EXPECT_EQ(foreign->value, 0) << "objects of another project are skipped";
    EXPECT_EQ(f.project->GetResult(), 0);
    ASSERT_EQ(UndoCount(*f.project), 1u);

    f.project->ExecuteCommand(XCommand::ForInteger(ckUndoRedo, -1, nullptr));
    EXPECT_EQ(a->value, 0);
    EXPECT_EQ(b->value, 0);
    f.project->ExecuteCommand(XCommand::ForInteger(ckUndoRedo, 1, nullptr));
    EXPECT_EQ(a->value, 5);
    EXPECT_EQ(b->value, 5);
}

TEST(ProjectCommandValue, FieldValuesAndFormatsOfKind3FieldsKeepTheirValue)
{
    HeapBalance balance;
    struct Row
    {
        int classId;
        int fieldKind;
        bool set;
    };
    const Row rows[] = {
        {ciFieldVal, 3, false}, {ciFieldFmt, 3, false}, {ciFieldVal, 1, true},
        {ciFieldFmt, 0, true},  {tciCmdNode, 3, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::to_string(row.classId) + " kind " + std::to_string(row.fieldKind));
        Fixture f;
        XPtr<CmdNode> node = f.Node(1, row.classId);
        node->fieldKind = row.fieldKind;
        f.project->ExecuteCommand(XCommand(AsObj(node.Get()), Int(8)));
        EXPECT_EQ(node->value, row.set ? 8 : 0);
    }
}

TEST(ProjectCommandProperty, AppliesEveryPropertyToEveryTarget)
{
    HeapBalance balance;
    Fixture f;
    XPtr<CmdNode> a = f.Node(1);
    XPtr<CmdNode> b = f.Node(2);
    auto p1 = TestProperty::Make();
    auto p2 = TestProperty::Make();
    auto targets = ListOf({AsObj(a.Get()), AsObj(b.Get())});

    f.project->ExecuteCommand(XCommand(static_cast<XObj *>(targets.Get()), p1.Get()));
    EXPECT_EQ(a->properties, std::vector<XProperty *>{p1.Get()});
    EXPECT_EQ(b->properties, std::vector<XProperty *>{p1.Get()});

    auto both = ListOf({static_cast<XObj *>(p1.Get()), static_cast<XObj *>(p2.Get())});
    f.project->ExecuteCommand(
        XCommand(ckSetProperty, static_cast<XObj *>(both.Get()), AsObj(a.Get())));
    EXPECT_EQ(a->properties, (std::vector<XProperty *>{p1.Get(), p1.Get(), p2.Get()}));
    EXPECT_EQ(f.project->GetResult(), 0);
}

TEST(ProjectCommandProperty, AMissingOrWrongValueIsReported)
{
    HeapBalance balance;
    struct Row
    {
        const char *what;
        int result;
    };
    const Row rows[] = {{"no object", -5}, {"an integer", -2}, {"an object of no property", -2}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Fixture f;
        XPtr<CmdNode> node = f.Node(1);
        XCommand command(ckSetProperty, nullptr, AsObj(node.Get()));
        if (row.result == -2 && std::string(row.what) == "an integer")
            command.m_value.SetInt(1);
        else if (row.result == -2)
            command.m_value.SetObject(AsObj(node.Get()));
        EXPECT_EQ(f.project->ExecuteCommand(command), row.result);
        EXPECT_TRUE(node->properties.empty());
    }
}

} // namespace kvx::test
