// The drop actions of a box of a laid-out generated organisation: by the point's place over
// the box in a branch style that sets siblings side by side and in one that stacks them, for a
// box that takes children and for one whose children live in a linked sub-chart, and for
// the head box of a multi-record box; points on the right and bottom border are outside. A
// co-manager takes a child only while the node its co-managers share keeps its branch here.

#include "ChartTestSupport.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "RecordBoxSupport.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxDropRules.h"
#include "Tessarin/Chart/Tessarin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::DropRulesTest {

using Action = CZTBoxDropRules::EDropAction;

/// A chart whose branches all take `style`, laid out.
struct CStyledChart
{
    CGeneratedChart org{24, COrgGenerator::EShape::Organisation, false, 9,
                        COrgGenerator::EDesign::Default};
    CTessarin chart{org.subChart.Get()};
    CZTBox *box = nullptr;

    explicit CStyledChart(int style)
    {
        if (!org.built)
            return;
        chart.Init();
        std::vector<CZTGroupBox *> nodes;
        chart.ForEachBox(
            [](CZTGroupBox *node, void *data) {
                static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
            },
            wfHidden | wfCollapsed, &nodes);
        for (CZTGroupBox *node : nodes) {
            node->SetBranchStyle(style, 256);
            if (CZTBox *each = node->AsBox())
                each->SetAdjustedSize(CDSize(2.0, 1.0));
        }
        chart.Outline().LayOutOutline(nullptr);
        // A plain box under another box (its group style is its parent's).
        for (CZTGroupBox *node : nodes)
            if (!box && node->AsBox() && node->GetParent() && node->GetParent()->AsBox() &&
                node->GetPositionKind() == zpkBox && !node->AsBox()->IsClone())
                box = node->AsBox();
    }
};

struct CRow
{
    double fx, fy; ///< the point as fractions of the box's width and height
    Action action;
};

void checkRows(CZTBox &box, const std::vector<CRow> &rows, const char *what)
{
    const CDRect r = box.GetRect(false);
    const CZTBoxDropRules rules(box);
    for (const CRow &row : rows) {
        const CDPoint point(r.left + r.Width() * row.fx, r.top + r.Height() * row.fy);
        EXPECT_EQ(rules.GetDropAction(point, false), row.action)
            << what << " at (" << row.fx << ", " << row.fy << ")";
        EXPECT_EQ(rules.GetDropAction(point, true), row.action)
            << "no record rules for a plain box";
    }
}

TEST(DropRules, SideBySideSiblingsTakeLeftRightAndChild)
{
    CStyledChart styled(0);
    ASSERT_TRUE(styled.org.built);
    ASSERT_NE(styled.box, nullptr);
    CZTBox &box = *styled.box;
    const CZTBoxDropRules rules(box);
    ASSERT_TRUE(rules.IsHorizontalBeforeAfter());
    ASSERT_TRUE(rules.IsInsertBeforeEnable() && rules.IsInsertAfterEnable());
    ASSERT_TRUE(rules.IsInsertAsChildEnable());
    EXPECT_TRUE(box.IsSelectable());
    checkRows(box,
              {{0.0, 0.0, Action::daBeforeLeft},
               {0.24, 0.5, Action::daBeforeLeft},
               {0.26, 0.5, Action::daChild},
               {0.5, 0.99, Action::daChild},
               {0.74, 0.1, Action::daChild},
               {0.76, 0.1, Action::daAfterRight},
               {1.0, 0.5, Action::daNone},
               {0.5, 1.0, Action::daNone},
               {-0.01, 0.5, Action::daNone}},
              "style 0");
}

TEST(DropRules, StackedSiblingsTakeAboveBelowAndChild)
{
    CStyledChart styled(8);
    ASSERT_TRUE(styled.org.built);
    ASSERT_NE(styled.box, nullptr);
    CZTBox &box = *styled.box;
    const CZTBoxDropRules rules(box);
    ASSERT_FALSE(rules.IsHorizontalBeforeAfter()) << "group style " << box.GetGroupStyle();
    checkRows(box,
              {{0.5, 0.0, Action::daBeforeAbove},
               {0.1, 0.24, Action::daBeforeAbove},
               {0.1, 0.26, Action::daChild},
               {0.9, 0.74, Action::daChild},
               {0.9, 0.76, Action::daAfterBelow},
               {0.5, 1.0, Action::daNone}},
              "style 8");
}

TEST(DropRules, ABoxWhoseChildrenLiveInALinkedSubChartTakesNoChild)
{
    CStyledChart styled(0);
    ASSERT_TRUE(styled.org.built);
    ASSERT_NE(styled.box, nullptr);
    CZTBox &box = *styled.box;
    XPtr<XChSubChart> linked;
    {
        CDoingScope step(styled.org.project.Get());
        ASSERT_TRUE(ExactCast<CPosition>(box.GetRecord())->CreateSubChart(&linked, true));
    }
    ASSERT_NE(box.GetChildSubChart(), nullptr);
    EXPECT_FALSE(CZTBoxDropRules(box).IsInsertAsChildEnable());
    checkRows(box,
              {{0.1, 0.5, Action::daBeforeLeft},
               {0.5, 0.5, Action::daBeforeLeft},
               {0.51, 0.5, Action::daAfterRight},
               {0.99, 0.99, Action::daAfterRight},
               {1.0, 0.5, Action::daNone}},
              "linked");
}

} // namespace kvx::test::DropRulesTest

namespace kvx::test::DropRulesTest {

TEST(DropRulesRecords, AMultiRecordBoxTakesANewRecordInItsMiddleUnlessRecordsAreLeftOut)
{
    CGeneratedChart org(60, COrgGenerator::EShape::Organisation, false, 2,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    // Three leaves of one manager shown as the records of one box (the user's edit).
    std::vector<CPosition *> members = recordboxes::ThreeLeavesOfOneBox(*org.generator);
    ASSERT_EQ(members.size(), 3u);
    recordboxes::MakeOneRecordBox(org.project.Get(), *org.generator, members);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    chart.ForEachBox(
        [](CZTGroupBox *node, void *) {
            if (CZTBox *each = node->AsBox())
                each->SetAdjustedSize(CDSize(2.0, 1.0));
        },
        wfHidden | wfCollapsed, nullptr);
    chart.Outline().LayOutOutline(nullptr);
    auto *head = dynamic_cast<CZTBox *>(chart.Finder().Find(members.front(), false));
    ASSERT_NE(head, nullptr);
    ASSERT_TRUE(head->IsMultiRecord());
    const CZTBoxDropRules rules(*head);
    ASSERT_TRUE(rules.IsInsertMRBChildEnable());
    ASSERT_FALSE(head->IsSubboxMode());
    ASSERT_TRUE(rules.IsHorizontalBeforeAfter()) << "the default branch style";
    const CDRect r = head->GetRect(false);
    ASSERT_GT(r.Width(), 0);
    ASSERT_GT(r.Height(), 0);
    struct Row
    {
        double fx, fy;
        Action withRecords, without;
    };
    const Row rows[] = {
        // The middle half across, above the bottom quarter: a new record.
        {0.5, 0.1, Action::daNewRecord, Action::daChild},
        {0.26, 0.7, Action::daNewRecord, Action::daChild},
        {0.74, 0.0, Action::daNewRecord, Action::daChild},
        // The outer quarters and the bottom quarter keep the plain rules.
        {0.1, 0.5, Action::daBeforeLeft, Action::daBeforeLeft},
        {0.9, 0.5, Action::daAfterRight, Action::daAfterRight},
        {0.5, 0.8, Action::daChild, Action::daChild},
        {1.0, 0.5, Action::daNone, Action::daNone},
    };
    for (const Row &row : rows) {
        const CDPoint point(r.left + r.Width() * row.fx, r.top + r.Height() * row.fy);
        EXPECT_EQ(rules.GetDropAction(point, false), row.withRecords) << row.fx << "," << row.fy;
        EXPECT_EQ(rules.GetDropAction(point, true), row.without) << row.fx << "," << row.fy;
    }
    // Its record boxes take no records of their own.
    for (CZTBox *record : head->GetMRBChildList())
        EXPECT_FALSE(CZTBoxDropRules(*record).IsInsertMRBChildEnable());
}

} // namespace kvx::test::DropRulesTest

namespace kvx::test::DropRulesTest {

TEST(DropRulesCoManagers, ACoManagerTakesNoChildWhileItsSharedBranchContinuesOnASubChart)
{
    CGeneratedChart org(120, COrgGenerator::EShape::Organisation, false, 9,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    // Two branches of two or more leaves laid out as co-managers, as the branch style command
    // sets them; each pair's first co-manager then gets a subordinate, which the co-managers
    // share.
    std::vector<CPosition *> managers;
    for (CPosition *position : org.generator->Boxes()) {
        const std::vector<XPtr<XChPosition>> children = XChPosition::ChildrenOf(position);
        const bool leaves =
            std::all_of(children.begin(), children.end(), [](const XPtr<XChPosition> &child) {
                return XChPosition::ChildrenOf(child.Get()).empty();
            });
        if (managers.size() < 2 && position->GetKind() == CPosition::pkSubordinate &&
            children.size() >= 2 && leaves)
            managers.push_back(position);
    }
    ASSERT_EQ(managers.size(), 2u);
    std::vector<CPosition *> firstCoManagers;
    {
        CDoingScope step(org.project.Get());
        CHierarchyEdit edit(*org.generator->Hierarchy());
        for (CPosition *manager : managers)
            edit.SetBranchStyle(manager, PositionStyleCode::coManagerStyle, -1);
        for (CPosition *manager : managers) {
            CPosition *coManaged = nullptr;
            for (const XPtr<CPosition> &child : manager->Children())
                if (!coManaged && child->GetKind() == CPosition::pkCoManaged)
                    coManaged = child.Get();
            ASSERT_NE(coManaged, nullptr);
            ASSERT_NE(manager->CoManagerBox(), nullptr);
            edit.AddSubordinate(nullptr, coManaged, -1);
            firstCoManagers.push_back(coManaged);
        }
    }
    // The second pair's shared branch goes on to a sub-chart of its own (the user's command on
    // a co-manager).
    XPtr<XChSubChart> linked;
    {
        CDoingScope step(org.project.Get());
        ASSERT_TRUE(firstCoManagers[1]->CreateSubChart(&linked, false));
    }
    ASSERT_TRUE(managers[1]->CoManagerBox()->GetLinkedSubChart(nullptr));
    ASSERT_FALSE(managers[0]->CoManagerBox()->GetLinkedSubChart(nullptr));

    CTessarin chart(org.subChart.Get());
    chart.Init();
    chart.ForEachBox(
        [](CZTGroupBox *node, void *) {
            if (CZTBox *each = node->AsBox())
                each->SetAdjustedSize(CDSize(2.0, 1.0));
        },
        wfHidden | wfCollapsed, nullptr);
    chart.Outline().LayOutOutline(nullptr);
    for (std::size_t pair = 0; pair < managers.size(); ++pair) {
        const bool continued = pair == 1;
        int checked = 0;
        for (const XPtr<CPosition> &child : managers[pair]->Children()) {
            if (child->GetKind() != CPosition::pkCoManaged)
                continue;
            auto *box = dynamic_cast<CZTBox *>(chart.Finder().Find(child.Get(), false));
            ASSERT_NE(box, nullptr) << "pair " << pair;
            ++checked;
            EXPECT_EQ(box->GetPositionKind(), zpkCoManager);
            EXPECT_EQ(box->GetChildSubChart(), nullptr) << "the co-manager's own sub-chart";
            const CZTBoxDropRules rules(*box);
            EXPECT_TRUE(rules.IsInsertBeforeEnable() && rules.IsInsertAfterEnable());
            EXPECT_EQ(rules.IsInsertAsChildEnable(), !continued) << "pair " << pair;
            const CDRect r = box->GetRect(false);
            ASSERT_GT(r.Width(), 0);
            ASSERT_GT(r.Height(), 0);
            const CDPoint middle(r.left + r.Width() * 0.5, r.top + r.Height() * 0.4);
            const CDPoint right(r.left + r.Width() * 0.6, r.top + r.Height() * 0.4);
            const Action across =
                rules.IsHorizontalBeforeAfter() ? Action::daBeforeLeft : Action::daBeforeAbove;
            if (continued) {
                // Without a child the halves take before and after.
                EXPECT_EQ(rules.GetDropAction(middle, false), across);
                EXPECT_NE(rules.GetDropAction(right, false), Action::daChild);
            } else {
                EXPECT_EQ(rules.GetDropAction(middle, false), Action::daChild);
            }
        }
        EXPECT_GE(checked, 2) << "pair " << pair;
    }
}

} // namespace kvx::test::DropRulesTest
