// The attach command: one target, several targets through the attach plan (a single top, a
// whole group, or each position that no other one carries), and the relate command.

#include "CommandTestFixture.h"
#include "Corvalin/Hierarchy/AttachPlan.h"
#include "Smorvale/Model/XCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test {

namespace {

// A sub-chart with this tree, every position in one hierarchy:
//   1 root
//   +- 2 a      +- 5 a1, 6 a2
//   +- 3 b
//   +- 4 c      +- 7 x (the reference)
struct AttachTree
{
    explicit AttachTree(Fixture &f)
        : log(f.log)
    {
        hierarchy = TestHierarchy::Make(&f.log);
        subChart = f.Node(1, ciSubChart);
        root = Add(f, subChart.Get(), 1);
        a = Add(f, root.Get(), 2);
        b = Add(f, root.Get(), 3);
        c = Add(f, root.Get(), 4);
        a1 = Add(f, a.Get(), 5);
        a2 = Add(f, a.Get(), 6);
        x = Add(f, c.Get(), 7);
    }
    XPtr<CmdPosition> Add(Fixture &f, CDataUnknown *holder, int id)
    {
        XPtr<CmdPosition> position = InsertCmdPosition(*f.project, holder, id, &f.log);
        position->hierarchy = static_cast<XChHierarchyEdit *>(hierarchy.Get());
        return position;
    }
    XCommand Attach(std::initializer_list<CmdPosition *> targets, int mode)
    {
        XPtr<CStdListIterator> list;
        list.Assign(new CStdListIterator);
        for (CmdPosition *target : targets)
            list->append(AsObj(target));
        list->xiRestart();
        return XCommand(static_cast<XObj *>(list.Get()), AsObj(x.Get()), mode);
    }

    CommandLog &log;
    XPtr<TestHierarchy> hierarchy;
    XPtr<CmdNode> subChart;
    XPtr<CmdPosition> root, a, b, c, a1, a2, x;
};

std::string Attached(int id, int mode)
{
    return "attach " + std::to_string(id) + " to 7 mode " + std::to_string(mode);
}

} // namespace

TEST(ProjectCommandAttach, PlanCases)
{
    struct Row
    {
        const char *what;
        std::vector<int> targets;
        int mode;
        bool referenceFlag;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {"one target", {2}, 1, false, {Attached(2, 1)}},
        {"a position and its whole branch: one top", {2, 5, 6}, 0, false, {Attached(2, 0)}},
        {"a branch met from below", {5, 6, 2}, 0, false, {Attached(2, 0)}},
        {"all children of a parent: its group", {5, 6}, 2, false, {"group 2 to 7 mode 2"}},
        {"a position and part of its branch, front first", {2, 5}, 0, false,
         {Attached(2, 0), Attached(5, 0)}},
        {"the same from the back in mode 1", {2, 5}, 1, false, {Attached(5, 1), Attached(2, 1)}},
        {"siblings with other children beside them", {3, 4}, 2, false,
         {Attached(4, 2), Attached(3, 2)}},
        {"the reference flag attaches the carrying position only", {2, 5, 6}, 0, true,
         {Attached(2, 0)}},
        {"the reference flag and a partial branch", {2, 5}, 3, true,
         {Attached(2, 3), Attached(5, 3)}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        HeapBalance balance;
        Fixture f;
        AttachTree tree(f);
        tree.x->referenceFlag = row.referenceFlag;
        std::vector<CmdPosition *> byId = {nullptr, tree.root.Get(), tree.a.Get(), tree.b.Get(),
                                           tree.c.Get(), tree.a1.Get(), tree.a2.Get()};
        XPtr<CStdListIterator> list;
        list.Assign(new CStdListIterator);
        for (int id : row.targets)
            list->append(AsObj(byId[id]));
        list->xiRestart();
        f.project->ExecuteCommand(
            XCommand(static_cast<XObj *>(list.Get()), AsObj(tree.x.Get()), row.mode));
        EXPECT_EQ(f.log.events, row.expected);
        EXPECT_EQ(f.project->GetResult(), 0);
        EXPECT_EQ(UndoCount(*f.project), 0u) << "attaching is not recorded";
    }
}

TEST(ProjectCommandAttach, InvalidTargetsAreRefused)
{
    struct Row
    {
        const char *what;
        int result;
    };
    const Row rows[] = {
        {"a position that cannot be attached", -4},
        {"a linked position", -4},
        {"a position of another sub-chart", -4},
        {"a position of another hierarchy", -4},
        {"the single target cannot be attached", -4},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        HeapBalance balance;
        Fixture f;
        AttachTree tree(f);
        const std::string what = row.what;
        XPtr<CmdNode> otherSubChart = f.Node(2, ciSubChart);
        XPtr<CmdPosition> stranger = tree.Add(f, otherSubChart.Get(), 20);
        XPtr<TestHierarchy> otherHierarchy = TestHierarchy::Make(&f.log);
        XCommand command;
        if (what == "a position that cannot be attached") {
            tree.b->attachable = false;
            command = tree.Attach({tree.a.Get(), tree.b.Get()}, 0);
        } else if (what == "a linked position") {
            tree.b->flags = pfLinked;
            command = tree.Attach({tree.a.Get(), tree.b.Get()}, 0);
        } else if (what == "a position of another sub-chart") {
            command = tree.Attach({tree.a.Get(), stranger.Get()}, 0);
        } else if (what == "a position of another hierarchy") {
            tree.b->hierarchy = static_cast<XChHierarchyEdit *>(otherHierarchy.Get());
            command = tree.Attach({tree.a.Get(), tree.b.Get()}, 0);
        } else {
            tree.b->attachable = false;
            command = tree.Attach({tree.b.Get()}, 0);
        }
        EXPECT_EQ(f.project->ExecuteCommand(command), row.result);
        EXPECT_TRUE(f.log.events.empty());
    }
}

TEST(ProjectCommandAttach, AnEmptyReferenceDoesNothing)
{
    HeapBalance balance;
    Fixture f;
    AttachTree tree(f);
    XCommand command(AsObj(tree.a.Get()), nullptr, 1);
    f.project->ExecuteCommand(command);
    EXPECT_TRUE(f.log.events.empty());
    EXPECT_EQ(f.project->GetResult(), 0);
}

TEST(ProjectCommandAttach, FlaggedPositionsCarryWhatLiesBelowThem)
{
    HeapBalance balance;
    Fixture f;
    AttachTree tree(f);
    // a is flagged: the plan does not look below it, so a1 is a top of its own, and the
    // parent added to classify them finds unselected positions.
    tree.a->state = 1;
    CAttachPlan plan(AsObj(tree.subChart.Get()), false);
    plan.Add(tree.a.Get());
    plan.Add(tree.a1.Get());
    EXPECT_EQ(plan.Tops(), (std::vector<XChPosition *>{tree.a.Get(), tree.a1.Get()}));
    EXPECT_EQ(plan.Classify(), CAttachPlan::acEach);
    plan.Apply(CAttachPlan::acEach, tree.hierarchy.Get(), tree.x.Get(), 0);
    // The walk that drops carried positions does not enter a flagged position either, so a1
    // is attached on its own.
    EXPECT_EQ(f.log.events, (std::vector<std::string>{Attached(2, 0), Attached(5, 0)}));
}

TEST(ProjectCommandRelate, PersonsOfOneHolderAndPositionsBelowTheReference)
{
    HeapBalance balance;
    Fixture f;
    XPtr<CmdNode> person = f.Node(1, ciPerson);
    XPtr<CmdNode> peer = f.Node(2, ciPerson);
    XPtr<CmdNode> otherHolder = f.Node(9, ciProfile);
    XPtr<CmdNode> elsewhere = f.Node(3, ciPerson, otherHolder.Get());
    auto targets = ListOf({AsObj(peer.Get()), AsObj(elsewhere.Get()), AsObj(person.Get())});
    f.project->ExecuteCommand(
        XCommand(ckLinkTo, AsObj(person.Get()), static_cast<XObj *>(targets.Get())));
    EXPECT_EQ(f.log.events, std::vector<std::string>{"attr -4 on 2 with 1 0"});

    f.log.events.clear();
    AttachTree tree(f);
    tree.a1->attachable = false;
    auto positions = ListOf({AsObj(tree.a.Get()), AsObj(tree.a1.Get()), AsObj(tree.b.Get())});
    f.project->ExecuteCommand(
        XCommand(ckLinkTo, AsObj(tree.x.Get()), static_cast<XObj *>(positions.Get())));
    EXPECT_EQ(f.log.events, (std::vector<std::string>{Attached(2, 2), Attached(3, 2)}));
    EXPECT_EQ(f.project->GetResult(), 0);
}

} // namespace kvx::test
