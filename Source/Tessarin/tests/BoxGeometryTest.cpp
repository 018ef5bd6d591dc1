// The rectangles a box answers in a chart of a generated organisation in the new chart's design
// (its boxes keep margins of their own): the drill-grown
// rectangle by orientation, margins and their floor of one point, inner and outer rectangles
// as each other's inverse, symbols at any zoom (0 counting as 1), drill arrows and label
// offsets, aux-line points, and the frame the contour answers the outline engine.

#include "ChartTestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Shapes/ZTShape.h"
#include "Tessarin/Views/ViewInfo.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kvx::test::BoxGeometryTest {

using Shape = COrgGenerator::EShape;

class BoxGeometry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        chart.Init();
        chart.ForEachBox(
            [](CZTGroupBox *node, void *data) {
                auto *found = static_cast<CZTBox **>(data);
                if (!*found && node->AsBox() && node->HasChilds())
                    *found = node->AsBox();
            },
            wfHidden, &box);
        ASSERT_NE(box, nullptr);
        box->SetPosition(1, 2);
        box->SetAdjustedSize(CDSize(2, 1));
    }

    /// The chart style's orientation and arrow style as one step, read as a layout does.
    void setChartStyle(std::int32_t orientation, std::int32_t arrow)
    {
        XPropAuto<CChartStyleProp> style(CChartStyle::mOrientation | CChartStyle::mArrowStyle);
        style.m_orientation = orientation;
        style.m_arrowStyle = arrow;
        {
            CDoingScope step(org.project.Get());
            org.generator->Charts().front()->SetProp(&style);
        }
        chart.Outline().OpenLayoutRun();
    }

    CGeneratedChart org{30, Shape::Organisation, false, 5, COrgGenerator::EDesign::Default};
    CTessarin chart{org.subChart.Get()};
    CZTBox *box = nullptr;
};

TEST_F(BoxGeometry, DrillsGrowTheSideTheirArrowTakes)
{
    setChartStyle(coDown, casOutside1);
    EXPECT_EQ(box->SymbolGeometry().GetDrillGrownRect(), CDRect(1, 2, 3, 3))
        << "no drill, no growth";
    box->SetDrillLabelHeight(0.3);
    const struct
    {
        std::int32_t orientation;
        bool down, up;
        CDRect expected;
    } cases[] = {
        // Label height 0.3 beats the arrow's 0.25 along and across.
        {coDown, true, false, {1, 2, 3, 3.3}},
        {coDown, false, true, {1, 1.7, 3, 3}},
        {coRight, true, false, {1, 2, 3.3, 3}},
        {coRight, true, true, {0.7, 2, 3.3, 3}},
        {coLeft, true, false, {0.7, 2, 3, 3}},
        {3, true, false, {1, 1.7, 3, 3}},
        {3, false, true, {1, 2, 3, 3.3}},
    };
    for (const auto &c : cases) {
        setChartStyle(c.orientation, casOutside1);
        box->SetDownDrill(c.down);
        box->SetUpDrill(c.up);
        EXPECT_EQ(box->SymbolGeometry().GetDrillGrownRect(), c.expected)
            << c.orientation << c.down << c.up;
    }
    // A longer arrow than the label: style 5 is 0.8 across and 0.19 along.
    setChartStyle(coRight, casOutside5);
    box->SetDrillLabelHeight(0.1);
    box->SetDownDrill(true);
    box->SetUpDrill(false);
    EXPECT_EQ(box->SymbolGeometry().GetDrillGrownRect(), CDRect(1, 2, 3.8, 3));
}

TEST_F(BoxGeometry, DrillArrowsSitOutsideTheEdgeAndLabelsKeepOff)
{
    setChartStyle(coDown, casOutside2); // 0.4 across, 0.11 along
    EXPECT_EQ(box->SymbolGeometry().GetDrillRect(false, nullptr), CDRect(1.8, 3, 2.2, 3.11));
    EXPECT_EQ(box->SymbolGeometry().GetDrillRect(true, nullptr), CDRect(1.8, 1.89, 2.2, 2));
    setChartStyle(coRight, casOutside2);
    EXPECT_EQ(box->SymbolGeometry().GetDrillRect(false, nullptr), CDRect(3, 2.3, 3.11, 2.7));
    EXPECT_EQ(box->SymbolGeometry().GetDrillRect(true, nullptr), CDRect(0.89, 2.3, 1, 2.7));

    box->SetDownDrill(true);
    box->SetUpDrill(false);
    EXPECT_DOUBLE_EQ(box->GetDrillLabelOffset(0), 1.0 / 18);
    EXPECT_DOUBLE_EQ(box->GetDrillLabelOffset(1), 1.0 / 18);
    EXPECT_DOUBLE_EQ(box->GetDrillLabelOffset(2), 0);
    EXPECT_DOUBLE_EQ(box->GetDrillLabelOffset(3), 0);
    EXPECT_DOUBLE_EQ(box->GetDrillLabelOffset(9), 0);
    box->SetUpDrill(true);
    EXPECT_DOUBLE_EQ(box->GetDrillLabelOffset(2), 1.0 / 18);
    EXPECT_DOUBLE_EQ(box->GetDrillLabelOffset(3), 1.0 / 18);

    // Internal styles draw a symbol inside the box instead.
    setChartStyle(coDown, casInside4);
    EXPECT_TRUE(box->SymbolGeometry().HasSymbol(CZTBox::stDrill));
    const CDRect symbol = box->SymbolGeometry().GetDrillRect(false, nullptr);
    EXPECT_EQ(symbol, box->SymbolGeometry().GetSymbolRect(nullptr, CZTBox::stDrill));
    EXPECT_LE(symbol.right, 3.0);
    EXPECT_LE(symbol.bottom, 3.0);
    EXPECT_FALSE(CZTBoxSymbolGeometry::IsExternalDrill(3));
    EXPECT_TRUE(CZTBoxSymbolGeometry::IsExternalDrill(5));
}

TEST_F(BoxGeometry, MarginsHaveAFloorOfOnePointAndInnerAndOuterAreInverses)
{
    EXPECT_EQ(box->GetMargin(7), 0) << "no such side";
    const CDRect border = box->GetBorderRect(false);
    EXPECT_EQ(border, CDRect(1, 2, 3, 3));
    const CDRect framed = CZTShape::GetInnerRect(box->Rects().GetGeometryStyle(), border);
    constexpr double point = 1.0 / 72;
    // The design keeps the box's fields off its frame: margins of its own on every side.
    const CDRect design = box->GetMargins();
    ASSERT_GT(std::min({design.left, design.top, design.right, design.bottom}), 0.0);
    // The box has children in a chart that collapses branches: the symbol row under the
    // content is no margin of the content. Margins below a point count one point.
    const double strip = box->GetControlStringSize(false);
    ASSERT_GT(strip, 0);
    auto inner = [&](const CDRect &m) {
        return CDRect(framed.left + std::max(m.left, point), framed.top + std::max(m.top, point),
                      framed.right - std::max(m.right, point),
                      framed.bottom - std::max(m.bottom - strip, point));
    };
    EXPECT_EQ(box->GetInnerRect(nullptr), inner(design));
    EXPECT_EQ(box->GetOuterRect(box->GetInnerRect(nullptr)), border);

    box->CorrectMargin(1, 0.1);
    box->CorrectMargin(1, 0.05); // smaller: no change
    box->CorrectMargin(3, 0.2);
    box->CorrectMargin(6, 5.0); // no such side
    box->CorrectMargin(0, design.left / 2); // below the design's: no change
    EXPECT_DOUBLE_EQ(box->GetMargin(1), 0.1);
    EXPECT_DOUBLE_EQ(box->GetMargin(3), 0.2);
    EXPECT_DOUBLE_EQ(box->GetMargin(0), design.left);
    EXPECT_DOUBLE_EQ(box->GetMargin(2), design.right);
    const CDRect corrected(design.left, 0.1, design.right, 0.2);
    EXPECT_EQ(box->GetInnerRect(nullptr), inner(corrected));
    EXPECT_EQ(box->GetOuterRect(box->GetInnerRect(nullptr)), border);
    // The default inner rectangle is the border's inside the margins, without the floor.
    const CDRect defInner(1 + design.left, 2.1, 3 - design.right, 2.8);
    EXPECT_EQ(box->Rects().GetDefInnerRect(), defInner);
    CDPoint boxPos, textPos;
    CDSize boxSize, textSize;
    box->GetBoxAndTextPosition(boxPos, boxSize, textPos, textSize);
    EXPECT_EQ(boxPos, CDPoint(1, 2));
    EXPECT_EQ(boxSize, CDSize(2, 1));
    EXPECT_EQ(textPos, defInner.TopLeft());
    EXPECT_EQ(textSize, CDSize(defInner.Width(), defInner.Height()));
}

TEST_F(BoxGeometry, SymbolsKeepTheirPixelSizeAtAnyZoom)
{
    EXPECT_EQ(CZTBoxSymbolGeometry::GetSymbolPixelSize(nullptr, CZTBox::stCollapse),
              (zt::platform::Size{9, 9}));
    EXPECT_EQ(CZTBoxSymbolGeometry::GetSymbolPixelSize(nullptr, CZTBox::stDotReport),
              (zt::platform::Size{13, 9}));
    const CViewInfo twice(2.0);
    EXPECT_EQ(CZTBoxSymbolGeometry::GetSymbolPixelSize(&twice, CZTBox::stCollapse),
              (zt::platform::Size{19, 19}))
        << "18 made odd";
    const CViewInfo unit(1.0), zero(0.0);
    const CDRect atOne = box->SymbolGeometry().GetSymbolRect(&unit, CZTBox::stCollapse);
    const CDRect atZero = box->SymbolGeometry().GetSymbolRect(&zero, CZTBox::stCollapse);
    EXPECT_EQ(atZero, atOne) << "a zoom of 0 counts as 1";
    EXPECT_GT(atOne.Width(), 0);
    const CDRect atTwo = box->SymbolGeometry().GetSymbolRect(&twice, CZTBox::stCollapse);
    EXPECT_NEAR(atTwo.Width(), atOne.Width() * 19.0 / 9 / 2, 1e-9);
    EXPECT_EQ(atTwo.BottomRight(), atOne.BottomRight());
}

TEST_F(BoxGeometry, AuxPointsAndTheContourFrame)
{
    const struct
    {
        long side;
        CDPoint point;
    } cases[] = {{2, {2, 2}}, {3, {3, 2.5}}, {4, {2, 3}}, {5, {2, 2.5}}, {1, {1, 2.5}}, {0, {1, 2.5}}};
    for (const auto &c : cases)
        EXPECT_EQ(box->Rects().GetAuxPoint(c.side, false), c.point) << c.side;
    double l = 0, t = 0, r = 0, b = 0;
    static_cast<nsLayout::IContour &>(*box).Border(l, t, r, b);
    EXPECT_EQ(CDRect(l, t, r, b), box->GetBorderRect(false));
}

} // namespace kvx::test::BoxGeometryTest
