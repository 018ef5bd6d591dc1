// The view's selection as the selection model: the order of its elements (the active one at
// the head), inner boxes of multi-record boxes selected and deselected with their box, Init
// against Clear, the model iterator that a box style command of the project walks (and its
// undo), the box queries, groups, and when a rebuild must keep the selection. The elements
// are found by the chart's own point test, as a click finds them.

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "LaidOutChartSupport.h"
#include "RecordBoxSupport.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/ZTTitle.h"
#include "Tessarin/Views/ChartRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::SelectionModelTest {

using laidout::CLaidOutChart;
using laidout::nodesOf;

/// The element a click on the middle of `box` finds.
CZTElement *clicked(CTessarin &chart, CZTBox *box)
{
    const CDRect rect = box->GetRect(false);
    CHitTestInfo info;
    if (!chart.HitTest(CDPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2), info,
                       nullptr, nullptr))
        return nullptr;
    return info.m_element;
}

std::vector<CZTElement *> listOf(const CZTSelection &selection)
{
    return {selection.GetSelectionList().begin(), selection.GetSelectionList().end()};
}

/// The background colour the box shows.
std::uint32_t fillOf(CZTBox *box)
{
    CBoxStyle style(CBoxStyle::mBackground);
    box->GetBoxStyle(style);
    return style.m_background.m_color;
}

/// The first connector segment of the chart's boxes.
CZTConnectorSegment *firstSegment(CTessarin &chart)
{
    for (CZTGroupBox *node : nodesOf(chart, wfHidden)) {
        if (node->SegmentCount() > 0 && node->SegmentAt(0))
            return node->SegmentAt(0);
    }
    return nullptr;
}

class SelectionModel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(laid.org.built);
        ASSERT_GE(laid.boxes.size(), 12u);
        for (std::size_t i = 0; i < 6; ++i) {
            clicks.push_back(dynamic_cast<CZTBox *>(clicked(laid.chart, laid.boxes[i * 2 + 1])));
            ASSERT_EQ(clicks.back(), laid.boxes[i * 2 + 1]);
        }
    }

    CLaidOutChart laid{24, COrgGenerator::EShape::Organisation, 0, false, 11};
    std::vector<CZTBox *> clicks;
};

TEST_F(SelectionModel, AddingKeepsThePlaceAndSetActiveMovesToTheHead)
{
    CZTSelection selection;
    CZTBox *a = clicks[0], *b = clicks[1], *c = clicks[2];
    for (CZTBox *box : {a, b, c})
        selection.AddElement(box);
    EXPECT_EQ(listOf(selection), (std::vector<CZTElement *>{c, b, a}));
    for (CZTBox *box : {a, b, c})
        EXPECT_TRUE(box->IsSelect()) << "each element is told it is selected";
    selection.AddElement(a);
    EXPECT_EQ(listOf(selection), (std::vector<CZTElement *>{c, b, a})) << "already in: kept";
    EXPECT_EQ(selection.GetActiveElement(), c);
    EXPECT_EQ(selection.GetFirstSelectedElement(), a);

    selection.SetActiveElement(a);
    EXPECT_EQ(listOf(selection), (std::vector<CZTElement *>{a, c, b}));
    EXPECT_TRUE(selection.IsActiveElement(a));
    EXPECT_FALSE(selection.IsActiveElement(c));
    EXPECT_FALSE(selection.IsActiveElement(nullptr));
    EXPECT_EQ(selection.GetFirstSelectedElement(), b);
    EXPECT_TRUE(selection.IsSelect(static_cast<const CZTElement *>(a)));
    EXPECT_TRUE(selection.IsSelect(a->GetXObj()));
    EXPECT_FALSE(selection.IsSelect(clicks[3]->GetXObj()));

    selection.RemoveElement(c);
    EXPECT_FALSE(c->IsSelect());
    EXPECT_FALSE(selection.IsSelect(static_cast<const CZTElement *>(c)));
    EXPECT_EQ(listOf(selection), (std::vector<CZTElement *>{a, b}));
    selection.RemoveElement(c); // not in the list: nothing
    EXPECT_EQ(selection.GetCount(), 2);
}

TEST_F(SelectionModel, InitKeepsTheMarksAndClearForgetsThem)
{
    CZTSelection selection;
    selection.AddElement(clicks[0]);
    selection.AddElement(clicks[1]);
    CZTElementList copy;
    selection.GetSelList(copy);
    EXPECT_EQ(copy.GetCount(), 2);

    selection.Init();
    EXPECT_TRUE(selection.IsEmpty());
    EXPECT_TRUE(clicks[0]->IsSelect()) << "Init leaves the elements marked";
    EXPECT_FALSE(selection.IsSelect(static_cast<const CZTElement *>(clicks[0])));

    selection.AddElements(copy);
    EXPECT_EQ(listOf(selection), (std::vector<CZTElement *>{clicks[0], clicks[1]}))
        << "added in list order, each to the head";
    selection.Clear();
    EXPECT_TRUE(selection.IsEmpty());
    EXPECT_FALSE(clicks[0]->IsSelect());
    EXPECT_FALSE(clicks[1]->IsSelect());
}

TEST_F(SelectionModel, AMultiRecordBoxBringsItsInnerBoxesAlong)
{
    CGeneratedChart org(24, COrgGenerator::EShape::Organisation, false, 5,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    std::vector<CPosition *> members = recordboxes::ThreeLeavesOfOneBox(*org.generator);
    ASSERT_EQ(members.size(), 3u);
    recordboxes::MakeOneRecordBox(org.project.Get(), *org.generator, members);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    auto *head = dynamic_cast<CZTBox *>(chart.Finder().Find(members.front(), false));
    ASSERT_NE(head, nullptr);
    ASSERT_TRUE(head->IsMultiRecord());
    std::vector<CZTElement *> inner(head->GetMRBChildList().begin(), head->GetMRBChildList().end());
    ASSERT_EQ(inner.size(), 2u);

    CZTSelection selection;
    selection.AddElement(head, true);
    EXPECT_EQ(listOf(selection), (std::vector<CZTElement *>{inner[1], inner[0], head}))
        << "the last inner box is the active element";
    EXPECT_TRUE(selection.IsMRB());
    CXObjList objects;
    EXPECT_TRUE(selection.GetInnerMRB(head->GetXObj(), objects));
    ASSERT_EQ(objects.GetCount(), 2);
    EXPECT_EQ(objects.GetHead(), inner[0]->GetXObj());
    EXPECT_FALSE(selection.GetInnerMRB(nullptr, objects));

    selection.RemoveElement(head, true);
    EXPECT_TRUE(selection.IsEmpty());
    for (CZTElement *each : inner)
        EXPECT_FALSE(each->IsSelect());

    // Without the inner boxes only the box; the inner box worked on stays through Init and
    // goes with Clear.
    selection.AddElement(head, false);
    EXPECT_EQ(selection.GetCount(), 1);
    EXPECT_FALSE(selection.IsMRB() && selection.GetCount() != 1);
    auto *worked = dynamic_cast<CZTMRBInnerBox *>(inner[0]);
    ASSERT_NE(worked, nullptr);
    selection.SetMRBInnerBox(worked);
    selection.Init();
    EXPECT_EQ(selection.GetMRBInnerBox(), worked);
    EXPECT_TRUE(head->IsSelect());
    selection.AddElement(head);
    selection.Clear();
    EXPECT_EQ(selection.GetMRBInnerBox(), nullptr);
    EXPECT_FALSE(head->IsSelect());
}

TEST_F(SelectionModel, TheIterationStopsAtAnElementWithoutAModelObject)
{
    CZTMargins &margins = laid.chart.Items().GetMargins();
    ASSERT_EQ(margins.GetXObj(), nullptr);
    CZTSelection selection;
    selection.AddElement(clicks[2]);
    selection.AddElement(&margins);
    selection.AddElement(clicks[1]);
    ASSERT_EQ(listOf(selection), (std::vector<CZTElement *>{clicks[1], &margins, clicks[2]}));

    XIterator &walk = selection;
    EXPECT_EQ(walk.xiGetSize(), 3) << "every element counts";
    ASSERT_TRUE(walk.xiRestart());
    std::vector<XObj *> yielded;
    XPtr<XObj> object;
    while (walk.Next(object))
        yielded.push_back(object.Get());
    EXPECT_EQ(yielded, (std::vector<XObj *>{clicks[1]->GetXObj()}));
    EXPECT_FALSE(walk.Next(object)) << "ended, not resumed past the margins";

    // As a model object: uncounted, and cast to its iterator face.
    XObj &asObject = selection;
    EXPECT_EQ(asObject.AddRef(), 1u);
    EXPECT_EQ(asObject.Release(), 1u);
    EXPECT_EQ(asObject.AsIterator(), &walk);
}

// Questions answered alike by an empty selection and of an empty iterator.
TEST_F(SelectionModel, AnEmptySelectionAnswersNoToEveryQuestion)
{
    CZTSelection empty, selection;
    selection.AddElement(clicks[0]);
    EXPECT_FALSE(selection.IsSelect(static_cast<XIterator *>(&empty))) << "an empty iterator";
    EXPECT_FALSE(selection.IsSelect(static_cast<XIterator *>(nullptr)));
    EXPECT_FALSE(empty.xiRestart());
    EXPECT_FALSE(empty.AreAllItmsLegends());
    EXPECT_FALSE(empty.IsLineLabelsOnly());
    EXPECT_EQ(empty.GetActiveElement(), nullptr);
    EXPECT_EQ(empty.GetFirstSelectedElement(), nullptr);
    EXPECT_EQ(empty.GetHotBox(), nullptr);
    EXPECT_EQ(empty.AnalizeSelectionObjects(0), 0u);
    EXPECT_FALSE(empty.RemoveComments());
    CDRect bound(1, 2, 3, 4);
    empty.GetBoundRect(bound, false, false);
    EXPECT_EQ(bound, CDRect(0, 0, 0, 0));
    EXPECT_FALSE(empty.IsNeedSave(nullptr));
}

TEST_F(SelectionModel, OneSelectionAsTheIteratorOfAnotherAsksEachObject)
{
    CZTSelection chosen, asked;
    for (int i : {0, 1, 2})
        chosen.AddElement(clicks[i]);
    asked.AddElement(clicks[2]);
    asked.AddElement(clicks[0]);
    EXPECT_TRUE(chosen.IsSelect(static_cast<XIterator *>(&asked)));
    asked.AddElement(clicks[4]);
    EXPECT_FALSE(chosen.IsSelect(static_cast<XIterator *>(&asked)));
}

TEST_F(SelectionModel, TheHotBoxIsTheActiveBoxOrTheOnlyOne)
{
    CZTConnectorSegment *segment = firstSegment(laid.chart);
    ASSERT_NE(segment, nullptr);
    CZTSelection selection;
    selection.AddElement(clicks[0]);
    EXPECT_EQ(selection.GetHotBox(), clicks[0]);
    selection.AddElement(clicks[1]);
    EXPECT_EQ(selection.GetHotBox(), clicks[1]) << "the active box";
    selection.AddElement(segment);
    EXPECT_EQ(selection.GetActiveBox(), nullptr);
    EXPECT_EQ(selection.GetHotBox(), nullptr) << "two boxes, none active";
    EXPECT_EQ(selection.GetLastSelectedBox(), clicks[1]);
    selection.RemoveElement(clicks[1]);
    EXPECT_EQ(selection.GetHotBox(), clicks[0]) << "the only box";
    EXPECT_TRUE(selection.IsConnectors());
    EXPECT_TRUE(selection.IsPositions());
    EXPECT_TRUE(selection.IsElementSelected(zteConnectorSegment));
    EXPECT_FALSE(selection.IsElementSelected(zteAuxLine));

    CZTBoxList boxes;
    EXPECT_TRUE(selection.GetBoxList(boxes, true));
    EXPECT_EQ(boxes.GetCount(), 1);
    CXObjList objects;
    EXPECT_TRUE(selection.GetBoxList(objects, false));
    ASSERT_EQ(objects.GetCount(), 1);
    EXPECT_EQ(objects.GetHead(), clicks[0]->GetXObj());
}

TEST_F(SelectionModel, ABoxStyleCommandWalksTheSelectionAndUndoRestores)
{
    CZTSelection selection;
    for (int i : {1, 3, 4})
        selection.AddElement(clicks[i]);
    std::vector<std::uint32_t> before;
    for (CZTBox *box : laid.boxes)
        before.push_back(fillOf(box));
    constexpr std::uint32_t teal = 0x00808000u;
    for (CZTBox *box : laid.boxes)
        ASSERT_NE(fillOf(box), teal);

    XPropAuto<CBoxStyleProp> fill(CBoxStyle::mBackground);
    fill.m_background.SetType(bkSimple);
    fill.m_background.m_color = teal;
    ASSERT_EQ(laid.org.project->ExecuteCommand(
                  XCommand::ForValue(static_cast<XIterator *>(&selection), &fill)),
              0);
    for (std::size_t i = 0; i < laid.boxes.size(); ++i) {
        const bool chosen = selection.IsSelect(static_cast<const CZTElement *>(laid.boxes[i]));
        EXPECT_EQ(fillOf(laid.boxes[i]), chosen ? teal : before[i]) << "box " << i;
    }

    ASSERT_EQ(laid.org.project->ExecuteCommand(XCommand::ForInteger(ckUndoRedo, -1, nullptr)), 0);
    for (std::size_t i = 0; i < laid.boxes.size(); ++i)
        EXPECT_EQ(fillOf(laid.boxes[i]), before[i]) << "box " << i;
}

TEST_F(SelectionModel, AGroupIsSelectedForAMoveWithoutMarks)
{
    CZTBox *member = nullptr;
    for (CZTBox *box : laid.boxes) {
        if (box->GetParent() && box->GetParent()->CountChildren() >= 2 && !box->IsIntermediate()) {
            member = box;
            break;
        }
    }
    ASSERT_NE(member, nullptr);
    CZTSelection selection;
    EXPECT_FALSE(selection.IsGroupSelectedForBox(nullptr));
    EXPECT_FALSE(selection.IsGroupSelectedForBox(member));
    selection.SelectGroupForBox(member);
    selection.SelectGroupForBox(nullptr);
    std::vector<CZTElement *> group = listOf(selection);
    ASSERT_GE(group.size(), 2u);
    EXPECT_NE(std::find(group.begin(), group.end(), member), group.end());
    for (CZTElement *each : group)
        EXPECT_FALSE(each->IsSelect()) << "not marked";
    EXPECT_TRUE(selection.IsGroupSelectedForBox(member));
    selection.SelectGroupForBox(member);
    EXPECT_EQ(listOf(selection).size(), 2 * group.size()) << "duplicates kept";
    selection.RemoveElement(member);
    EXPECT_TRUE(selection.IsSelect(static_cast<const CZTElement *>(member)))
        << "its second place stays";
}

// When a rebuild must keep the selection as model objects.
TEST_F(SelectionModel, ARebuildKeepsTheSelectionWhenItsElementsGo)
{
    CZTConnectorSegment *segment = firstSegment(laid.chart);
    ASSERT_NE(segment, nullptr);
    struct Row
    {
        int init;
        bool layout;
        bool withSegment;
        bool save;
    };
    const Row rows[] = {
        {ikNone, false, true, false},    {ikPositions, false, false, true},
        {ikSubChart, true, false, true}, {ikNone, true, false, false},
        {ikNone, true, true, true},
    };
    for (const Row &row : rows) {
        CZTSelection selection;
        selection.AddElement(clicks[0]);
        if (row.withSegment)
            selection.AddElement(segment);
        CViewUpdateInfo update;
        update.m_initKind = row.init;
        if (row.layout)
            update.m_layoutInfo.m_scopeMask = 1;
        EXPECT_EQ(selection.IsNeedSave(&update), row.save)
            << row.init << ' ' << row.layout << ' ' << row.withSegment;
    }
}

} // namespace kvx::test::SelectionModelTest
