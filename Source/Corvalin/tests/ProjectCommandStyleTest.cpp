// The branch-style command over position doubles that record the hierarchy's edits in order:
// chosen peers take a style through their parent's side group, the parent itself, or a group of
// their own; invalid and linked positions refuse or stop the collection. Refusals that real
// boxes show are tested over them in BranchStyleCommandTest.

#include "BranchStyleDoubles.h"
#include "CommandTestFixture.h"
#include "Smorvale/Model/XCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kvx::test {

namespace {

struct NodeSpec
{
    int id;
    int parent; ///< 0 for the root
    int kind = 4;
};

// A sub-chart of StylePosition doubles, all in one hierarchy, with the project's tracking.
struct StyleTree
{
    StyleTree(Fixture &f, const std::vector<NodeSpec> &nodes, bool withTracking = true)
    {
        if (withTracking)
            tracking = f.Node(0, ciTracking, f.project.Get());
        subChart = f.Node(1, ciSubChart);
        hierarchy = StyleHierarchy::Make(f.project.Get(), subChart.Get(), tracking.Get());
        for (const NodeSpec &node : nodes) {
            StylePosition *parent = node.parent ? byId.at(node.parent).Get() : nullptr;
            byId[node.id] = InsertStylePosition(*f.project, subChart.Get(), parent, node.id,
                                                Edits(), node.kind);
        }
    }
    XObj *Edits() { return static_cast<XChHierarchyEdit *>(hierarchy.Get()); }
    StylePosition &operator[](int id) { return *byId.at(id); }
    static XObj *Obj(StylePosition *position) { return static_cast<XChPosition *>(position); }
    XCommand Command(const std::vector<int> &chosen, std::int32_t style)
    {
        XPtr<CStdListIterator> list;
        list.Assign(new CStdListIterator);
        for (int id : chosen)
            list->append(Obj(byId.at(id).Get()));
        list->xiRestart();
        return XCommand(static_cast<XIterator *>(list.Get()), style);
    }
    std::string Tree() { return byId.at(1)->Tree(); }
    /// The ids of the positions still marked, made groups included.
    std::vector<int> Marked()
    {
        std::vector<int> marked;
        for (auto &[id, position] : byId) {
            if (position->IsMarked())
                marked.push_back(id);
        }
        for (const XPtr<StylePosition> &group : hierarchy->made) {
            if (group->IsMarked())
                marked.push_back(group->GetId());
        }
        return marked;
    }

    XPtr<CmdNode> tracking;
    XPtr<CmdNode> subChart;
    XPtr<StyleHierarchy> hierarchy;
    std::map<int, XPtr<StylePosition>> byId;
};

const std::vector<NodeSpec> kFlat = {{1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 1}};
// 1(2 g50(3 4) 5)
const std::vector<NodeSpec> kWithGroup = {{1, 0}, {2, 1}, {50, 1, pkGroup}, {3, 50}, {4, 50},
                                          {5, 1}};

/// One undoable change made before the command, to see whether the command keeps the history.
void MakeHistory(Fixture &f)
{
    XPtr<CmdNode> node = f.Node(900);
    f.project->ExecuteCommand(XCommand::ForVariant(AsObj(node.Get()), Int(5)));
    ASSERT_EQ(UndoCount(*f.project), 1u);
}

bool IsMove(const std::string &event)
{
    return event.rfind("move ", 0) == 0 || event.rfind("place ", 0) == 0;
}

} // namespace

TEST(ProjectCommandStyle, ApplyCases)
{
    using Setup = std::function<void(StyleTree &)>;
    struct Row
    {
        const char *what;
        std::vector<NodeSpec> nodes;
        Setup setup;
        std::vector<int> chosen;
        std::int32_t style;
        std::string tree;
        std::vector<std::string> events; ///< checked when not empty
    };
    const Setup none = [](StyleTree &) {};
    const Row rows[] = {
        {"peers get a new group in front of the first of them", kFlat, none, {3, 4}, 7,
         "1(2 g1000:7(3 4) 5)",
         {"group 1000 under 1", "place 1000 before 3 tag -36", "move 3 under 1000",
          "move 4 under 1000", "style 1000 7 everywhere"}},
        {"peers apart are gathered in the parent's order where the first stands", kFlat, none,
         {4, 2}, 7, "1(g1000:7(2 4) 3 5)", {}},
        {"a group member and a child: the group goes in front of the child", kWithGroup, none,
         {3, 2}, 7, "1(g1000:7(2 3) g50(4) 5)", {}},
        {"every child chosen: the parent takes the style", kFlat, none, {2, 3, 4, 5}, 7,
         "1:7(2 3 4 5)", {"style 1 7 everywhere"}},
        {"the reset style: the parent is reset, then takes it", kFlat, none, {5, 4, 3, 2}, 52,
         "1:52(2 3 4 5)", {"style 1 0 everywhere", "style 1 52 everywhere"}},
        {"the leading child need not be chosen", kFlat,
         [](StyleTree &t) { t[1].leading = &t[2]; }, {3, 4, 5}, 7, "1:7(2 3 4 5)", {}},
        {"a stale mark does not count as chosen", kFlat,
         [](StyleTree &t) { t[5].SetMark(true); }, {2, 3, 4}, 7, "1(g1000:7(2 3 4) 5)", {}},
        {"a group counts by its members; a full group is reset, keyed to its first", kWithGroup,
         none, {2, 3, 4, 5}, 7, "1:7(2 g50:0@3(3 4) 5)",
         {"style 1 7 everywhere", "style 50 0 key 3"}},
        {"an assistant leaves its group for the parent", kWithGroup,
         [](StyleTree &t) { t[3].kind = pkAssistant; }, {2, 3, 4, 5}, 7,
         "1:7(2 g50:0@3(4) 5 3)",
         {"style 1 7 everywhere", "move 3 under 1", "style 50 0 key 3"}},
        {"a parent laid out through groups takes the style keyed to its first chosen", kFlat,
         [](StyleTree &t) { t[1].flags = pfGroupedBranch; }, {2, 3, 4, 5}, 7,
         "1:7@2(2 3 4 5)", {"style 1 7 key 2"}},
        {"... and with the reset style its first child carries the style", kFlat,
         [](StyleTree &t) { t[1].flags = pfGroupedBranch; }, {2, 3, 4, 5}, 20,
         "1:0@2(2:20 3 4 5)", {"style 1 0 key 2", "style 2 20 everywhere"}},
        {"the peer-group bit is lifted around the parent's change", kFlat,
         [](StyleTree &t) {
             t[1].flags = pfPeerGroup;
             t[1].peerValue = 9;
         },
         {2, 3, 4, 5}, 7, "1:7(2 3 4 5)",
         {"peer 1 off", "style 1 7 everywhere", "peer 1 on 9"}},
        {"a group the peers fill is used again", kWithGroup,
         [](StyleTree &t) { t[1].flags = pfGroupedBranch; }, {3, 4}, 7, "1(2 g50:7(3 4) 5)",
         {"style 50 7 everywhere"}},
        {"no reuse unless the parent is laid out through groups", kWithGroup, none, {3, 4}, 7,
         "1(2 g1000:7(3 4) g50 5)", {}},
        {"no reuse when a member of the group is not chosen",
         {{1, 0}, {2, 1}, {50, 1, pkGroup}, {3, 50}, {4, 50}, {6, 50}, {5, 1}},
         [](StyleTree &t) { t[1].flags = pfGroupedBranch; }, {3, 4}, 7,
         "1(2 g1000:7(3 4) g50(6) 5)", {}},
        {"an invalid member does not stand in the way",
         {{1, 0}, {2, 1}, {50, 1, pkGroup}, {3, 50}, {4, 50}, {6, 50}, {5, 1}},
         [](StyleTree &t) {
             t[1].flags = pfGroupedBranch;
             t[6].valid = false;
         },
         {3, 4}, 7, "1(2 g50:7(3 4 6) 5)", {}},
        {"no reuse of a group kept in the reset style", kWithGroup,
         [](StyleTree &t) {
             t[1].flags = pfGroupedBranch;
             t[50].style = 20;
         },
         {3, 4}, 7, "1(2 g1000:7(3 4) g50:20 5)", {}},
        {"side group: made and filled with the chosen peers", kFlat, none, {3, 4}, 21,
         "1:21(2 5 g1000(3 4))",
         {"side group 1000 under 1", "move 3 under 1000", "move 4 under 1000",
          "style 1 21 everywhere"}},
        {"side group: assistants stay where they are",
         {{1, 0}, {2, 1, pkAssistant}, {3, 1}, {4, 1}}, none, {2, 3}, 21, "1:21(2 4 g1000(3))",
         {}},
        {"side group: an existing one is used", {{1, 0}, {2, 1}, {3, 1}, {60, 1, pkGroup}},
         [](StyleTree &t) { t[1].sideGroup = &t[60]; }, {2}, 53, "1:53(3 g60(2))",
         {"move 2 under 60", "style 1 53 everywhere"}},
        {"side group: a parent left without peers is reset first", kFlat, none, {2, 3, 4, 5}, 21,
         "1:21(g1000(2 3 4 5))",
         {"side group 1000 under 1", "style 1 0 key 2", "move 2 under 1000", "move 3 under 1000",
          "move 4 under 1000", "move 5 under 1000", "style 1 21 everywhere"}},
        {"side group: with only assistants chosen the parent still takes the style",
         {{1, 0}, {2, 1, pkAssistant}, {3, 1}, {4, 1}}, none, {2}, 21, "1:21(2 3 4)",
         {"style 1 21 everywhere"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        HeapBalance balance;
        Fixture f;
        StyleTree tree(f, row.nodes);
        row.setup(tree);
        EXPECT_EQ(f.project->ExecuteCommand(tree.Command(row.chosen, row.style)), 0);
        EXPECT_EQ(tree.Tree(), row.tree);
        if (!row.events.empty()) {
            EXPECT_EQ(tree.hierarchy->events, row.events);
        }
        EXPECT_EQ(tree.Marked(), std::vector<int>{}) << "every touched position ends unmarked";
        const StyleHierarchy &edits = *tree.hierarchy;
        for (std::size_t i = 0; i < edits.events.size(); ++i) {
            SCOPED_TRACE(edits.events[i]);
            EXPECT_EQ(edits.depths[i], 1) << "inside the command's one step";
            EXPECT_EQ(edits.nestings[i], IsMove(edits.events[i]) ? 2 : 1)
                << "the tracking nests the command, and each move once more";
        }
        EXPECT_EQ(tree.tracking->nesting, 0);
        EXPECT_EQ(f.project->GetStepDepth(), 0);
    }
}

TEST(ProjectCommandStyle, PeerGroupBitAndValueSurvive)
{
    HeapBalance balance;
    Fixture f;
    StyleTree tree(f, kFlat);
    tree[1].flags = pfPeerGroup | pfGroupedBranch;
    tree[1].peerValue = 9;
    f.project->ExecuteCommand(tree.Command({2, 3, 4, 5}, 7));
    EXPECT_EQ(tree[1].flags, std::uint32_t(pfPeerGroup | pfGroupedBranch));
    EXPECT_EQ(tree[1].peerValue, 9);
    EXPECT_EQ(tree.hierarchy->events,
              (std::vector<std::string>{"peer 1 off", "style 1 7 key 2", "peer 1 on 9"}));
}

TEST(ProjectCommandStyle, OtherValuesAndTargetsDoNothing)
{
    struct Row
    {
        const char *what;
        std::function<void(XCommand &, StyleTree &)> shape;
    };
    const Row rows[] = {
        {"a 64-bit value", [](XCommand &c, StyleTree &) { c.m_value.SetInt64(7); }},
        {"one position instead of a list",
         [](XCommand &c, StyleTree &t) { c.m_target = XPtr<XObj>(StyleTree::Obj(&t[3])); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        HeapBalance balance;
        Fixture f;
        StyleTree tree(f, kFlat);
        MakeHistory(f);
        XCommand command = tree.Command({3, 4}, 7);
        row.shape(command, tree);
        EXPECT_EQ(f.project->ExecuteCommand(command), 0);
        EXPECT_EQ(tree.Tree(), "1(2 3 4 5)");
        EXPECT_EQ(tree.hierarchy->events, std::vector<std::string>{});
        EXPECT_EQ(tree.Marked(), std::vector<int>{});
        EXPECT_EQ(UndoCount(*f.project), 1u) << "no step was made";
    }
}

TEST(ProjectCommandStyle, RefusedAndStoppedCollectionsChangeNothing)
{
    struct Row
    {
        const char *what;
        std::vector<int> chosen; ///< -1 stands for the row's odd object
        std::function<XPtr<XObj>(Fixture &, StyleTree &)> odd;
        int result;
    };
    const Row rows[] = {
        {"an invalid position", {3, -1},
         [](Fixture &, StyleTree &t) {
             t[4].valid = false;
             return XPtr<XObj>(StyleTree::Obj(&t[4]));
         },
         -4},
        {"a parent without a hierarchy", {3, 4},
         [](Fixture &, StyleTree &t) {
             t[1].hierarchy = nullptr;
             return XPtr<XObj>();
         },
         -4},
        {"a linked position stops the collection", {3, -1, 6},
         [](Fixture &, StyleTree &t) {
             t[4].flags = pfLinked;
             return XPtr<XObj>(StyleTree::Obj(&t[4]));
         },
         2},
        {"the first refusal stands", {6, 3, -1},
         [](Fixture &, StyleTree &t) {
             t[4].flags = pfLinked;
             return XPtr<XObj>(StyleTree::Obj(&t[4]));
         },
         -4},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        HeapBalance balance;
        Fixture f;
        // 1(2(6) 3 4 5)
        StyleTree tree(f, {{1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}});
        MakeHistory(f);
        XPtr<XObj> odd = row.odd(f, tree);
        XPtr<CStdListIterator> list;
        list.Assign(new CStdListIterator);
        for (int id : row.chosen)
            list->append(id == -1 ? odd.Get() : StyleTree::Obj(&tree[id]));
        list->xiRestart();
        EXPECT_EQ(f.project->ExecuteCommand(XCommand(static_cast<XIterator *>(list.Get()), 7)),
                  row.result);
        EXPECT_EQ(tree.Tree(), "1(2(6) 3 4 5)");
        EXPECT_EQ(tree.hierarchy->events, std::vector<std::string>{});
        EXPECT_EQ(tree.Marked(), std::vector<int>{});
        EXPECT_EQ(UndoCount(*f.project), 1u) << "a command that changes nothing keeps the history";
        EXPECT_EQ(tree.tracking->nesting, 0);
    }
}

TEST(ProjectCommandStyle, WorksWithoutChangeTracking)
{
    HeapBalance balance;
    Fixture f;
    StyleTree tree(f, kFlat, false);
    EXPECT_EQ(f.project->ExecuteCommand(tree.Command({3, 4}, 7)), 0);
    EXPECT_EQ(tree.Tree(), "1(2 g1000:7(3 4) 5)");
    EXPECT_EQ(tree.Marked(), std::vector<int>{});
}

TEST(ProjectCommandStyle, OneCommandIsOneStep)
{
    HeapBalance balance;
    Fixture f;
    StyleTree tree(f, kFlat);
    MakeHistory(f);
    f.project->ExecuteCommand(tree.Command({3, 4}, 7));
    ASSERT_EQ(tree.hierarchy->events.size(), 5u);
    EXPECT_EQ(tree.hierarchy->depths, std::vector<int>(5, 1));
    EXPECT_EQ(f.project->GetStepDepth(), 0);
    EXPECT_EQ(UndoCount(*f.project), 2u)
        << "the regrouping is one step after the history before it (its undo is tested on real "
           "boxes)";

    // Inside a step of the caller's, the command's changes belong to that step.
    f.project->OpenStep(0, 0, true);
    f.project->ExecuteCommand(tree.Command({2, 5}, 9));
    EXPECT_EQ(f.project->GetStepDepth(), 1);
    f.project->CloseStep(0, false);
    ASSERT_EQ(tree.hierarchy->depths.size(), 10u);
    EXPECT_EQ(std::vector<int>(tree.hierarchy->depths.begin() + 5, tree.hierarchy->depths.end()),
              std::vector<int>(5, 2));
    EXPECT_EQ(tree.Tree(), "1(g1001:9(2 5) g1000:7(3 4))");
    EXPECT_EQ(tree.Marked(), std::vector<int>{});
}

} // namespace kvx::test
