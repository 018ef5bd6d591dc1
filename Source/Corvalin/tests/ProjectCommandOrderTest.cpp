// The commands that reorder and relink: moves after and before a reference with the partner
// chain, sorting of positions and drawings, links and new holders.

#include "CommandTestFixture.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XCompare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test::ProjectCommandOrderTest {

namespace {

// Orders nodes by their value.
class ValueComparer final : public CObj, public XCompare
{
public:
    static XPtr<ValueComparer> Make(int classId)
    {
        XPtr<ValueComparer> comparer;
        comparer.Assign(new ValueComparer);
        comparer->m_classId = classId;
        return comparer;
    }
    int GetSortedClassId() override { return m_classId; }
    int Compare(XObj *first, XObj *second) override
    {
        return valueOf(first) - valueOf(second);
    }
    int calls = 0;

private:
    int valueOf(XObj *object)
    {
        ++calls;
        auto *node = dynamic_cast<CmdNode *>(object->AsDataUnknown());
        return node ? node->value : 0;
    }
    int m_classId = 0;
};

XCommand Move(int kind, XObj *reference, std::initializer_list<XObj *> targets)
{
    auto list = ListOf(targets);
    return XCommand(kind, reference, static_cast<XObj *>(list.Get()));
}

} // namespace

TEST(ProjectCommandMove, AfterAndBeforeTheReference)
{
    HeapBalance balance;
    struct Row
    {
        int kind;
        std::vector<int> initial; // ids 1 = R, 2 = A, 3 = B, 4 = X
        std::vector<int> expected;
    };
    const Row rows[] = {
        {ckMoveAfter, {2, 3, 1, 4}, {1, 3, 2, 4}},  // R, B, A
        {ckMoveBefore, {2, 4, 1, 3}, {4, 2, 3, 1}}, // A, B, R
        {ckMoveAfter, {1, 4, 3, 2}, {1, 3, 2, 4}},
        {ckMoveBefore, {1, 2, 3, 4}, {2, 3, 1, 4}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.kind);
        Fixture f;
        XPtr<CmdNode> holder = f.Node(9, ciProfile);
        std::vector<XPtr<CmdNode>> nodes(5);
        for (int id : row.initial)
            nodes[id] = f.Node(id, ciProfileItem, holder.Get());
        ASSERT_EQ(holder->ChildIds(), row.initial);

        // The walk meets A first, then B; the reference among the targets is left out.
        f.project->ExecuteCommand(Move(row.kind, AsObj(nodes[1].Get()),
                                       {AsObj(nodes[2].Get()), AsObj(nodes[1].Get()),
                                        AsObj(nodes[3].Get())}));
        EXPECT_EQ(holder->ChildIds(), row.expected);
        EXPECT_EQ(f.project->GetResult(), 0);

        f.project->UndoRedo(-1);
        EXPECT_EQ(holder->ChildIds(), row.initial) << "undo restores the order";
    }
}

TEST(ProjectCommandMove, APartnerOfAnotherHolderIsRefusedAndTheChainGoesOn)
{
    HeapBalance balance;
    Fixture f;
    XPtr<CmdNode> first = f.Node(1, ciProfile);
    XPtr<CmdNode> second = f.Node(2, ciProfile);
    XPtr<CmdNode> reference = f.Node(10, ciProfileItem, first.Get());
    XPtr<CmdNode> x = f.Node(20, ciProfileItem, second.Get());
    XPtr<CmdNode> y = f.Node(21, ciProfileItem, second.Get());
    XPtr<CmdNode> z = f.Node(22, ciProfileItem, second.Get());

    // Inside an outer step the command's own close keeps what it did.
    f.project->OpenStep(0, 0, true);
    EXPECT_EQ(f.project->ExecuteCommand(
                  Move(ckMoveAfter, AsObj(reference.Get()), {AsObj(x.Get()), AsObj(y.Get())})),
              -2)
        << "y cannot follow the reference";
    EXPECT_EQ(second->ChildIds(), (std::vector<int>{21, 20, 22})) << "x still follows y";
    EXPECT_EQ(first->ChildIds(), std::vector<int>{10});
    f.project->CloseStep(0, false);
    EXPECT_EQ(second->ChildIds(), (std::vector<int>{20, 21, 22})) << "the failed step is undone";
}

TEST(ProjectCommandMove, ClassesThatDoNotMoveAreRefused)
{
    HeapBalance balance;
    Fixture f;
    XPtr<CmdNode> holder = f.Node(9, ciProfile);
    XPtr<CmdNode> a = f.Node(1, ciRecord, holder.Get());
    XPtr<CmdNode> b = f.Node(2, ciRecord, holder.Get());
    EXPECT_EQ(f.project->ExecuteCommand(Move(ckMoveAfter, AsObj(b.Get()), {AsObj(a.Get())})), -2);
    EXPECT_EQ(holder->ChildIds(), (std::vector<int>{1, 2}));
}

TEST(ProjectCommandMove, WithoutReferenceTheTargetsGoFirstOrLast)
{
    HeapBalance balance;
    for (int kind : {ckMoveAfter, ckMoveBefore}) {
        Fixture f;
        XPtr<CmdNode> holder = f.Node(9, ciProfile);
        XPtr<CmdNode> a = f.Node(1, ciProfileItem, holder.Get());
        XPtr<CmdNode> b = f.Node(2, ciProfileItem, holder.Get());
        XPtr<CmdNode> c = f.Node(3, ciProfileItem, holder.Get());
        f.project->ExecuteCommand(Move(kind, nullptr, {AsObj(b.Get())}));
        const std::vector<int> expected =
            kind == ckMoveAfter ? std::vector<int>{2, 1, 3} : std::vector<int>{1, 3, 2};
        EXPECT_EQ(holder->ChildIds(), expected);
    }
}

// ---- sort ----

namespace {

struct Tree
{
    explicit Tree(Fixture &f)
    {
        subChart = f.Node(1, ciSubChart);
        parent = InsertCmdPosition(*f.project, subChart.Get(), 100, &f.log);
    }
    XPtr<CmdPosition> Child(Fixture &f, int id, int value)
    {
        XPtr<CmdPosition> child = InsertCmdPosition(*f.project, parent.Get(), id, &f.log);
        child->value = value;
        return child;
    }
    XPtr<CmdNode> subChart;
    XPtr<CmdPosition> parent;
};

} // namespace

TEST(ProjectCommandSort, AChildlessPositionOrOneWithOnlyItsAssistantIsLeftAlone)
{
    HeapBalance balance;
    Fixture f;
    Tree tree(f);
    auto comparer = ValueComparer::Make(ciPosition);
    f.project->ExecuteCommand(XCommand(AsObj(tree.parent.Get()), comparer.Get()));
    XPtr<CmdPosition> assistant = tree.Child(f, 1, 5);
    tree.parent->assistant = assistant;
    f.project->ExecuteCommand(XCommand(AsObj(tree.parent.Get()), comparer.Get()));
    EXPECT_EQ(comparer->calls, 0);
    EXPECT_EQ(tree.parent->ChildIds(), std::vector<int>{1});
    EXPECT_EQ(UndoCount(*f.project), 0u);
    EXPECT_EQ(f.project->GetResult(), 0);
}

TEST(ProjectCommandSort, SelectedSiblingsTradePlacesAndTheOthersStay)
{
    HeapBalance balance;
    Fixture f;
    Tree tree(f);
    XPtr<CmdPosition> a = tree.Child(f, 1, 5);
    XPtr<CmdPosition> b = tree.Child(f, 2, 1);
    XPtr<CmdPosition> c = tree.Child(f, 3, 9);
    XPtr<CmdPosition> d = tree.Child(f, 4, 2);
    XPtr<CmdPosition> e = tree.Child(f, 5, 0);
    tree.parent->secondSpecial = e;
    XPtr<CmdPosition> stranger = InsertCmdPosition(*f.project, a.Get(), 50, &f.log);
    stranger->value = -7;
    auto comparer = ValueComparer::Make(ciPosition);
    auto targets = ListOf({AsObj(c.Get()), AsObj(a.Get()), AsObj(stranger.Get()), AsObj(d.Get()),
                           AsObj(c.Get()), AsObj(e.Get())});
    f.project->ExecuteCommand(XCommand(static_cast<XObj *>(targets.Get()), comparer.Get()));
    // c, a and d (values 9, 5, 2) take the places of a, c and d in value order; b and the
    // special child e keep theirs, and a child of another parent takes no part.
    EXPECT_EQ(tree.parent->ChildIds(), (std::vector<int>{4, 2, 1, 3, 5}));
    EXPECT_EQ(a->ChildIds(), std::vector<int>{50});
}

TEST(ProjectCommandSort, DrawingsAreSortedOnlyInABatch)
{
    HeapBalance balance;
    Fixture f;
    XPtr<CmdChart> chart = InsertCmdChart(*f.project, f.scenario.Get(), 3, &f.log);
    std::vector<XPtr<CmdNode>> drawings;
    for (int id = 1; id <= 4; ++id) {
        drawings.push_back(f.Node(id, ciDrawing, chart.Get()));
        drawings.back()->value = 10 - id;
    }
    chart->lists[0] = {XPtr<CDataUnknown>(drawings[0].Get()), XPtr<CDataUnknown>(drawings[1].Get()),
                       XPtr<CDataUnknown>(drawings[2].Get())};
    chart->lists[1] = {XPtr<CDataUnknown>(drawings[3].Get())};
    auto ids = [&chart](int which) {
        std::vector<int> result;
        for (auto &drawing : chart->lists[which])
            result.push_back(drawing->GetId());
        return result;
    };
    auto comparer = ValueComparer::Make(ciDrawing);
    f.project->ExecuteCommand(XCommand(AsObj(chart.Get()), comparer.Get()));
    EXPECT_EQ(ids(0), (std::vector<int>{1, 2, 3})) << "outside a batch drawings keep their order";

    f.project->BeginBatch();
    f.project->ExecuteCommand(XCommand(AsObj(chart.Get()), comparer.Get()));
    f.project->EndBatch();
    EXPECT_EQ(ids(0), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(ids(1), std::vector<int>{4});
    EXPECT_EQ(f.log.events, std::vector<std::string>{"order 0"}) << "a single drawing stays";
}

TEST(ProjectCommandSort, AMissingOrWrongComparerIsReported)
{
    HeapBalance balance;
    Fixture f;
    Tree tree(f);
    XCommand missing(ckSort, nullptr, AsObj(tree.parent.Get()));
    EXPECT_EQ(f.project->ExecuteCommand(missing), -5);
    XCommand wrong(ckSort, AsObj(tree.parent.Get()), AsObj(tree.parent.Get()));
    EXPECT_EQ(f.project->ExecuteCommand(wrong), -2);
}

// ---- links and new holders ----

TEST(ProjectCommandLink, EveryTargetGetsEveryValueObject)
{
    HeapBalance balance;
    for (int kind : {ckAddLink, ckAddLinkOther}) {
        Fixture f;
        XPtr<CmdNode> target = f.Node(1);
        XPtr<CmdNode> first = f.Node(2);
        XPtr<CmdNode> second = f.Node(3);
        auto linked = ListOf({AsObj(first.Get()), AsObj(second.Get())});
        f.project->ExecuteCommand(
            XCommand(kind, static_cast<XObj *>(linked.Get()), AsObj(target.Get())));
        const std::string side = kind == ckAddLink ? "0" : "1";
        EXPECT_EQ(f.log.events, (std::vector<std::string>{"attr -52 on 1 with 2 " + side,
                                                           "attr -52 on 1 with 3 " + side}));
    }
}

TEST(ProjectCommandMoveTo, ValueChecks)
{
    HeapBalance balance;
    struct Row
    {
        const char *what;
        int result;
        bool moved;
    };
    const Row rows[] = {
        {"a new holder", 0, true},      {"a text", -2, false},
        {"an integer", 0, false},       {"a null object", -5, false},
        {"no model object", -5, false}, {"a holder of another project", 0, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Fixture f;
        Fixture other;
        XPtr<CmdNode> target = f.Node(1, ciPosition);
        XPtr<CmdNode> holder = f.Node(2, ciSubChart);
        XPtr<CmdNode> foreign = other.Node(3, ciSubChart);
        auto notModel = ValueComparer::Make(0);
        XCommand command(ckMoveTo, nullptr, AsObj(target.Get()));
        const std::string what = row.what;
        if (what == "a new holder")
            command.m_value.SetObject(AsObj(holder.Get()));
        else if (what == "a text")
            command.m_value.SetText(u"holder");
        else if (what == "an integer")
            command.m_value.SetInt(2);
        else if (what == "no model object")
            command.m_value.SetObject(notModel.Get());
        else if (what == "a holder of another project")
            command.m_value.SetObject(AsObj(foreign.Get()));
        EXPECT_EQ(f.project->ExecuteCommand(command), row.result);
        const std::vector<std::string> moved{"attr -68 on 1 with 2 " + std::to_string(ciSubChart)};
        EXPECT_EQ(f.log.events, row.moved ? moved : std::vector<std::string>{});
    }
}

} // namespace kvx::test::ProjectCommandOrderTest
