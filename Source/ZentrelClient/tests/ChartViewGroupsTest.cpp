// The chart window's "Action" and "Bind To" commands on a designed organisation: the group
// actions offered as the model allows them, each one step named after it that Undo takes back
// and Redo makes again; boxes that are all free-form offered none; the binding commands
// offered for floating objects alone (checked at the one object's place, none checked for
// two), never for a box with them or an object anchored to a box, the title row not in
// master-page mode, and a command its state refuses not carried out when it reaches the view.

#include "ChartOpsTestSupport.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "EditingToolsSupport.h"
#include "ModelChangeSupport.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Model/ZTModelTypes.h"
#include "ZentrelClient/View/ViewGroupCommands.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::ChartViewGroupsTest {

/// The window on an organisation of `Org`.
template <class Org> class CChartViewOrg : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        subChart = org.FirstSubChart();
        view = openToolView(org.Model(), subChart.Get());
        ASSERT_NE(view->GetTessarin(), nullptr);
    }
    CZTBox *BoxOf(CPosition *position)
    {
        CZTGroupBox *node = CControllerChart::FindBox(view.get(), position);
        return node ? node->AsBox() : nullptr;
    }
    void Select(const std::vector<CZTElement *> &elements)
    {
        CZTElementList list;
        for (CZTElement *element : elements)
            list.AddTail(element);
        view->SelectElements(list, true);
    }
    void SelectBoxes(const std::vector<CPosition *> &positions)
    {
        std::vector<CZTElement *> elements;
        for (CPosition *position : positions)
            elements.push_back(BoxOf(position));
        Select(elements);
    }
    /// The record boxes right under `manager`, in the chart's order.
    std::vector<CPosition *> Subordinates(CPosition *manager)
    {
        std::vector<CPosition *> boxes;
        for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(manager))
            if (child->GetKind() == 4)
                boxes.push_back(CPosition::Of(child.Get()));
        return boxes;
    }
    /// The position each box stands under.
    std::vector<XChPosition *> Managers(const std::vector<CPosition *> &boxes)
    {
        std::vector<XChPosition *> managers;
        for (CPosition *box : boxes) {
            XPtr<XChPosition> parent;
            managers.push_back(box->GetParent(&parent) ? parent.Get() : nullptr);
        }
        return managers;
    }
    /// A floating box on the page, shown by the view; its element.
    CZTFreeObj *NewObject(const CDRect &rect)
    {
        XObj *made = NewFloatingBox(org.Model(), subChart.Get(), rect);
        if (!made)
            return nullptr;
        CDataUnknown *data = made->AsDataUnknown();
        return view->GetTessarin()->Finder().FindFreeObj(data ? data->AsDrawing() : nullptr);
    }
    std::vector<unsigned> Enabled(unsigned first, unsigned last)
    {
        std::vector<unsigned> ids;
        for (unsigned id = first; id <= last; ++id)
            if (viewCommandState(*view, id).m_bEnabled)
                ids.push_back(id);
        return ids;
    }
    std::vector<unsigned> Checked(unsigned first, unsigned last)
    {
        std::vector<unsigned> ids;
        for (unsigned id = first; id <= last; ++id)
            if (viewCommandState(*view, id).m_nCheck == 1)
                ids.push_back(id);
        return ids;
    }

    CModelTestApp app;
    Org org{app, 40};
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CZentrelView> view;
};

// The regroupings run on a designed chart, as users have them: a new group box there has no
// line of its own (its looks come from its level's design), and it takes the line of the box
// it was made for whole.
using ChartViewGroups = CChartViewOrg<CDesignedOrg>;
using ChartViewBindings = CChartViewOrg<CDesignedOrg>;

TEST_F(ChartViewGroups, TheActionsAreOfferedAsTheModelAllowsAndEachIsOneStep)
{
    const std::vector<CPosition *> peers = Subordinates(org.Box(0));
    ASSERT_GE(peers.size(), 3u);
    SelectBoxes({peers[0], peers[1]});
    // Boxes among peers: grouping and demoting to either side, nothing else.
    const std::vector<unsigned> offered{nmCommand::kGroupLeft, nmCommand::kGroupRight,
                                        nmCommand::kDemoteLeft, nmCommand::kDemoteRight};
    EXPECT_EQ(Enabled(nmCommand::kGroupLeft, nmCommand::kDemoteRight), offered);
    for (unsigned id :
         {nmCommand::kPromote, nmCommand::kUngroup, nmCommand::kDemoteBox, nmCommand::kPromoteBox})
        EXPECT_FALSE(viewCommandState(*view, id).m_bEnabled) << id;
    SelectBoxes({org.Box(0)});
    EXPECT_TRUE(Enabled(nmCommand::kGroupLeft, nmCommand::kPromoteBox).empty())
        << "the top box has no peers";

    const std::vector<XChPosition *> before = Managers(peers);
    const long steps = org.UndoCount();
    SelectBoxes({peers[0], peers[1]});
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kGroupLeft));
    EXPECT_EQ(org.UndoCount(), steps + 1);
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Group Left"));
    const std::vector<XChPosition *> grouped = Managers(peers);
    EXPECT_NE(grouped[0], before[0]) << "the two stand in a group";
    EXPECT_EQ(grouped[0], grouped[1]);
    EXPECT_EQ(grouped[0]->GetKind(), 6);
    EXPECT_EQ(grouped[2], before[2]) << "the third stays where it was";

    ASSERT_TRUE(org.Model().Undo());
    EXPECT_EQ(Managers(peers), before);
    ASSERT_TRUE(org.Model().Redo());
    EXPECT_EQ(Managers(peers), grouped);

    // In the group now: Ungroup is offered and takes the box out again, one step.
    SelectBoxes({peers[0]});
    ASSERT_TRUE(viewCommandState(*view, nmCommand::kUngroup).m_bEnabled);
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kUngroup));
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Ungroup"));
    EXPECT_NE(Managers({peers[0]}).front(), grouped[0]) << "out of the group";
    EXPECT_EQ(org.UndoCount(), steps + 2);
}

/// Runs of the Action commands and chart styles on the selected boxes, demotes to both sides
/// among them: each command is one step, and the run is undone step by step to the chart it
/// started from and redone step by step to the chart it ended with, every chart between
/// compared as a save walks it. The run is then undone whole, so the next starts from the same
/// chart.
TEST_F(ChartViewGroups, RunsOfActionsAreUndoneAndRedoneStepByStep)
{
    const std::vector<CPosition *> peers = Subordinates(org.Box(0));
    ASSERT_GE(peers.size(), 4u);
    struct Command
    {
        std::vector<int> boxes; ///< indexes into the top box's subordinates as they stand first
        unsigned id;
    };
    struct Run
    {
        const char *what;
        std::vector<Command> commands;
    };
    using namespace nmCommand;
    const Run runs[] = {
        {"demoted left and right, then promoted back",
         {{{0, 1}, kDemoteLeft}, {{2, 3}, kDemoteRight}, {{2, 3}, kPromote}, {{0, 1}, kPromote}}},
        {"demoted right, then others left, one further left",
         {{{2, 3}, kDemoteRight}, {{0, 1}, kDemoteLeft}, {{0}, kDemoteLeft}}},
        {"grouped left, one ungrouped, the rest demoted right",
         {{{0, 1, 2}, kGroupLeft}, {{2}, kUngroup}, {{0, 1}, kDemoteRight}}},
        {"grouped right, then given a chart style, then demoted left",
         {{{1, 2}, kGroupRight}, {{1, 2}, kChartStyleOneColumn}, {{0}, kDemoteLeft}}},
    };
    // The root's place on the page (the sub-chart's chart offset) is the views' bookkeeping,
    // which the layout keeps out of the history wherever it puts the root.
    const auto state = [&] { return ChartStateWithoutPlacement(*org.project); };
    const auto changed = [](const CProjectRecording &first, const CProjectRecording &second) {
        return modelchanges::Joined(ChartDifferences(first, second));
    };
    for (const Run &run : runs) {
        SCOPED_TRACE(run.what);
        const long undoBefore = org.UndoCount();
        std::vector<CProjectRecording> charts{state()};
        for (std::size_t at = 0; at < run.commands.size(); ++at) {
            std::vector<CPosition *> boxes;
            for (int index : run.commands[at].boxes)
                boxes.push_back(peers[std::size_t(index)]);
            SelectBoxes(boxes);
            ASSERT_TRUE(viewCommandState(*view, run.commands[at].id).m_bEnabled) << "command " << at;
            ASSERT_TRUE(runViewCommand(*view, run.commands[at].id)) << "command " << at;
            charts.push_back(state());
            ASSERT_NE(changed(charts[at], charts.back()), "") << "command " << at << " changed it";
        }
        ASSERT_EQ(org.UndoCount(), undoBefore + long(run.commands.size())) << "a step each";
        for (std::size_t at = run.commands.size(); at > 0; --at) {
            ASSERT_TRUE(org.Model().Undo());
            EXPECT_EQ(changed(charts[at - 1], state()), "")
                << "undoing command " << at - 1;
        }
        for (std::size_t at = 1; at <= run.commands.size(); ++at) {
            ASSERT_TRUE(org.Model().Redo());
            EXPECT_EQ(changed(charts[at], state()), "")
                << "redoing command " << at - 1;
        }
        for (std::size_t at = 0; at < run.commands.size(); ++at)
            ASSERT_TRUE(org.Model().Undo());
        ASSERT_EQ(changed(charts.front(), state()), "") << "the run undone whole";
    }
}

TEST_F(ChartViewGroups, BoxesOfTwoManagersAreEachGroupedUnderTheirOwnInOneStep)
{
    const std::vector<CPosition *> peers = Subordinates(org.Box(0));
    CPosition *deeper = nullptr;
    std::vector<CPosition *> below;
    for (CPosition *peer : peers)
        if (below = Subordinates(peer); below.size() >= 2) {
            deeper = peer;
            break;
        }
    ASSERT_NE(deeper, nullptr);
    CPosition *other = peers.front() == deeper ? peers.back() : peers.front();
    const std::vector<CPosition *> chosen{other, below.front()};
    const std::vector<XChPosition *> before = Managers(chosen);
    SelectBoxes(chosen);
    const long steps = org.UndoCount();
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kGroupLeft));
    // Each box is grouped under its own manager, in one step; they never share a group.
    const std::vector<XChPosition *> after = Managers(chosen);
    EXPECT_NE(after[0], after[1]);
    for (std::size_t at = 0; at < chosen.size(); ++at) {
        ASSERT_NE(after[at], nullptr);
        EXPECT_EQ(after[at]->GetKind(), 6);
        XPtr<XChPosition> owner;
        ASSERT_TRUE(after[at]->GetParent(&owner));
        EXPECT_EQ(owner.Get(), before[at]) << "the group stands under the box's own manager";
    }
    EXPECT_EQ(org.UndoCount(), steps + 1);
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_EQ(Managers(chosen), before);
}

TEST_F(ChartViewGroups, AnActionTheStateRefusesIsNotCarriedOut)
{
    SelectBoxes({org.Box(0)});
    const long steps = org.UndoCount();
    // Sent straight to the view, past the menus' state.
    EXPECT_TRUE(view->OnCommand(nmCommand::kGroupLeft));
    EXPECT_TRUE(view->OnCommand(nmCommand::kBindTopLeft));
    EXPECT_EQ(org.UndoCount(), steps);
}

TEST_F(ChartViewBindings, TheBindingCommandsFollowTheSelectedObjects)
{
    const CDSize size = view->GetTessarin()->Geometry().GetSize();
    CZTFreeObj *first = NewObject({0.5, 0.5, 1.5, 1.0});
    ASSERT_NE(first, nullptr);
    XChDrawing *firstDrawing = first->GetXDrawing();
    CZTFreeObj *second = NewObject({size.cx - 1.5, size.cy - 1.0, size.cx - 0.5, size.cy - 0.5});
    ASSERT_NE(second, nullptr);
    XChDrawing *secondDrawing = second->GetXDrawing();
    const auto element = [&](XChDrawing *drawing) {
        return view->GetTessarin()->Finder().FindFreeObj(drawing);
    };
    const unsigned first12 = nmCommand::kBindTopLeft, last12 = nmCommand::kBindBottomRight;

    // One object: every place offered, its own checked.
    Select({element(firstDrawing)});
    EXPECT_EQ(Enabled(first12, last12).size(), 12u);
    const std::vector<unsigned> checked = Checked(first12, last12);
    ASSERT_EQ(checked.size(), 1u);
    const CViewGroupCommands::SBinding *place = CViewGroupCommands::BindingOf(checked.front());
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->horizontal, element(firstDrawing)->GetHorizBinding());
    EXPECT_EQ(place->vertical, element(firstDrawing)->GetVertBinding());

    // Two: all offered, none checked; bound at once in one step.
    Select({element(firstDrawing), element(secondDrawing)});
    EXPECT_EQ(Enabled(first12, last12).size(), 12u);
    EXPECT_TRUE(Checked(first12, last12).empty());
    const long steps = org.UndoCount();
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kBindBottomRight));
    EXPECT_EQ(org.UndoCount(), steps + 1);
    EXPECT_EQ(NewestUndoText(*org.project), QStringLiteral("Change binding"));
    for (XChDrawing *drawing : {firstDrawing, secondDrawing}) {
        EXPECT_EQ(element(drawing)->GetHorizBinding(), 2);
        EXPECT_EQ(element(drawing)->GetVertBinding(), 48);
    }
    Select({element(secondDrawing)});
    EXPECT_EQ(Checked(first12, last12), std::vector<unsigned>{nmCommand::kBindBottomRight});
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_NE(element(secondDrawing)->GetVertBinding(), 48) << "the step is undone whole";

    // An object with a box: nothing offered.
    Select({element(firstDrawing), BoxOf(org.Box(1))});
    EXPECT_TRUE(Enabled(first12, last12).empty());
}

TEST_F(ChartViewBindings, AnObjectAnchoredToABoxIsNeverRebound)
{
    CZTFreeObj *object = NewObject({0.5, 0.5, 1.5, 1.0});
    ASSERT_NE(object, nullptr);
    XChDrawing *drawing = object->GetXDrawing();
    ASSERT_TRUE(org.Model().SetObjectBinding(view->GetTessarin(), object, BoxOf(org.Box(2)),
                                             CDrawing::bindBox, 0, 0));
    CZTFreeObj *anchored = view->GetTessarin()->Finder().FindFreeObj(drawing);
    ASSERT_NE(anchored, nullptr);
    ASSERT_TRUE(anchored->IsAnchorToPosition());
    Select({anchored});
    EXPECT_TRUE(Enabled(nmCommand::kBindTopLeft, nmCommand::kBindBottomRight).empty());
    const long steps = org.UndoCount();
    EXPECT_TRUE(view->OnCommand(nmCommand::kBindCenterCenter));
    EXPECT_EQ(org.UndoCount(), steps);
}

TEST_F(ChartViewBindings, TheTitleRowIsNotOfferedInMasterPageMode)
{
    CZTFreeObj *object = NewObject({0.5, 0.5, 1.5, 1.0});
    ASSERT_NE(object, nullptr);
    Select({object});
    const unsigned first12 = nmCommand::kBindTopLeft, last12 = nmCommand::kBindBottomRight;
    ASSERT_EQ(Enabled(first12, last12).size(), 12u);
    org.project->Creation().SetDocumentMode(sub_chart_support::designMode);
    ASSERT_TRUE(view->GetMasterPageMode());
    ASSERT_EQ(view->GetSelection()->GetSelectionList().GetCount(), 1);
    std::vector<unsigned> offered;
    for (unsigned id = first12; id <= last12; ++id)
        if (id < nmCommand::kBindTitleLeft || id > nmCommand::kBindTitleRight)
            offered.push_back(id);
    EXPECT_EQ(Enabled(first12, last12), offered);
    const long steps = org.UndoCount();
    EXPECT_TRUE(view->OnCommand(nmCommand::kBindTitleCenter));
    EXPECT_EQ(org.UndoCount(), steps) << "a title place is refused even when it reaches the view";
}

} // namespace kvx::test::ChartViewGroupsTest
