// The chart model's group actions on a generated organisation's chart, laid out as the view
// lays it out after each step: which actions a selection allows, boxes gathered into a group
// of one side (and added to the one there is), demoted into one group of the next level,
// taken out of a group again, and a stepped list's boxes indented and outdented. Each of them
// is one step that Undo takes back and Redo makes again whole.

#include "ChartOpsTestSupport.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/Styles/PosLayout.h"
#include "ModelGridSupport.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "ZentrelClient/Model/ZTModelTypes.h"

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test::ModelGroupsTest {

using namespace modelchanges;
using namespace modelgrid;

/// A stepped list branch style.
constexpr int kSteppedList = 0x216;

class ModelGroups : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(grid.org.built);
        // The top box's subordinates show their surname and department, as boxes do.
        XPtr<CL6Root> layout = grid.NewLayout(1, 2, {1, 3});
        ASSERT_TRUE(layout);
        for (CPosition *box : Subordinates(grid.org.Box(0)))
            ASSERT_TRUE(grid.GiveLayout(box, layout.Get()));
        grid.Chart();
    }
    /// The record boxes under `manager` (past groups), in the chart's order.
    std::vector<CPosition *> Subordinates(CPosition *manager)
    {
        std::vector<CPosition *> boxes;
        for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(manager)) {
            if (child->GetKind() == 6) {
                for (const XPtr<XChPosition> &member : XChPosition::ChildrenOf(child.Get()))
                    if (member->GetKind() == 4)
                        boxes.push_back(CPosition::Of(member.Get()));
            } else if (child->GetKind() == 4) {
                boxes.push_back(CPosition::Of(child.Get()));
            }
        }
        return boxes;
    }
    /// The boxes' nodes of the chart as it is laid out now, as the view's selection holds them.
    const CZTElementList &Nodes(const std::vector<CPosition *> &boxes)
    {
        auto &list = *lists.emplace_back(std::make_unique<CZTElementList>());
        for (CPosition *box : boxes)
            list.AddTail(grid.BoxOf(box));
        return list;
    }
    int Allowed(const std::vector<CPosition *> &boxes)
    {
        return CZTModel::GetAllowedGroupActions(Nodes(boxes));
    }
    bool Do(const std::vector<CPosition *> &boxes, int action)
    {
        const bool done = grid.org.Model().DoGroupAction(Nodes(boxes), action);
        grid.Chart(); // as the view lays the chart out after the step
        return done;
    }
    static XChPosition *ManagerOf(CPosition *box)
    {
        XPtr<XChPosition> parent;
        return box->GetParent(&parent) ? parent.Get() : nullptr;
    }
    static int Level(CPosition *box)
    {
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mFurther);
        box->GetProp(&layout, false);
        return layout.m_further;
    }

    CModelTestApp app;
    CGridOrg grid{app};
    CStepListener listener{&app};
    std::vector<std::unique_ptr<CZTElementList>> lists;
};

TEST_F(ModelGroups, TheActionsASelectionAllowsByCase)
{
    const std::vector<CPosition *> peers = Subordinates(grid.org.Box(0));
    ASSERT_GE(peers.size(), 5u);
    EXPECT_EQ(Allowed({grid.org.Box(0)}), 0) << "the top box has no peers";
    EXPECT_EQ(Allowed({peers[0], peers[1]}),
              gafGroupLeft | gafGroupRight | gafDemoteLeft | gafDemoteRight)
        << "boxes among peers";
    ASSERT_TRUE(Do({peers[0]}, gafGroupLeft));
    EXPECT_EQ(Allowed({peers[0]}) & gafUngroup, 0) << "a group of one box is no group to leave";
    ASSERT_TRUE(Do({peers[1]}, gafGroupLeft));
    EXPECT_EQ(Allowed({peers[0]}),
              gafGroupLeft | gafGroupRight | gafDemoteLeft | gafDemoteRight | gafUngroup)
        << "a box of a group of two, not demoted";
    EXPECT_EQ(Allowed({grid.org.Box(0), peers[0]}), Allowed({peers[0]}))
        << "a box that allows nothing adds nothing";
}

TEST_F(ModelGroups, GroupingLeftMakesOneGroupAndAddsToIt)
{
    const std::vector<CPosition *> peers = Subordinates(grid.org.Box(0));
    ASSERT_TRUE(Do({peers[0], peers[1]}, gafGroupLeft));
    XChPosition *group = ManagerOf(peers[0]);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetKind(), 6);
    EXPECT_NE(group->GetFlags(false) & 0x20000u, 0u) << "a left group";
    EXPECT_EQ(ManagerOf(peers[1]), group);

    ASSERT_TRUE(Do({peers[2], peers[3]}, gafGroupLeft));
    EXPECT_EQ(ManagerOf(peers[2]), group) << "the left group there is takes them";
    EXPECT_EQ(ManagerOf(peers[3]), group);
    const std::vector<XPtr<XChPosition>> members = XChPosition::ChildrenOf(group);
    ASSERT_EQ(members.size(), 4u);
    EXPECT_EQ(CPosition::Of(members[2].Get()), peers[2]) << "after the group's last box";
    EXPECT_EQ(CPosition::Of(members[3].Get()), peers[3]) << "in their order";
}

TEST_F(ModelGroups, DemotingTwoBoxesOfAGroupMakesOneGroupOfTheNextLevel)
{
    const std::vector<CPosition *> peers = Subordinates(grid.org.Box(0));
    ASSERT_TRUE(Do({peers[0], peers[1]}, gafGroupLeft));
    ASSERT_NE(Allowed({peers[0], peers[1]}) & gafDemoteLeft, 0);
    ASSERT_TRUE(Do({peers[0], peers[1]}, gafDemoteLeft));
    XChPosition *group = ManagerOf(peers[0]);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(ManagerOf(peers[1]), group) << "the second box joins the group the first made";
    EXPECT_EQ(group->GetFlags(false) & 0x34000u, 0x24000u) << "a demoted left group";
    CZTGroupBox *node = grid.chart->Finder().FindBox(group, 0);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GroupDemote(), 1) << "one level out";
    EXPECT_EQ(node->CountChilds(), 2);

    // Promoted again, they go back to a group that is not demoted.
    ASSERT_NE(Allowed({peers[0]}) & gafPromote, 0);
    ASSERT_TRUE(Do({peers[0], peers[1]}, gafPromote));
    XChPosition *back = ManagerOf(peers[0]);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetFlags(false) & 0x4000u, 0u);
    EXPECT_EQ(ManagerOf(peers[1]), back);
}

TEST_F(ModelGroups, EachRegroupingIsUndoneAndRedoneWhole)
{
    const std::vector<CPosition *> peers = Subordinates(grid.org.Box(0));
    ASSERT_GE(peers.size(), 4u);
    struct Row
    {
        const char *name;
        std::vector<int> boxes; ///< indexes into the top box's subordinates as they stand first
        int action;
    };
    // One run: each row acts on the chart the rows before it left: a group is made, left by one
    // box, demoted and promoted, then the same on the other side.
    const Row rows[] = {
        {"Group Left", {0, 1, 2}, gafGroupLeft},
        {"Ungroup", {2}, gafUngroup},
        {"Demote Left", {0, 1}, gafDemoteLeft},
        {"Promote", {0, 1}, gafPromote},
        {"Group Right", {2, 3}, gafGroupRight},
        {"Demote Right", {2, 3}, gafDemoteRight},
        {"Promote", {2, 3}, gafPromote},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<CPosition *> boxes;
        for (int index : row.boxes)
            boxes.push_back(peers[std::size_t(index)]);
        ASSERT_NE(Allowed(boxes) & row.action, 0);
        ExpectOneStepBackAndForth(grid.org, QString::fromLatin1(row.name), [&] {
            return grid.org.Model().DoGroupAction(Nodes(boxes), row.action);
        });
        grid.Chart(); // as the view lays the chart out after the step
    }
}

TEST_F(ModelGroups, BoxesBesideTheManagersGroupsAreDemotedAndPromotedAmongThem)
{
    const std::vector<CPosition *> peers = Subordinates(grid.org.Box(0));
    ASSERT_GE(peers.size(), 4u);
    ASSERT_TRUE(Do({peers[0], peers[1]}, gafDemoteLeft));
    ASSERT_EQ(ManagerOf(peers[2]), static_cast<XChPosition *>(grid.org.Box(0)))
        << "the other boxes stand in no group beside the new one";

    // Boxes in no group are demoted to the other side all the same.
    ASSERT_NE(Allowed({peers[2], peers[3]}) & gafDemoteRight, 0);
    ASSERT_TRUE(Do({peers[2], peers[3]}, gafDemoteRight));
    XChPosition *right = ManagerOf(peers[2]);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->GetKind(), 6);
    EXPECT_EQ(right->GetFlags(false) & 0x34000u, 0x14000u) << "a demoted right group";
    EXPECT_EQ(ManagerOf(peers[3]), right) << "the second box joins the group the first made";

    // Promoted, they go back to a group beside their peers, never under one of them.
    ASSERT_TRUE(Do({peers[2], peers[3]}, gafPromote));
    for (CPosition *box : {peers[2], peers[3]}) {
        XChPosition *group = ManagerOf(box);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->GetKind(), 6);
        EXPECT_EQ(group->GetFlags(false) & 0x34000u, 0x10000u) << "a right group, not demoted";
        EXPECT_EQ(ManagerOf(CPosition::Of(group)), static_cast<XChPosition *>(grid.org.Box(0)));
    }
}

/// Runs of group actions, demotes in opposite directions among them: each run is undone step
/// by step back to the chart it started from and redone step by step to the chart it ended
/// with, every chart between compared as a save walks it; the run is then undone whole, so
/// the next one starts from the same chart.
TEST_F(ModelGroups, RunsOfDemotesInBothDirectionsAreUndoneAndRedoneStepByStep)
{
    const std::vector<CPosition *> peers = Subordinates(grid.org.Box(0));
    ASSERT_GE(peers.size(), 4u);
    struct Action
    {
        std::vector<int> boxes; ///< indexes into the top box's subordinates as they stand first
        int action;
    };
    struct Run
    {
        const char *what;
        std::vector<Action> actions;
    };
    const Run runs[] = {
        {"two boxes demoted left, two others right",
         {{{0, 1}, gafDemoteLeft}, {{2, 3}, gafDemoteRight}}},
        {"two boxes demoted right, two others left",
         {{{2, 3}, gafDemoteRight}, {{0, 1}, gafDemoteLeft}}},
        {"one box left, the next right", {{{0}, gafDemoteLeft}, {{1}, gafDemoteRight}}},
        {"two left, one of them further left, another box right",
         {{{0, 1}, gafDemoteLeft}, {{0}, gafDemoteLeft}, {{2}, gafDemoteRight}}},
        {"two pairs demoted apart, then promoted back one after the other",
         {{{0, 1}, gafDemoteLeft},
          {{2, 3}, gafDemoteRight},
          {{2, 3}, gafPromote},
          {{0, 1}, gafPromote}}},
        {"a pair demoted left, its boxes promoted one at a time",
         {{{0, 1}, gafDemoteLeft}, {{0}, gafPromote}, {{1}, gafPromote}}},
        {"a group, two of it demoted left, the third right",
         {{{0, 1, 2}, gafGroupLeft}, {{0, 1}, gafDemoteLeft}, {{2}, gafDemoteRight}}},
    };
    // The root's place on the page (the sub-chart's chart offset) is the views' bookkeeping,
    // which the layout keeps out of the history wherever it puts the root.
    const auto take = [&] { return ChartStateWithoutPlacement(*grid.org.project); };
    const auto changed = [](const CProjectRecording &first, const CProjectRecording &second) {
        return Joined(CProjectComparer::Differences(first, second));
    };
    for (const Run &run : runs) {
        SCOPED_TRACE(run.what);
        const long undoBefore = grid.org.UndoCount();
        std::vector<CProjectRecording> charts;
        charts.push_back(take());
        for (std::size_t at = 0; at < run.actions.size(); ++at) {
            const Action &action = run.actions[at];
            std::vector<CPosition *> boxes;
            for (int index : action.boxes)
                boxes.push_back(peers[std::size_t(index)]);
            ASSERT_NE(Allowed(boxes) & action.action, 0) << "action " << at;
            ASSERT_TRUE(Do(boxes, action.action)) << "action " << at;
            charts.push_back(take());
            ASSERT_NE(changed(charts[at], charts.back()), "") << "action " << at << " changed it";
        }
        ASSERT_EQ(grid.org.UndoCount(), undoBefore + long(run.actions.size())) << "a step each";
        for (std::size_t at = run.actions.size(); at > 0; --at) {
            ASSERT_TRUE(grid.org.Model().Undo());
            grid.Chart();
            EXPECT_EQ(changed(charts[at - 1], take()), "") << "undoing action " << at - 1;
        }
        for (std::size_t at = 1; at <= run.actions.size(); ++at) {
            ASSERT_TRUE(grid.org.Model().Redo());
            grid.Chart();
            EXPECT_EQ(changed(charts[at], take()), "") << "redoing action " << at - 1;
        }
        for (std::size_t at = 0; at < run.actions.size(); ++at)
            ASSERT_TRUE(grid.org.Model().Undo());
        grid.Chart();
        ASSERT_EQ(changed(charts.front(), take()), "") << "the run undone whole";
    }
}

TEST_F(ModelGroups, UngroupingTakesABoxOutOfItsGroup)
{
    const std::vector<CPosition *> peers = Subordinates(grid.org.Box(0));
    ASSERT_TRUE(Do({peers[0], peers[1]}, gafGroupRight));
    XChPosition *group = ManagerOf(peers[0]);
    ASSERT_EQ(group->GetKind(), 6);
    ASSERT_TRUE(Do({peers[1]}, gafUngroup));
    EXPECT_NE(ManagerOf(peers[1]), group);
    EXPECT_EQ(ManagerOf(peers[0]), group);
}

TEST_F(ModelGroups, AStepListsBoxesChangeTheirLevelInUndoableSteps)
{
    // A manager whose subordinates are all boxes of their own.
    CPosition *manager = nullptr;
    for (CPosition *candidate : Subordinates(grid.org.Box(0))) {
        const std::vector<XPtr<XChPosition>> children = XChPosition::ChildrenOf(candidate);
        if (children.size() >= 3 &&
            std::all_of(children.begin(), children.end(),
                        [](const XPtr<XChPosition> &child) { return child->GetKind() == 4; })) {
            manager = candidate;
            break;
        }
    }
    ASSERT_NE(manager, nullptr);
    XPropAuto<CBranchLayoutProp> stepped(CBranchLayout::mBranchStyle);
    stepped.m_branchStyle = kSteppedList;
    ASSERT_TRUE(grid.org.Model().ApplyObject(manager, &stepped, 6, nullptr));
    XPtr<CL6Root> layout = grid.NewLayout(1, 1, {1});
    for (CPosition *box : Subordinates(manager))
        ASSERT_TRUE(grid.GiveLayout(box, layout.Get()));
    grid.Chart();
    const std::vector<CPosition *> peers = Subordinates(manager);
    EXPECT_EQ(Allowed(peers), gafDemoteBox | gafPromoteBox) << "only the box levels";
    EXPECT_EQ(Allowed({peers[0]}), gafDemoteBox | gafPromoteBox)
        << "a next box no further in lets the first be promoted";

    const int level = Level(peers[1]);
    ExpectOneStepBackAndForth(grid.org, QStringLiteral("Demote Box"), [&] {
        return grid.org.Model().DoGroupAction(Nodes({peers[1]}), gafDemoteBox);
    });
    grid.Chart();
    const int demoted = level + 1 == -1 ? 0 : level + 1;
    EXPECT_EQ(Level(peers[1]), demoted);
    if (demoted > Level(peers[0])) {
        EXPECT_EQ(Allowed({peers[0]}), gafDemoteBox)
            << "only a next box further in: the first cannot be promoted";
    }

    ASSERT_EQ(Level(peers[0]), 0);
    ASSERT_EQ(demoted, 1);
    ExpectOneStepBackAndForth(grid.org, QStringLiteral("Promote Box"), [&] {
        return grid.org.Model().DoGroupAction(Nodes({peers[1]}), gafPromoteBox);
    });
    EXPECT_EQ(Level(peers[1]), 0) << "one level out";
    EXPECT_NE(XChPosition::ChildrenOf(manager)[0].Get(), static_cast<XChPosition *>(peers[1]))
        << "after the box before it, which stands at that level";
}

TEST_F(ModelGroups, WhatNoBoxAllowsIsRefusedWithoutAStep)
{
    CModelTestApp otherApp;
    CGridOrg other(otherApp, 10);
    ASSERT_TRUE(other.org.built);
    other.Chart();
    const std::vector<CPosition *> peers = Subordinates(grid.org.Box(0));
    CZTElementList foreign;
    for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(other.org.Box(0)))
        foreign.AddTail(other.BoxOf(CPosition::Of(child.Get())));
    const CZTElementList none;
    struct Row
    {
        const char *why;
        std::function<bool()> change;
    };
    const Row rows[] = {
        {"no boxes", [&] { return grid.org.Model().DoGroupAction(none, gafGroupLeft); }},
        {"boxes of another chart",
         [&] { return grid.org.Model().DoGroupAction(foreign, gafGroupLeft); }},
        {"no action of that value",
         [&] {
             return grid.org.Model().DoGroupAction(Nodes({peers[0], peers[1]}), 0x40);
         }},
        {"an action no box allows",
         [&] { return grid.org.Model().DoGroupAction(Nodes({peers[0]}), gafUngroup); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        ExpectRefusedUntouched(grid.org, listener, row.change);
    }
}

} // namespace kvx::test::ModelGroupsTest
