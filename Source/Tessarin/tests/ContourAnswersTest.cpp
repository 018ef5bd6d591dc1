// What the nodes of a real chart answer the outline engine: the layout state the engine writes,
// the answers read from the positions (collapsed, free-form, spacing, counts), their keeping
// for one layout run, and the neutral answers of a node without a position.

#include "BoxContentLayouts.h"
#include "ChartTestSupport.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxFieldHits.h"
#include "Tessarin/Boxes/ZTBoxSizing.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Connectors/ZTConnectorSegment.h"
#include "Tessarin/Elements/ZTConnector.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace kvx::test::ContourAnswersTest {

using Shape = COrgGenerator::EShape;

/// The first box of `chart` (in chart order) that has children, or any box without `withChildren`.
CZTBox *firstBox(CTessarin &chart, bool withChildren)
{
    struct SFind
    {
        bool withChildren;
        CZTBox *found = nullptr;
    } find{withChildren};
    chart.ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto &state = *static_cast<SFind *>(data);
            if (!state.found && node->AsBox() && (!state.withChildren || node->HasChilds()))
                state.found = node->AsBox();
        },
        wfHidden, &find);
    return find.found;
}

/// Applies a position layout to `position` as one undoable command.
void setPosLayout(CGeneratedChart &org, XChPosition *position, std::int32_t members,
                  std::uint32_t options, CDPoint offset)
{
    XPropAuto<CPosLayoutProp> layout(members);
    layout.m_options = options;
    layout.m_offset = offset;
    ASSERT_EQ(org.project->ExecuteCommand(XCommand(position, &layout)), 0);
}

class ContourAnswers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        chart.Init();
        box = firstBox(chart, true);
        ASSERT_NE(box, nullptr);
    }
    nsLayout::IContour &contourOf(CZTGroupBox *node) { return *node; }

    CGeneratedChart org{60, Shape::Organisation, false, 11, COrgGenerator::EDesign::Default};
    CTessarin chart{org.subChart.Get()};
    CZTBox *box = nullptr;
};

TEST_F(ContourAnswers, ANodeWithoutPositionAnswersNeutralValues)
{
    CZTGroupBox group(nullptr, nullptr, nullptr);
    nsLayout::IContour &contour = group;
    EXPECT_EQ(contour.DemoteLevel(), 0);
    EXPECT_FALSE(contour.IsDemoteGroup());
    EXPECT_FALSE(contour.IsMultiRecord());
    EXPECT_FALSE(contour.IsCollapsed());
    EXPECT_TRUE(contour.IsGroup());
    int mode = 7;
    EXPECT_FALSE(contour.IsFreeForm(mode));
    EXPECT_EQ(mode, 0);
    double d = 3;
    EXPECT_FALSE(contour.IsBelowField(false, d));
    EXPECT_EQ(d, 0);
    int others = 5, assistants = 5;
    contour.EmployeeCount(others, assistants);
    EXPECT_EQ(others, 0);
    EXPECT_EQ(assistants, 0);
}

TEST_F(ContourAnswers, ChildrenInListOrderAndNoneOutOfRange)
{
    nsLayout::IContour &contour = contourOf(box);
    ASSERT_EQ(contour.ContourCount(), box->CountChildren());
    EXPECT_EQ(contour.ContourAt(-1), nullptr);
    EXPECT_EQ(contour.ContourAt(contour.ContourCount()), nullptr);
    // In order, backwards, and in order again inside one run: the same children each time.
    std::vector<nsLayout::IContour *> expected;
    for (CZTGroupBox *child : box->GetChildList())
        expected.push_back(child);
    chart.Outline().OpenLayoutRun();
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < contour.ContourCount(); ++i)
            EXPECT_EQ(contour.ContourAt(i), expected[std::size_t(i)]);
        for (int i = contour.ContourCount() - 1; i >= 0; --i)
            EXPECT_EQ(contour.ContourAt(i), expected[std::size_t(i)]);
    }
    chart.Outline().CloseLayoutRun();
}

TEST_F(ContourAnswers, ExtentsSetTheBoxAndLeaveAGroupEmpty)
{
    nsLayout::IContour &contour = contourOf(box);
    // The height its content was laid out for (its fields stay where they were laid out).
    const double measuredHeight = box->GetAdjustedSize().cy;
    contour.Extents(10, 20, 30, 50);
    EXPECT_EQ(box->GetPosition(), CDPoint(10, 20));
    EXPECT_EQ(box->GetAdjustedSize(), CDSize(20, 30));
    EXPECT_EQ(box->GetExtents(), CDRect(10, 20, 30, 50));
    double l, t, r, b;
    contour.Extents(l, t, r, b, false);
    EXPECT_EQ(CDRect(l, t, r, b), CDRect(10, 20, 30, 50));
    contour.ChildExtents(1, 2, 300, 400);
    contour.Extents(l, t, r, b, true);
    EXPECT_EQ(CDRect(l, t, r, b), CDRect(1, 2, 300, 400));

    CZTGroupBox *root = chart.GetRootGroupBox();
    ASSERT_TRUE(root->IsGroup());
    contourOf(root).Extents(10, 20, 30, 50);
    EXPECT_EQ(root->GetPosition(), CDPoint(10, 20));
    EXPECT_EQ(root->GetExtents(), CDRect(10, 20, 10, 20));

    // A box's field lines are the middles of its highest and its lowest field texts, from its
    // position point: the name in the design's first row above the department in its last,
    // both inside the height the content was laid out for.
    double top = -1, bottom = -1;
    contour.TopFieldYPos(top);
    contour.BtmFieldYPos(bottom);
    EXPECT_GT(top, 0);
    EXPECT_LT(top, bottom);
    EXPECT_LT(bottom, measuredHeight);
    // A rectangle: the line crosses it at the edges it was given, across and down.
    double first = 2, second = 20;
    contour.HConnectPoints(30, 5, first, second);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 20);
    first = 1;
    second = 29;
    contour.VConnectPoints(20, 7, first, second);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 29);
    // The frame of a box without bands above or below is its rectangle.
    contour.Border(l, t, r, b);
    EXPECT_EQ(CDRect(l, t, r, b), CDRect(10, 20, 30, 50));
    // No zones above or below the frame: the connection lies on it.
    double d = 9;
    EXPECT_TRUE(contour.IsBelowField(true, d));
    EXPECT_EQ(d, 0);
    EXPECT_TRUE(contour.IsAboveField(false, d));
}

TEST_F(ContourAnswers, LayoutFlagsAsTheEngineWritesThem)
{
    nsLayout::IContour &contour = contourOf(box);
    contour.LayoutReset();
    EXPECT_EQ(box->GetLayoutFlags() & 0xF, std::uint32_t(CZTGroupBox::lfFilled));
    EXPECT_EQ(box->BoxBorder(), 1);
    contour.FieldsAreRight(true);
    contour.FieldsAreLeft(true);
    EXPECT_TRUE(box->FieldsAreLeft());
    EXPECT_FALSE(box->FieldsAreRight());
    contour.FieldsAreLeft(false);
    EXPECT_FALSE(box->FieldsAreLeft());
    EXPECT_FALSE(box->FieldsAreRight());
    contour.BoxFilled(false);
    EXPECT_FALSE(box->BoxIsFilled());
    contour.ClearAutoWidth();
    contour.ClearAutoHeight();
    EXPECT_EQ(box->GetLayoutFlags() & 0xF0u, 0xC0u);
    contour.DemoteLevel(3L);
    EXPECT_EQ(box->GroupDemote(), 3);
    contour.GroupBorder(2);
    contour.BoxBorder(0);
    EXPECT_EQ(box->GroupBorder(), 2);
    EXPECT_EQ(box->BoxBorder(), 0);
}

TEST_F(ContourAnswers, CollapsedBranchCountsNothing)
{
    nsLayout::IContour &contour = contourOf(box);
    int others = 0, assistants = 0;
    contour.EmployeeCount(others, assistants);
    EXPECT_GT(others + assistants, 0);
    box->SetCollapsed(true);
    EXPECT_TRUE(contour.IsCollapsed());
    contour.EmployeeCount(others, assistants);
    EXPECT_EQ(others, 0);
    EXPECT_EQ(assistants, 0);
    // A chart that ignores collapsing shows the branch open.
    chart.Attributes().m_ignoreCollapsed = true;
    EXPECT_FALSE(contour.IsCollapsed());
    contour.EmployeeCount(others, assistants);
    EXPECT_GT(others + assistants, 0);
}

TEST_F(ContourAnswers, FreeFormBoxHasNoOffsetPair)
{
    nsLayout::IContour &contour = contourOf(box);
    setPosLayout(org, box->GetRecord(), CPosLayout::mOffset, 0, CDPoint(0.5, 0.25));
    double values[9] = {};
    contour.EmployeeSpace(values);
    EXPECT_DOUBLE_EQ(values[5], 0.5);
    EXPECT_DOUBLE_EQ(values[6], 0.25);
    int mode = -1;
    EXPECT_FALSE(contour.IsFreeForm(mode));
    setPosLayout(org, box->GetRecord(), CPosLayout::mFreeForm, poFreeForm, {});
    EXPECT_TRUE(contour.IsFreeForm(mode));
    EXPECT_EQ(mode & ~0xF80, 0);
    contour.EmployeeSpace(values);
    EXPECT_EQ(values[5], 0);
    EXPECT_EQ(values[6], 0);
}

TEST_F(ContourAnswers, StylesAreReadOncePerLayoutRun)
{
    nsLayout::IContour &contour = contourOf(box);
    int before = -1;
    contour.EmployeeStyle(before);
    const int wanted = before == bsStaggerCenter ? bsTreeCenter : bsStaggerCenter;
    chart.Outline().OpenLayoutRun();
    int inRun = -1;
    contour.EmployeeStyle(inRun);
    EXPECT_EQ(inRun, before);
    ASSERT_EQ(box->SetBranchStyle(wanted, 256), 0);
    contour.EmployeeStyle(inRun);
    EXPECT_EQ(inRun, before) << "kept for the run";
    chart.Outline().CloseLayoutRun();
    int after = -1;
    contour.EmployeeStyle(after);
    EXPECT_EQ(after, wanted) << "read again once the run is over";
    chart.Outline().OpenLayoutRun();
    contour.EmployeeStyle(after);
    EXPECT_EQ(after, wanted) << "a new run reads anew";
    chart.Outline().CloseLayoutRun();
}

TEST_F(ContourAnswers, AuxLineLabelsWidenByTheLargestSize)
{
    nsLayout::IContour &contour = contourOf(box);
    double plain[9] = {};
    contour.EmployeeSpace(plain);
    const long id = box->GetRecord()->GetID();
    chart.LineLabels().NoteAuxLineLabelSize(id, -1, CDSize(0.5, 0.75));
    chart.LineLabels().NoteAuxLineLabelSize(id, -1, CDSize(1.0, 0.25));
    CDSize kept;
    ASSERT_TRUE(chart.LineLabels().FindAuxLineLabelSize(id, 0, kept));
    EXPECT_EQ(kept, CDSize(1.0, 0.75));
    EXPECT_FALSE(chart.LineLabels().FindAuxLineLabelSize(id, 1, kept));
    ASSERT_EQ(box->SetBranchStyle(bsTreeCenter, 256), 0);
    double widened[9] = {};
    contour.EmployeeSpace(widened);
    // The tree style, top down: the top spacing takes the label's height and a sixth.
    EXPECT_DOUBLE_EQ(widened[0], std::max(plain[0], 0.75 + 1.0 / 6.0));
    for (int i = 1; i < 9; ++i)
        EXPECT_DOUBLE_EQ(widened[i], plain[i]) << i;
    // In a layout run the same, the spacing read into the node's record and read back.
    chart.Outline().OpenLayoutRun();
    for (int round = 0; round < 2; ++round) {
        double inRun[9] = {};
        contour.EmployeeSpace(inRun);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(inRun[i], widened[i]) << "value " << i << ", round " << round;
        // A spacing the placing gives is widened as well.
        nsLayout::SContourPlacing placing;
        contour.StartPlacing(placing);
        for (int i = 0; placing.spacing && i < 9; ++i)
            EXPECT_EQ(placing.spacing[i], widened[i]) << "placed, value " << i;
    }
    chart.Outline().CloseLayoutRun();
    box->SetCollapsed(true);
    contour.EmployeeSpace(widened);
    EXPECT_DOUBLE_EQ(widened[0], plain[0]) << "a collapsed branch is not widened";
}

TEST_F(ContourAnswers, ResetTakesTheAutomaticSizesFromThePosition)
{
    setPosLayout(org, box->GetRecord(), CPosLayout::mAutoWidth | CPosLayout::mAutoHeight,
                 poAutoWidth, {});
    nsLayout::IContour &contour = contourOf(box);
    contour.LayoutReset();
    EXPECT_TRUE(box->IsAutoWidth());
    EXPECT_FALSE(box->IsAutoHeight());
    contour.ClearAutoWidth();
    EXPECT_FALSE(box->IsAutoWidth());
    contour.LayoutReset();
    EXPECT_TRUE(box->IsAutoWidth()) << "every layout starts from the position again";
    CZTGroupBox *root = chart.GetRootGroupBox();
    contourOf(root).LayoutReset();
    EXPECT_EQ(root->GetLayoutFlags(), std::uint32_t(CZTGroupBox::lfFilled));
}

TEST_F(ContourAnswers, AHiddenBoxUnlessItIsEdited)
{
    nsLayout::IContour &contour = contourOf(box);
    EXPECT_FALSE(contour.IsHiddenBox());
    setPosLayout(org, box->GetRecord(), CPosLayout::mHidden, poHidden, {});
    EXPECT_TRUE(contour.IsHiddenBox());
    box->SetEditMode(true);
    EXPECT_FALSE(contour.IsHiddenBox()) << "a box being edited is shown";
    box->SetEditMode(false);
    EXPECT_FALSE(contourOf(chart.GetRootGroupBox()).IsHiddenBox()) << "a group has no box";
}

TEST_F(ContourAnswers, DrillLabelByTheChartStyle)
{
    nsLayout::IContour &contour = contourOf(box);
    box->SetDrillLabelHeight(0.3);
    double height = -1;
    int alignment = -1;
    auto setLabel = [&](std::int32_t type, std::uint8_t placement) {
        XPropAuto<CChartStyleProp> style(CChartStyle::mDrillLabelType |
                                         CChartStyle::mDrillLabelPlacement);
        style.m_drillLabelType = type;
        style.m_drillLabelPlacement = placement;
        CDoingScope step(org.project.Get());
        org.generator->Charts().front()->SetProp(&style);
    };
    setLabel(CChartStyle::dltNone, 1);
    EXPECT_FALSE(contour.IsDrillLabel(height, alignment));
    EXPECT_EQ(height, -1) << "untouched";
    setLabel(CChartStyle::dltName, 1);
    EXPECT_TRUE(contour.IsDrillLabel(height, alignment));
    EXPECT_DOUBLE_EQ(height, 0.3);
    EXPECT_EQ(alignment, 1);
    setLabel(CChartStyle::dltNumberThenName, 0);
    EXPECT_TRUE(contour.IsDrillLabel(height, alignment));
    EXPECT_EQ(alignment, 2) << "two lines";
    EXPECT_FALSE(contourOf(chart.GetRootGroupBox()).IsDrillLabel(height, alignment));
}

TEST_F(ContourAnswers, SegmentsOfTheConnector)
{
    nsLayout::IContour &contour = contourOf(box);
    contour.LayoutReset();
    EXPECT_EQ(contour.SegmentCount(), 0);
    nsLayout::ISegment *own = contour.NewSegment(nullptr, 0);
    nsLayout::ISegment *toChild = contour.NewSegment(box->GetChildList().GetHead(), 0);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(toChild, nullptr);
    EXPECT_EQ(contour.SegmentCount(), 2);
    EXPECT_EQ(contour.SegmentAt(0), own);
    EXPECT_EQ(contour.SegmentAt(1), toChild);
    EXPECT_EQ(contour.SegmentAt(2), nullptr);
    contour.LayoutReset();
    EXPECT_EQ(contour.SegmentCount(), 0) << "a new layout empties the connector";
}

TEST_F(ContourAnswers, ElementAnswersFromThePositionLayout)
{
    XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize | CPosLayout::mAutoWidth |
                                     CPosLayout::mOption21);
    layout.m_boxSize = CDSize(1.5, 0.75);
    layout.m_maxWidth = 3.25;
    layout.m_options = poAutoWidth | poOption21;
    ASSERT_EQ(org.project->ExecuteCommand(XCommand(box->GetRecord(), &layout)), 0);
    nsLayout::IContour &contour = contourOf(box);
    contour.LayoutReset();
    EXPECT_EQ(box->GetMinSize(true), CDSize(1.5, 0.75));
    EXPECT_DOUBLE_EQ(box->GetMaxSize(true), 3.25);
    EXPECT_TRUE(box->IsLockedBox());
    EXPECT_FALSE(chart.GetRootGroupBox()->IsLockedBox());
    contour.ClearAutoHeight();
    EXPECT_EQ(box->GetMinSize(true), CDSize(1.5, 0)) << "the dropped automatic height";
    contour.ClearAutoWidth();
    EXPECT_EQ(box->GetMinSize(false), CDSize(1.5, 0.75)) << "no automatic width: as stored";

    CZTBox *child = nullptr;
    for (CZTGroupBox *each : box->GetChildList())
        if (!child && each->AsBox())
            child = each->AsBox();
    ASSERT_NE(child, nullptr);
    contour.DemoteLevel(2L);
    EXPECT_EQ(child->Sizing().GetBoxDemote(), 2);
    contour.Extents(1, 2, 4, 6);
    contour.ChildExtents(0, 1, 9, 9);
    EXPECT_EQ(nsLayout::ContourExtentsRect(contour, false), CDRect(1, 2, 4, 6));
    EXPECT_EQ(nsLayout::ContourExtentsRect(contour, true), CDRect(0, 1, 9, 9));
}

} // namespace kvx::test::ContourAnswersTest

namespace kvx::test::ContourAnswersTest {

/// Boxes whose layout shows fields: the line the one-column lists join a box at is the middle
/// of its highest field text (the top) and of its lowest (the bottom), labels and the bands
/// above and below the frame left out; without a field the middle of the border.
class FieldLines : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(org.built); }

    /// Every box shows `layout`, set as the user's format command sets it; then the chart is
    /// laid out.
    void show(boxcontent::CContentLayout &layout)
    {
        for (CPosition *position : org.generator->Boxes()) {
            XPropAuto<CL6PosStyleProp> shown(CL6PosStyle::mBoxLayout);
            shown.m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(layout.root.Get());
            ASSERT_EQ(org.project->ExecuteCommand(XCommand(position, &shown)), 0);
        }
        chart.Init();
        box = firstBox(chart, false);
        ASSERT_NE(box, nullptr);
    }
    int fieldId(int index) const
    {
        return static_cast<int>(org.generator->Fields().Fields()[std::size_t(index)]->GetId());
    }
    /// The box's top and bottom field lines, from its position point.
    std::pair<double, double> lines()
    {
        nsLayout::IContour &contour = *box;
        double top = -1, bottom = -1;
        contour.TopFieldYPos(top);
        contour.BtmFieldYPos(bottom);
        return {top, bottom};
    }

    CGeneratedChart org{12, Shape::Organisation, true, 7};
    CTessarin chart{org.subChart.Get()};
    CZTBox *box = nullptr;
};

TEST_F(FieldLines, TheHighestAndTheLowestFieldOfTheGrid)
{
    boxcontent::CContentLayout layout(org.project.Get());
    ASSERT_TRUE(layout.root);
    layout.SetGrid(4, 1, 1, 1);
    // Fields in the bands above and below the frame are no field lines of the box.
    ASSERT_NE(layout.PlaceField(0, -4, fieldId(0)), nullptr);
    ASSERT_NE(layout.Place(0, 0, QStringLiteral("A label first")), nullptr);
    ASSERT_NE(layout.PlaceField(1, 0, fieldId(COrgFields::surnameField)), nullptr);
    ASSERT_NE(layout.Place(2, 0, QStringLiteral("A label between")), nullptr);
    ASSERT_NE(layout.PlaceField(3, 0, fieldId(COrgFields::departmentField)), nullptr);
    ASSERT_NE(layout.PlaceField(0, -1, fieldId(COrgFields::salaryField)), nullptr);
    show(layout);
    const auto [top, bottom] = lines();
    const CDRect border = box->GetBorderRect(false);
    const CDPoint point = box->GetPosition();
    // Four rows in the frame: the highest field is the second (between the first and the
    // second quarter), the lowest the fourth (in the last quarter).
    const double quarter = border.Height() * 0.25, frameTop = border.top - point.y;
    EXPECT_GT(top, frameTop + quarter);
    EXPECT_LT(top, frameTop + 2 * quarter);
    EXPECT_GT(bottom, frameTop + 3 * quarter);
    EXPECT_LT(bottom, frameTop + 4 * quarter);
    EXPECT_DOUBLE_EQ(box->FieldHits().GetTopFieldPosition().y - point.y, top);

    // A group joins at no field line.
    double groupLine = -1;
    nsLayout::IContour &root = *chart.GetRootGroupBox();
    root.TopFieldYPos(groupLine);
    EXPECT_EQ(groupLine, 0);
}

TEST_F(FieldLines, OneFieldIsBothLinesAndNoFieldTheBordersMiddle)
{
    boxcontent::CContentLayout one(org.project.Get());
    ASSERT_TRUE(one.root);
    one.SetGrid(2, 1);
    ASSERT_NE(one.Place(0, 0, QStringLiteral("A label")), nullptr);
    ASSERT_NE(one.PlaceField(1, 0, fieldId(COrgFields::surnameField)), nullptr);
    show(one);
    const auto [top, bottom] = lines();
    EXPECT_DOUBLE_EQ(top, bottom);
    const CDRect border = box->GetBorderRect(false);
    const double middle = border.top + border.Height() * 0.5 - box->GetPosition().y;
    EXPECT_GT(top, middle); // the field is in the lower row

    boxcontent::CContentLayout labels(org.project.Get());
    ASSERT_TRUE(labels.root);
    labels.SetGrid(2, 1);
    ASSERT_NE(labels.Place(0, 0, QStringLiteral("Only")), nullptr);
    ASSERT_NE(labels.Place(1, 0, QStringLiteral("labels")), nullptr);
    show(labels);
    const auto [labelTop, labelBottom] = lines();
    const CDRect frame = box->GetBorderRect(false);
    EXPECT_DOUBLE_EQ(labelTop, frame.top + frame.Height() * 0.5 - box->GetPosition().y);
    EXPECT_DOUBLE_EQ(labelBottom, labelTop);
}

/// Boxes whose layout shows fields in the zones above and below the frame: each half of a zone
/// answers how far inside the box's outer edge its fields end (the run of empty cells at the
/// zone's outer edge), and that the connection point lies on the frame only where the box has
/// no zone.
TEST_F(FieldLines, EachHalfOfAZoneAnswersWhereItsFieldsEnd)
{
    boxcontent::CContentLayout zones(org.project.Get());
    ASSERT_TRUE(zones.root);
    zones.SetGrid(1, 1, 1, 2);
    ASSERT_NE(zones.PlaceField(0, 0, fieldId(COrgFields::surnameField)), nullptr);
    // Above: the left half empty, a label in the right. Below: the left half's field in the
    // first row, the right half's in the second.
    ASSERT_NE(zones.Place(0, -3, QStringLiteral("Above")), nullptr);
    ASSERT_NE(zones.PlaceField(0, -2, fieldId(COrgFields::departmentField)), nullptr);
    ASSERT_NE(zones.PlaceField(1, -1, fieldId(COrgFields::salaryField)), nullptr);
    show(zones);
    CZTBoxLayoutInfo *info = box->GetBoxLayoutInfo();
    ASSERT_NE(info, nullptr);
    const double aboveRow = info->GetExtraRowHeight(0, true);
    const double belowFirst = info->GetExtraRowHeight(0, false);
    const double belowSecond = info->GetExtraRowHeight(1, false);
    ASSERT_GT(aboveRow, 0.05);
    ASSERT_GT(belowFirst, 0.05);
    ASSERT_GT(belowSecond, 0.05);
    ASSERT_NEAR(info->GetBelowHeight(), belowFirst + belowSecond + 1.0 / 18, 1e-9);

    const struct
    {
        bool above;
        bool rightSide;
        double height; ///< where the half's fields end, from the outer edge
    } cases[] = {
        {false, false, belowSecond}, // the left half's field ends a row short of the bottom
        {false, true, 0.0},          // the right half's reaches it
        {true, false, aboveRow},     // the left half above is empty
        {true, true, 0.0},
    };
    nsLayout::IContour &contour = *box;
    for (const auto &c : cases) {
        double d = -1;
        const bool onFrame =
            c.above ? contour.IsAboveField(c.rightSide, d) : contour.IsBelowField(c.rightSide, d);
        EXPECT_DOUBLE_EQ(d, c.height) << c.above << c.rightSide;
        EXPECT_FALSE(onFrame) << "a box with a zone there";
    }

    // Without zones the connection points lie on the frame; a group has no frame.
    boxcontent::CContentLayout plain(org.project.Get());
    ASSERT_TRUE(plain.root);
    plain.SetGrid(1, 1);
    ASSERT_NE(plain.PlaceField(0, 0, fieldId(COrgFields::surnameField)), nullptr);
    show(plain);
    nsLayout::IContour &bare = *box;
    for (const bool right : {false, true}) {
        double d = -1;
        EXPECT_TRUE(bare.IsBelowField(right, d));
        EXPECT_EQ(d, 0);
        d = -1;
        EXPECT_TRUE(bare.IsAboveField(right, d));
        EXPECT_EQ(d, 0);
    }
    nsLayout::IContour &root = *chart.GetRootGroupBox();
    double d = -1;
    EXPECT_FALSE(root.IsBelowField(true, d));
    EXPECT_EQ(d, 0);
    EXPECT_FALSE(root.IsAboveField(false, d));
    EXPECT_EQ(d, 0);
}

/// A one-column list's connector leaves its manager off the middle, under one half of the zone
/// below the frame: it starts where that half's fields end, at the frame's side of an empty
/// run of cells, not at the zone's outer edge (and the line is drawn from there).
TEST_F(FieldLines, AColumnsConnectorStartsWhereItsHalfsFieldsEnd)
{
    boxcontent::CContentLayout zones(org.project.Get());
    ASSERT_TRUE(zones.root);
    zones.SetGrid(1, 1, 0, 2);
    ASSERT_NE(zones.PlaceField(0, 0, fieldId(COrgFields::surnameField)), nullptr);
    ASSERT_NE(zones.PlaceField(0, -2, fieldId(COrgFields::departmentField)), nullptr);
    ASSERT_NE(zones.PlaceField(1, -1, fieldId(COrgFields::salaryField)), nullptr);
    const struct
    {
        std::int32_t style;
        bool rightSide; ///< the half the connector leaves under
    } cases[] = {{bsOneColumn, false}, {bsOneColumnLeft, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.style);
        for (CPosition *position : org.generator->Boxes()) {
            XPropAuto<CBranchLayoutProp> branch(CBranchLayout::mBranchStyle);
            branch.m_branchStyle = c.style;
            ASSERT_EQ(org.project->ExecuteCommand(XCommand(position, &branch)), 0);
            ASSERT_EQ(org.project->ExecuteCommand(XCommand(position, ciConnector, 0)), 0);
        }
        show(zones);
        CZTBox *manager = firstBox(chart, true);
        ASSERT_NE(manager, nullptr);
        CZTBoxLayoutInfo *info = manager->GetBoxLayoutInfo();
        ASSERT_NE(info, nullptr);
        // The left half's field is a row short of the bottom; the right half's reaches it.
        const double run = c.rightSide ? 0.0 : info->GetExtraRowHeight(1, false);
        const CDRect rect = manager->GetRect(false);
        const CZTConnector &connector = manager->GetConnector();
        ASSERT_GT(connector.SegmentCount(), 0);
        CDPoint start(0, 1e9);
        for (int i = 0; i < connector.SegmentCount(); ++i)
            for (const CDPoint &end :
                 {connector.SegmentAt(i)->GetStart(), connector.SegmentAt(i)->GetEnd()})
                if (end.y < start.y)
                    start = end;
        const double middle = (rect.left + rect.right) / 2;
        EXPECT_EQ(start.x > middle, c.rightSide) << "the connector leaves off the middle";
        EXPECT_NEAR(start.y, rect.bottom - run, 1.0 / 144 + 1e-9);

        if (run <= 0)
            continue;
        // The picture: the line runs up to where the fields end.
        QImage raster(QSize(int(chart.Geometry().GetChartRect(false).right * 96) + 32,
                            int(chart.Geometry().GetChartRect(false).bottom * 96) + 32),
                      QImage::Format_ARGB32_Premultiplied);
        raster.setDotsPerMeterX(3780);
        raster.setDotsPerMeterY(3780);
        raster.fill(Qt::white);
        {
            zt::gfx::QtCanvas canvas(raster);
            CViewInfo view(1.0);
            chart.InitGraphics(canvas, nullptr, &view);
            chart.Render(&canvas, &view);
        }
        const CDPoint origin = chart.Geometry().GetOrigin();
        const int x = int((start.x - origin.x) * 96);
        int inked = 0, rows = 0;
        for (int y = int((rect.bottom - run - origin.y) * 96) + 2;
             y < int((rect.bottom - origin.y) * 96) - 1; ++y, ++rows) {
            bool dark = false;
            for (int dx = -1; dx <= 1; ++dx)
                dark = dark || qGray(raster.pixel(x + dx, y)) < 160;
            inked += dark;
        }
        ASSERT_GT(rows, 10);
        EXPECT_EQ(inked, rows) << "the line is drawn over the empty run";
    }
}

/// A superior box is widened to span its list: its fields are laid out again at the grown
/// width, so that its wrapped title takes fewer lines, as in a box made that wide from the
/// start; the box keeps the height it had (its content stretched to it).
TEST_F(FieldLines, AWidenedSuperiorLaysItsFieldsOutAtTheGrownWidth)
{
    boxcontent::CContentLayout titled(org.project.Get());
    ASSERT_TRUE(titled.root);
    titled.SetGrid(2, 1);
    kvxl6::ILSItem *title =
        titled.Place(0, 0, QStringLiteral("Office of the chief executive officer"));
    ASSERT_NE(title, nullptr);
    XPropAuto<CTextStyleProp> wrap(CTextStyle::mWordWrap);
    wrap.m_wordWrap = 1;
    ASSERT_TRUE(title->SetStyle(&wrap));
    ASSERT_NE(titled.PlaceField(1, 0, fieldId(COrgFields::surnameField)), nullptr);
    CPosition *top = nullptr;
    for (CPosition *position : org.generator->Boxes()) {
        XPropAuto<CBranchLayoutProp> branch(CBranchLayout::mBranchStyle);
        branch.m_branchStyle = bsSuperiorBox;
        ASSERT_EQ(org.project->ExecuteCommand(XCommand(position, &branch)), 0);
        setPosLayout(org, position, CPosLayout::mBoxSize | CPosLayout::mAutoWidth, 0, CDPoint());
    }
    struct SSuperior
    {
        CDSize box;
        double innerWidth = 0;
        CDSize title;
    };
    auto superior = [&]() {
        SSuperior out;
        CZTBox *manager = firstBox(chart, true);
        EXPECT_NE(manager, nullptr);
        if (!manager)
            return out;
        top = dynamic_cast<CPosition *>(manager->GetRecord());
        out.box = manager->GetAdjustedSize();
        out.innerWidth = manager->GetInnerRect(nullptr).Width();
        for (CZTBoxElement *element : manager->GetBoxLayoutInfo()->GetElementList())
            if (auto *label = dynamic_cast<CZTLabel *>(element);
                label && element->GetGridRow() == 0)
                out.title = label->GetSize();
        return out;
    };
    // The boxes of the list are wide, the superior as narrow as its content.
    show(titled);
    superior();
    ASSERT_NE(top, nullptr);
    for (CPosition *position : org.generator->Boxes()) {
        XPropAuto<CPosLayoutProp> least(CPosLayout::mBoxSize);
        least.m_boxSize = CDSize(position == top ? 0.1 : 2.5, 0.1);
        ASSERT_EQ(org.project->ExecuteCommand(XCommand(position, &least)), 0);
    }
    show(titled);
    const SSuperior widened = superior();
    ASSERT_GT(widened.innerWidth, 1.5) << "the list is wider than the title's widest word";

    // The same box made that wide by its least width: laid out at that width from the start.
    XPropAuto<CPosLayoutProp> least(CPosLayout::mBoxSize);
    least.m_boxSize = CDSize(widened.innerWidth, 0.1);
    ASSERT_EQ(org.project->ExecuteCommand(XCommand(top, &least)), 0);
    show(titled);
    const SSuperior wide = superior();
    EXPECT_NEAR(wide.box.cx, widened.box.cx, 1.0 / 144);
    EXPECT_NEAR(widened.title.cx, wide.title.cx, 1e-6) << "the title spans the grown width";
    EXPECT_NEAR(widened.title.cy, wide.title.cy, 1e-6) << "and wraps as a box that wide";

    // Narrow, the title takes more lines: widening lost it height.
    least.m_boxSize = CDSize(0.1, 0.1);
    ASSERT_EQ(org.project->ExecuteCommand(XCommand(top, &least)), 0);
    boxcontent::CContentLayout alone(org.project.Get());
    ASSERT_TRUE(alone.root);
    alone.SetGrid(2, 1);
    kvxl6::ILSItem *lone =
        alone.Place(0, 0, QStringLiteral("Office of the chief executive officer"));
    ASSERT_NE(lone, nullptr);
    ASSERT_TRUE(lone->SetStyle(&wrap));
    ASSERT_NE(alone.PlaceField(1, 0, fieldId(COrgFields::surnameField)), nullptr);
    XPropAuto<CBranchLayoutProp> tree(CBranchLayout::mBranchStyle);
    tree.m_branchStyle = bsTreeCenter;
    ASSERT_EQ(org.project->ExecuteCommand(XCommand(top, &tree)), 0);
    show(alone);
    const SSuperior narrow = superior();
    EXPECT_GT(narrow.title.cy, widened.title.cy + 0.05);
    EXPECT_GE(widened.box.cy, narrow.box.cy - 1e-6) << "the grown box keeps its height";
}

} // namespace kvx::test::ContourAnswersTest
