// Travel between the boxes of a chart built from a generated organisation with co-manager
// rows, assistants, hidden boxes and collapsed branches, checked against the chart's box list
// read as a ring (chart order, wrapping once) and against the tree itself.

#include "ChartTestSupport.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "RecordBoxSupport.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxNavigation.h"
#include "Tessarin/Chart/Tessarin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::NavigationTest {

using Shape = COrgGenerator::EShape;

std::vector<CZTBox *> chartOrder(CTessarin &chart, bool records)
{
    CZTBoxList list;
    chart.GetVisibleAndHiddenPositions(list, records);
    return {list.begin(), list.end()};
}

std::vector<CZTGroupBox *> everyNode(CTessarin &chart)
{
    std::vector<CZTGroupBox *> out;
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
        },
        wfHidden | wfCollapsed, &out);
    return out;
}

bool qualifies(CZTBox *box, bool skip)
{
    const int kind = box->GetPositionKind();
    return kind >= zpkCoManager && kind <= zpkBox && (!skip || !box->IsIntermediate());
}

/// The box `step` places (1 or -1) round the ring from `boxes[at]` that qualifies.
CZTBox *aroundTheRing(const std::vector<CZTBox *> &boxes, std::size_t at, int step, bool skip)
{
    const auto count = static_cast<long>(boxes.size());
    for (long k = 1; k <= count; ++k) {
        CZTBox *box =
            boxes[static_cast<std::size_t>(((long(at) + step * k) % count + count) % count)];
        if (qualifies(box, skip))
            return box;
    }
    return nullptr;
}

int runCommand(XChPosition *position, XProperty *property)
{
    XProject *project = XGetProject(position);
    return project ? project->ExecuteCommand(XCommand(position, property)) : -1;
}

class Navigation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        const auto &boxes = org.generator->Boxes();
        {
            CDoingScope step(org.project.Get());
            CHierarchyEdit edit(*org.generator->Hierarchy());
            for (std::size_t at = 2; at < boxes.size(); at += 23) {
                if (XChPosition::ChildrenOf(boxes[at]).size() > 1)
                    edit.SetBranchStyle(boxes[at], PositionStyleCode::coManagerStyle, -1);
            }
        }
        for (std::size_t at = 5; at < boxes.size(); at += 41) {
            XPropAuto<CPosLayoutProp> layout(at % 2 ? CPosLayout::mHidden : CPosLayout::mCollapsed);
            layout.m_options = at % 2 ? std::uint32_t(poHidden) : std::uint32_t(poCollapsed);
            ASSERT_EQ(runCommand(boxes[at], &layout), 0);
        }
        chart.Init();
    }

    CGeneratedChart org{250, Shape::Organisation, false, 9};
    CTessarin chart{org.subChart.Get()};
};

TEST_F(Navigation, PreviousAndNextGoRoundTheChartOnce)
{
    const auto boxes = chartOrder(chart, false);
    ASSERT_GT(boxes.size(), 60u);
    int coManagers = 0;
    for (const bool skip : {false, true}) {
        for (std::size_t at = 0; at < boxes.size(); ++at) {
            CZTBoxNavigation travel(*boxes[at]);
            ASSERT_EQ(travel.GetNextBox(skip, false), aroundTheRing(boxes, at, 1, skip)) << at;
            ASSERT_EQ(travel.GetPrevBox(skip, false), aroundTheRing(boxes, at, -1, skip)) << at;
            ASSERT_EQ(boxes[at]->GetNextObject(skip), travel.GetNextBox(skip, false));
            coManagers += boxes[at]->GetPositionKind() == zpkCoManager ? 1 : 0;
        }
    }
    EXPECT_GT(coManagers, 0) << "the chart has co-manager rows";
    // The first box's previous box is the chart's last qualifying box.
    CZTBox *last = nullptr;
    for (CZTBox *box : boxes)
        last = qualifies(box, false) ? box : last;
    EXPECT_EQ(CZTBoxNavigation(*boxes.front()).GetPrevBox(false, false), last);
    // A box under a collapsed box is in no list: it finds nothing.
    for (CZTGroupBox *node : everyNode(chart)) {
        CZTBox *box = node->AsBox();
        if (box && std::find(boxes.begin(), boxes.end(), box) == boxes.end()) {
            EXPECT_EQ(CZTBoxNavigation(*box).GetNextBox(false, false), nullptr);
            break;
        }
    }
}

TEST_F(Navigation, SameLevelStopsAtTheEnds)
{
    const auto boxes = chartOrder(chart, false);
    int lastOnLevel = 0;
    for (std::size_t at = 0; at < boxes.size(); ++at) {
        CZTBox *next = nullptr;
        for (std::size_t later = at + 1; later < boxes.size() && !next; ++later) {
            if (qualifies(boxes[later], true) && boxes[later]->GetLevel() == boxes[at]->GetLevel())
                next = boxes[later];
        }
        CZTBox *prev = nullptr;
        for (std::size_t earlier = at; earlier-- > 0 && !prev;) {
            if (qualifies(boxes[earlier], true) &&
                boxes[earlier]->GetLevel() == boxes[at]->GetLevel())
                prev = boxes[earlier];
        }
        ASSERT_EQ(CZTBoxNavigation(*boxes[at]).GetNextSameLevel(true), next) << at;
        ASSERT_EQ(CZTBoxNavigation(*boxes[at]).GetPrevSameLevel(true), prev) << at;
        lastOnLevel += next ? 0 : 1;
    }
    EXPECT_GT(lastOnLevel, 1) << "every level's last box answers none";
}

TEST_F(Navigation, FirstChildPassesCoBoxesAndGroups)
{
    int passedCoBox = 0;
    int enteredGroup = 0;
    int leaves = 0;
    for (CZTGroupBox *node : everyNode(chart)) {
        CZTBox *box = node->AsBox();
        if (!box || box->GetPositionKind() == zpkCoManager || box->GetPositionKind() == zpkCoBox)
            continue;
        if (!box->HasChilds()) {
            EXPECT_EQ(CZTBoxNavigation(*box).GetFirstChild(false), nullptr);
            ++leaves;
            continue;
        }
        auto &children = box->GetChildList();
        CZTGroupBox *first = children.GetHead();
        if (first->GetPositionKind() == zpkCoBox) {
            auto at = children.GetHeadPosition();
            children.GetNext(at);
            ASSERT_TRUE(at);
            EXPECT_EQ(CZTBoxNavigation(*box).GetFirstChild(false), children.GetAt(at))
                << "the co-manager after it";
            ++passedCoBox;
        } else if (first->IsGroup() && first->HasChilds()) {
            CZTGroupBox *inner = first->GetChildList().GetHead();
            if (inner->AsBox() && inner->GetPositionKind() != zpkCoBox) {
                EXPECT_EQ(CZTBoxNavigation(*box).GetFirstChild(false), inner)
                    << "the group's first box";
                ++enteredGroup;
            }
        } else if (first->AsBox()) {
            EXPECT_EQ(CZTBoxNavigation(*box).GetFirstChild(false), first);
        }
    }
    EXPECT_GT(leaves, 0);
    EXPECT_GT(passedCoBox + enteredGroup, 0);
}

TEST_F(Navigation, AssistantsSiblingsGroupsAndCoManagers)
{
    int withAssistants = 0;
    int coBoxes = 0;
    for (CZTGroupBox *node : everyNode(chart)) {
        int groups = 0;
        for (CZTGroupBox *child : node->GetChildList())
            groups += child->IsGroup() ? 1 : 0;
        if (CZTBox *box = node->AsBox()) {
            EXPECT_EQ(CZTBoxNavigation(*box).GetChildGroupCount(), groups);

            // The nodes of the model's assistants, in their order.
            std::vector<CZTGroupBox *> expected;
            XPtr<XChPosition> assistant;
            if (box->GetRecord()->GetAssistant(&assistant) && assistant) {
                for (const XPtr<XChPosition> &member : XChPosition::ChildrenOf(assistant.Get())) {
                    if (member->GetKind() == zpkAssistant)
                        expected.push_back(
                            chart.Finder().FindBox(member.Get(), wfHidden | wfCollapsed));
                }
            }
            CZTGroupBoxList assistants;
            CZTBoxNavigation(*box).GetAssistants(assistants);
            EXPECT_EQ(std::vector<CZTGroupBox *>(assistants.begin(), assistants.end()), expected);
            withAssistants += expected.empty() ? 0 : 1;

            CZTElementList siblings;
            const bool any = CZTBoxNavigation(*box).GetGroupBoxList(siblings);
            std::vector<CZTElement *> expectedSiblings;
            for (CZTGroupBox *sibling : node->GetParent()->GetChildList()) {
                if (sibling->AsBox() && !sibling->AsBox()->IsIntermediate())
                    expectedSiblings.push_back(sibling);
            }
            EXPECT_EQ(std::vector<CZTElement *>(siblings.begin(), siblings.end()),
                      expectedSiblings);
            EXPECT_EQ(any, !expectedSiblings.empty());
        }
        CZTGroupBox *real = node->GetFirstRealComanagerBox();
        if (node->GetPositionKind() != zpkCoBox) {
            EXPECT_EQ(real, node);
            continue;
        }
        ++coBoxes;
        ASSERT_NE(real, nullptr);
        EXPECT_EQ(real->GetParent(), node->GetParent());
        EXPECT_NE(real->GetPositionKind(), zpkCoBox);
        for (CZTGroupBox *sibling : node->GetParent()->GetChildList()) {
            if (sibling == real)
                break;
            EXPECT_EQ(sibling->GetPositionKind(), zpkCoBox) << "the first that is no co-box";
        }
    }
    EXPECT_GT(withAssistants, 0) << "the organisation has assistants";
    EXPECT_GT(coBoxes, 0) << "the organisation has co-boxes";
}

TEST(NavigationRecords, ARecordBoxTravelsFromItsHeadBox)
{
    CGeneratedChart org(60, Shape::Organisation, false, 2);
    ASSERT_TRUE(org.built);
    // Three ordinary subordinates of one box shown as the records of one box.
    std::vector<CPosition *> members;
    for (XChPosition *box : org.generator->Boxes()) {
        members.clear();
        for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(box)) {
            if (child->GetKind() == zpkBox && members.size() < 3)
                members.push_back(dynamic_cast<CPosition *>(child.Get()));
        }
        if (members.size() == 3)
            break;
    }
    ASSERT_EQ(members.size(), 3u);
    recordboxes::MakeOneRecordBox(org.project.Get(), *org.generator, members);
    CPosition *head = members.front();
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CZTBox *headBox = chart.Finder().FindBox(head, wfHidden | wfCollapsed)->AsBox();
    ASSERT_NE(headBox, nullptr);
    ASSERT_FALSE(headBox->GetMRBChildList().IsEmpty()) << "the box shows its records";
    CZTBox *record = headBox->GetMRBChildList().GetHead();

    const auto withoutRecords = chartOrder(chart, false);
    EXPECT_EQ(std::find(withoutRecords.begin(), withoutRecords.end(), record),
              withoutRecords.end());
    CZTBoxNavigation fromRecord(*record), fromHead(*headBox);
    EXPECT_EQ(fromRecord.GetNextBox(false, false), fromHead.GetNextBox(false, false));
    EXPECT_EQ(fromRecord.GetPrevBox(false, false), fromHead.GetPrevBox(false, false));
    const auto withRecords = chartOrder(chart, true);
    const auto at = std::find(withRecords.begin(), withRecords.end(), record);
    ASSERT_NE(at, withRecords.end()) << "record boxes follow their head box";
    EXPECT_EQ(*(at - 1), headBox);
    EXPECT_EQ(
        fromRecord.GetNextBox(false, true),
        aroundTheRing(withRecords, static_cast<std::size_t>(at - withRecords.begin()), 1, false));
}

TEST(NavigationOneBox, TheOnlyBoxIsItsOwnNeighbour)
{
    CGeneratedChart org(1, COrgGenerator::EShape::Organisation, false,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    const auto boxes = chartOrder(chart, true);
    ASSERT_EQ(boxes.size(), 1u);
    CZTBoxNavigation travel(*boxes.front());
    EXPECT_EQ(travel.GetNextBox(true, true), boxes.front());
    EXPECT_EQ(travel.GetPrevBox(true, true), boxes.front());
    EXPECT_EQ(travel.GetNextSameLevel(false), nullptr);
    EXPECT_EQ(travel.GetFirstChild(false), nullptr);
    CTessarin empty(nullptr);
    CZTBoxList none;
    EXPECT_FALSE(empty.GetVisibleAndHiddenPositions(none, true));
}

} // namespace kvx::test::NavigationTest
