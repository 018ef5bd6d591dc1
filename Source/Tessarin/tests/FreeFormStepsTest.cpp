// Boxes placed by hand in a layout: the chart's free-form and multi-record flags, free-form
// boxes put back at their stored places with everything moved onto the chart and the chart
// grown, and the rectangle the box shadows cover.

#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "FreeObjectsFixture.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/ChartFreeFormLayout.h"
#include "Tessarin/Chart/ChartFreeObjectLayout.h"

namespace kvx::test::FreeFormStepsTest {

class FreeFormSteps : public FreeObjects
{
protected:
    void SetUp() override
    {
        FreeObjects::SetUp();
        for (CZTBox *box : boxes)
            positions.push_back(box->GetXPosition());
    }
    /// The user's placing of a box by hand at `place`, one undoable command.
    void placeByHand(std::size_t box, const CDPoint &place)
    {
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mFreeForm | CPosLayout::mOffset);
        layout.m_options = poFreeForm;
        layout.m_offset = place;
        ASSERT_EQ(org.project->ExecuteCommand(XCommand(positions[box], &layout)), 0);
    }
    void shadow(std::size_t box)
    {
        XPropAuto<CBoxShadowProp> style(CShadowStyle::AllMembers);
        positions[box]->AsDataUnknown()->GetProp(&style, true);
        style.m_members = CShadowStyle::AllMembers;
        style.m_style = 1;
        style.m_offsetX = 0.1;
        style.m_offsetY = 0.1;
        ASSERT_EQ(org.project->ExecuteCommand(XCommand(positions[box], &style)), 0);
    }
    /// The chart built again with every box at a known place and size.
    void rebuild()
    {
        chart.Init();
        chart.Geometry().SetSize(CDSize(1, 1));
        nodes.clear();
        for (XChPosition *position : positions) {
            CZTGroupBox *node = chart.Finder().FindBox(position, 7);
            CZTBox *box = node ? node->AsBox() : nullptr;
            ASSERT_NE(box, nullptr);
            box->SetPosition(0.5, 0.5);
            box->SetAdjustedSize(CDSize(0.5, 0.25));
            nodes.push_back(box);
        }
        chart.LayoutSteps().FreeFormLayout().SetFreeFormBoxInfo();
    }
    std::vector<XChPosition *> positions;
    std::vector<CZTBox *> nodes;
};

TEST_F(FreeFormSteps, WithoutFreeFormBoxesNothingMoves)
{
    rebuild();
    EXPECT_FALSE(chart.Flags().HasFreeFormBoxes());
    EXPECT_FALSE(chart.Flags().HasMRBBoxes());
    EXPECT_FALSE(chart.LayoutSteps().FreeFormLayout().SetFreeFormBoxPositions());
    for (CZTBox *box : nodes)
        expectPoint(box->GetPosition(), 0.5, 0.5, "not moved");
    EXPECT_EQ(chart.Geometry().GetSize(), CDSize(1, 1));
}

TEST_F(FreeFormSteps, AFreeFormBoxGoesToItsStoredPlaceNeverLeftOfOrAboveTheChart)
{
    const std::size_t last = positions.size() - 1;
    placeByHand(last, CDPoint(-2, 3));
    rebuild();
    ASSERT_TRUE(chart.Flags().HasFreeFormBoxes());
    EXPECT_FALSE(chart.Flags().HasMRBBoxes()) << "a box placed by hand is no multi-record box";
    EXPECT_TRUE(chart.LayoutSteps().FreeFormLayout().SetFreeFormBoxPositions())
        << "the chart grows";
    expectPoint(nodes[last]->GetPosition(), 0, 3, "a negative place counts as 0");
    expectPoint(nodes[0]->GetPosition(), 0.5, 0.5, "other boxes stay");
    // The chart holds the box (and the connectors the layout drew to where it stood).
    EXPECT_GE(chart.Geometry().GetSize().cy, 3.25 - 1e-9) << "holds the box";
    EXPECT_NEAR(chart.Geometry().GetSize().cx, 1.0, 1e-9) << "wide enough already";
    EXPECT_FALSE(chart.LayoutSteps().FreeFormLayout().SetFreeFormBoxPositions())
        << "a second placement grows nothing";
    expectPoint(nodes[last]->GetPosition(), 0, 3, "the same place");
}

TEST_F(FreeFormSteps, ContentLeftOfTheChartMovesEverythingRightAndTheChartGrows)
{
    const std::size_t last = positions.size() - 1;
    placeByHand(last, CDPoint(2, 1));
    // An object anchored to the box, one inch to its left.
    drawing(CDrawing::typeBox, CDRect(-3, 0, -2.5, 0.25), positions[last]);
    drawing(CDrawing::typeBox, CDRect(0.2, 0.2, 0.4, 0.4));
    rebuild();
    chart.LayoutSteps().FreeObjectLayout().LayoutNonAnchoredObjects(false);
    ASSERT_EQ(chart.Items().GetFreeObjList().GetCount(), 2);
    CZTFreeObj *anchored = nullptr;
    CZTFreeObj *free = nullptr;
    for (auto at = chart.Items().GetFreeObjList().GetHeadPosition(); at;) {
        CZTFreeObj *object = chart.Items().GetFreeObjList().GetNext(at);
        (object->IsAnchorToPosition() ? anchored : free) = object;
    }
    ASSERT_TRUE(anchored && free);
    const CDRect freeBefore = free->GetDrawRect();
    EXPECT_TRUE(chart.LayoutSteps().FreeFormLayout().SetFreeFormBoxPositions());
    const CDRect placed = anchored->GetDrawRect();
    EXPECT_NEAR(placed.left, 0.0, 1e-9) << "the leftmost content starts at the chart's edge";
    const double dx = nodes[0]->GetPosition().x - 0.5;
    EXPECT_GT(dx, 0.9) << "the tree moved right";
    EXPECT_NEAR(nodes[last]->GetPosition().x, 2 + dx, 1e-9);
    EXPECT_NEAR(free->GetDrawRect().left, freeBefore.left + dx, 1e-9) << "free objects too";
    EXPECT_NEAR(chart.Geometry().GetSize().cx, 2.5 + dx, 1e-9) << "grown to the moved box";
}

TEST_F(FreeFormSteps, TheShadowsRectangleUnitesTheShadowsOfShadowedBoxesOnly)
{
    rebuild();
    EXPECT_TRUE(chart.LayoutSteps().FreeFormLayout().GetShadowsRect(true).IsNull())
        << "no box has a shadow";
    shadow(0);
    const std::size_t last = positions.size() - 1;
    shadow(last);
    placeByHand(last, CDPoint(4, 4));
    rebuild();
    nodes[last]->SetPosition(4, 4);
    XPropAuto<CBoxShadowProp> style(CShadowStyle::AllMembers);
    ASSERT_TRUE(positions[0]->AsDataUnknown()->GetProp(&style, true));
    CDRect first(CDPoint(0.5, 0.5), CDSize(0.5, 0.25));
    ASSERT_TRUE(CChartUnits::GetShadowRect(first, style));
    CDRect second(CDPoint(4, 4), CDSize(0.5, 0.25));
    ASSERT_TRUE(CChartUnits::GetShadowRect(second, style));
    CDRect both = first;
    both.UnionRect(second);
    EXPECT_EQ(chart.LayoutSteps().FreeFormLayout().GetShadowsRect(true), both);
    EXPECT_EQ(chart.LayoutSteps().FreeFormLayout().GetShadowsRect(false), first)
        << "free-form branches left out";
}

TEST_F(FreeFormSteps, WithoutAllObjectsAnchoredToFreeFormBoxesAreLeftOut)
{
    const std::size_t last = positions.size() - 1;
    placeByHand(last, CDPoint(3, 3));
    drawing(CDrawing::typeBox, CDRect(0, 0, 0.5, 0.5), positions[last]);
    drawing(CDrawing::typeBox, CDRect(0, 0, 0.5, 0.5), positions[0]);
    rebuild();
    nodes[last]->SetPosition(3, 3);
    chart.LayoutSteps().FreeObjectLayout().LayoutAnchoredObjects();
    CZTFreeObj *onFreeForm = nullptr;
    CZTFreeObj *onTree = nullptr;
    for (auto at = chart.Items().GetFreeObjList().GetHeadPosition(); at;) {
        CZTFreeObj *object = chart.Items().GetFreeObjList().GetNext(at);
        (object->IsAnchorToFreeFormBox() ? onFreeForm : onTree) = object;
    }
    ASSERT_TRUE(onFreeForm && onTree);
    CDRect both = onTree->GetDrawRect();
    both.UnionRect(onFreeForm->GetDrawRect());
    EXPECT_EQ(chart.LayoutSteps().FreeObjectLayout().GetAnchoredFreeObjectsRect(true), both);
    EXPECT_EQ(chart.LayoutSteps().FreeObjectLayout().GetAnchoredFreeObjectsRect(false),
              onTree->GetDrawRect());
}

} // namespace kvx::test::FreeFormStepsTest
