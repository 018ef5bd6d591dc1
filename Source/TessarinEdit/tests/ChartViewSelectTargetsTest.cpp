// The chart view's select targets: each replaces the selection by its group of elements, built
// anew from the chart (all, peers, branches, direct reports, managers, levels, connecting
// lines, ...).

#include "ChartViewTestSupport.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Tessarin/Chart/ChartLinePasses.h"
#include "TessarinEdit/View/ZTObjLists.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace kvx::test::ChartViewSelectTargetsTest {

using T = CZTSelection;

std::vector<CZTBox *> allBoxes(CZTView &view)
{
    CZTBoxList boxes;
    view.GetTessarin()->GetBoxList(&boxes, 1);
    std::vector<CZTBox *> out;
    for (CZTBox *box : boxes)
        if (!box->IsIntermediate() && box->GetRecord())
            out.push_back(box);
    return out;
}

std::vector<CZTElement *> selected(CZTView &view)
{
    const CZTElementList &list = view.GetSelection()->GetSelectionList();
    return {list.begin(), list.end()};
}

int countOfType(const std::vector<CZTElement *> &elements, int type)
{
    return int(std::count_if(elements.begin(), elements.end(),
                             [type](CZTElement *e) { return e->GetType() == type; }));
}

/// The co-box beside a co-manager box: the head of its group, holding the subordinates the
/// co-managers share.
CZTGroupBox *coBoxOf(CZTBox *coManager)
{
    for (CZTGroupBox *sibling : coManager->GetParent()->GetChildList())
        if (sibling->GetPositionKind() == zpkCoBox)
            return sibling;
    return nullptr;
}

TEST(ChartViewSelectTargets, SelectAllTakesEveryBoxAndTheVisibleConnectors)
{
    CShownChartView shown(50);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    CTessarin *chart = view.GetTessarin();
    CZTElementList segments;
    chart->LayoutSteps().LinePasses().GetConnectLineSegmentList(segments);
    int visible = 0;
    for (CZTElement *element : segments)
        visible += !static_cast<CZTConnectorSegment *>(element)->IsHidden();
    ASSERT_GT(visible, 0);

    view.OnSelect(T::selAll);
    const std::vector<CZTElement *> all = selected(view);
    EXPECT_EQ(countOfType(all, zteBox), int(allBoxes(view).size()));
    EXPECT_EQ(countOfType(all, zteConnectorSegment), visible);
    EXPECT_EQ(std::set<CZTElement *>(all.begin(), all.end()).size(), all.size()) << "each once";

    // Connecting lines alone, and the hidden ones (none on a fresh chart).
    view.OnSelect(T::selConnectingLines);
    EXPECT_EQ(int(selected(view).size()), visible);
    EXPECT_EQ(countOfType(selected(view), zteConnectorSegment), visible);
    view.OnSelect(T::selHiddenConnectingLines);
    EXPECT_EQ(int(selected(view).size()), int(segments.GetCount()) - visible);
}

TEST(ChartViewSelectTargets, BranchOfTwoNestedBoxesIsTheirUnionEachAfterItsSubordinates)
{
    CShownChartView shown(40);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    const std::vector<CZTBox *> boxes = allBoxes(view);
    CZTBox *upper = nullptr, *lower = nullptr;
    for (CZTBox *box : boxes) {
        CZTGroupBox *parent = box->GetParent();
        CZTBox *parentBox = parent ? parent->AsBox() : nullptr;
        if (box->HasChilds() && parentBox && parentBox->GetPositionKind() != zpkCoManager &&
            box->GetPositionKind() != zpkCoManager) {
            upper = parentBox;
            lower = box;
            break;
        }
    }
    ASSERT_TRUE(upper && lower);
    view.SetActiveElement(lower, true, false, true, false);
    view.SetActiveElement(upper, false, false, true, false);
    view.OnSelect(T::selBranch);

    CZTBoxList branch;
    upper->GetBranchBoxes(&branch, 1);
    const std::vector<CZTElement *> got = selected(view);
    EXPECT_EQ(got.size(), std::size_t(branch.GetCount()));
    EXPECT_EQ(std::set<CZTElement *>(got.begin(), got.end()).size(), got.size());

    // The list builder: a box given first comes after the boxes below it, and the union
    // holds each box once whatever the order the boxes are given in.
    for (const bool lowerFirst : {true, false}) {
        CZTBoxList given;
        given.AddTail(lowerFirst ? lower : upper);
        given.AddTail(lowerFirst ? upper : lower);
        CZTElementList list;
        EXPECT_TRUE(CZTObjLists::GetBranchList(list, &given));
        const std::vector<CZTElement *> built(list.begin(), list.end());
        EXPECT_EQ(built.size(), std::size_t(branch.GetCount())) << lowerFirst;
        EXPECT_EQ(std::set<CZTElement *>(built.begin(), built.end()).size(), built.size());
        const auto at = [&built](CZTElement *e) {
            return std::find(built.begin(), built.end(), e) - built.begin();
        };
        CZTBox *first = given.GetHead();
        CZTBoxList below;
        first->GetBranchBoxes(&below, 1);
        for (CZTBox *box : below) {
            if (box != first) {
                EXPECT_LT(at(box), at(first)) << lowerFirst;
            }
        }
        EXPECT_EQ(built.back(), upper) << "the upper box after all below it";
    }
}

TEST(ChartViewSelectTargets, TargetsOfTheActiveAndSelectedBoxes)
{
    CShownChartView shown(60);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    const std::vector<CZTBox *> boxes = allBoxes(view);
    CZTBox *manager = nullptr;
    for (CZTBox *box : boxes)
        if (box->HasChilds() && box->GetPositionKind() != zpkCoManager && box->GetParent() &&
            box->GetParent()->AsBox()) {
            manager = box;
            break;
        }
    ASSERT_NE(manager, nullptr);

    // Peers without an active box: nothing.
    view.ClearSelection(false, false, false);
    view.OnSelect(T::selPeers);
    EXPECT_TRUE(view.GetSelection()->IsEmpty());

    // Peers: the boxes among the children of the parent.
    view.SetActiveElement(manager, true, false, true, false);
    view.OnSelect(T::selPeers);
    int peers = 0;
    for (CZTGroupBox *child : manager->GetParent()->GetChildList())
        peers += child->AsBox() && !child->AsBox()->IsIntermediate();
    EXPECT_EQ(int(selected(view).size()), peers);
    EXPECT_TRUE(view.GetSelection()->IsSelect(manager));

    // Direct reports: the children, group children given one by one.
    view.SetActiveElement(manager, true, false, true, false);
    view.OnSelect(T::selDirectReports);
    std::set<CZTElement *> reports;
    for (CZTGroupBox *child : manager->GetChildList()) {
        if (child->IsGroup()) {
            for (CZTGroupBox *grand : child->GetChildList())
                if (!grand->IsGroup())
                    reports.insert(grand);
        } else if (!child->AsBox()->IsIntermediate()) {
            reports.insert(child);
        }
    }
    const std::vector<CZTElement *> got = selected(view);
    EXPECT_EQ(std::set<CZTElement *>(got.begin(), got.end()), reports);
    EXPECT_FALSE(view.GetSelection()->IsSelect(manager));
}

TEST(ChartViewSelectTargets, BoxTargetsTakeTheBoxesTheirTestHolds)
{
    CShownChartView shown(80);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    const std::vector<CZTBox *> boxes = allBoxes(view);
    int lowest = 1;
    for (CZTBox *box : boxes)
        lowest = std::max(lowest, box->GetLevel());

    struct Case
    {
        T::SelectTargetEnum target;
        const char *what;
        bool (*holds)(CZTBox *, int lowest);
    };
    const Case cases[] = {
        {T::selAssistants, "assistants",
         [](CZTBox *b, int) { return b->GetPositionKind() == zpkAssistant; }},
        {T::selCoManagers, "co-managers",
         [](CZTBox *b, int) { return b->GetPositionKind() == zpkCoManager; }},
        {T::selEmployers, "employers", [](CZTBox *b, int) { return b->IsHitPosition(); }},
        {T::selManagers, "managers",
         [](CZTBox *b, int) {
             return b->GetPositionKind() == zpkCoManager ? coBoxOf(b) && coBoxOf(b)->HasChilds()
                                                         : b->HasChilds();
         }},
        {T::selSingleRecordBoxes, "single-record boxes",
         [](CZTBox *b, int) { return !b->IsMultiRecord(); }},
        {T::selMultiRecordBoxes, "multi-record boxes",
         [](CZTBox *b, int) { return b->IsMultiRecord(); }},
        {T::selHiddenBoxes, "hidden boxes", [](CZTBox *b, int) { return b->IsHiddenBox(); }},
        {T::selLowestLevel, "the lowest level",
         [](CZTBox *b, int level) { return b->GetLevel() == level; }},
    };
    for (const Case &c : cases) {
        view.OnSelect(c.target);
        std::set<CZTElement *> expected;
        for (CZTBox *box : boxes)
            if (c.holds(box, lowest))
                expected.insert(box);
        const std::vector<CZTElement *> got = selected(view);
        EXPECT_EQ(std::set<CZTElement *>(got.begin(), got.end()), expected) << c.what;
    }
    // The generated organisation has some of each of these.
    view.OnSelect(T::selManagers);
    EXPECT_FALSE(view.GetSelection()->IsEmpty());
    view.OnSelect(T::selLowestLevel);
    EXPECT_FALSE(view.GetSelection()->IsEmpty());
}

/// Two managers whose subordinates their branch style lays out as co-managers, each manager
/// with an assistant; the first pair's co-managers then share two subordinates, the second
/// pair's share none.
struct CCoManagedChart
{
    CShownChartView shown{120, nullptr, true};
    std::vector<CPosition *> managers;
    bool made = false;

    CCoManagedChart()
    {
        if (!shown.org.built)
            return;
        for (CPosition *position : shown.org.generator->Boxes()) {
            const std::vector<XPtr<XChPosition>> children = XChPosition::ChildrenOf(position);
            const bool leaves = std::all_of(children.begin(), children.end(), [](auto &child) {
                return XChPosition::ChildrenOf(child.Get()).empty();
            });
            if (managers.size() < 2 && position->GetKind() == CPosition::pkSubordinate &&
                children.size() >= 2 && leaves)
                managers.push_back(position);
        }
        if (managers.size() != 2)
            return;
        CProject &project = *shown.org.project;
        CHierarchyEdit edit(*shown.org.generator->Hierarchy());
        // The branch style that lays a manager's subordinates out as co-managers, then an
        // assistant for the manager.
        {
            CDoingScope step(&project);
            for (CPosition *manager : managers)
                edit.SetBranchStyle(manager, PositionStyleCode::coManagerStyle, -1);
        }
        {
            CDoingScope step(&project);
            for (CPosition *manager : managers)
                edit.AddAssistant(nullptr, manager, -1);
        }
        CPosition *first = coManagers(0).empty() ? nullptr : coManagers(0).front();
        if (!first)
            return;
        {
            CDoingScope step(&project);
            edit.AddSubordinate(nullptr, first, -1);
            edit.AddSubordinate(nullptr, first, -1);
        }
        shown.view->Init(shown.org.subChart.Get());
        made = !coManagers(1).empty();
    }
    std::vector<CPosition *> coManagers(std::size_t pair) const
    {
        std::vector<CPosition *> found;
        for (const XPtr<CPosition> &child : managers[pair]->Children())
            if (child->GetKind() == CPosition::pkCoManaged)
                found.push_back(child.Get());
        return found;
    }
    CZTBox *BoxOf(CPosition *position) const
    {
        CZTGroupBox *node = shown.view->GetTessarin()->Finder().FindBox(position, 7);
        return node ? node->AsBox() : nullptr;
    }
};

TEST(ChartViewSelectTargets, ACoManagerStandsForItsGroupsReports)
{
    CCoManagedChart chart;
    ASSERT_TRUE(chart.made);
    CZTView &view = *chart.shown.view;
    CZTBox *sharing = chart.BoxOf(chart.coManagers(0).back());
    CZTBox *sharingNone = chart.BoxOf(chart.coManagers(1).front());
    ASSERT_TRUE(sharing && sharingNone);
    ASSERT_EQ(sharing->GetPositionKind(), zpkCoManager);
    // The manager's assistant group stands before the co-managers and their co-box.
    ASSERT_TRUE(sharing->GetParent()->GetChildList().GetHead()->IsGroup());
    CZTGroupBox *coBox = coBoxOf(sharing);
    ASSERT_NE(coBox, nullptr);
    std::set<CZTElement *> shared;
    for (CZTGroupBox *child : coBox->GetChildList())
        shared.insert(child);
    ASSERT_EQ(shared.size(), 2u);

    // Direct reports of a co-manager: the reports its group shares, whichever co-manager is
    // asked; none for a group that shares none.
    struct Reports
    {
        CZTBox *active;
        std::set<CZTElement *> expected;
    };
    for (const Reports &c :
         {Reports{sharing, shared}, Reports{chart.BoxOf(chart.coManagers(0).front()), shared},
          Reports{sharingNone, {}}}) {
        view.SetActiveElement(c.active, true, false, true, false);
        view.OnSelect(T::selDirectReports);
        const std::vector<CZTElement *> got = selected(view);
        EXPECT_EQ(std::set<CZTElement *>(got.begin(), got.end()), c.expected);
    }

    // Managers and none-managers: a co-manager by its group's reports, not its own children.
    for (const T::SelectTargetEnum target : {T::selManagers, T::selNoneManagers}) {
        view.OnSelect(target);
        const bool managers = target == T::selManagers;
        for (std::size_t pair = 0; pair < 2; ++pair) {
            for (CPosition *position : chart.coManagers(pair)) {
                EXPECT_EQ(view.GetSelection()->IsSelect(chart.BoxOf(position)),
                          managers == (pair == 0))
                    << (managers ? "managers" : "none-managers") << ", pair " << pair;
            }
        }
    }
}

} // namespace kvx::test::ChartViewSelectTargetsTest
