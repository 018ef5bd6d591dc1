// The chart's units and derived geometry: the sizes and rectangles from its size and margins,
// their logical forms, clamping into the chart, shadow rectangles both ways, the screen
// resolution and the font preparation for vertical text.

#include "ChartTestSupport.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Platform/Gdi/LogFont.h"
#include "Tessarin/Chart/Tessarin.h"

#include <gtest/gtest.h>

namespace kvx::test::ChartUnitsTest {

/// The chart of the worked example: 10 × 6 inches, half an inch of page margin on every side
/// and a quarter inch of view margin, as layout leaves it.
void giveExampleGeometry(CTessarin &chart)
{
    chart.Geometry().SetSize(CDSize(10, 6));
    chart.Geometry().SetPageMargins(CDRect(0.5, 0.5, 0.5, 0.5));
    chart.Geometry().SetViewMargin(CDSize(0.25, 0.25));
}

CShadowStyle shadowOf(std::int32_t kind, double dx, double dy, std::int32_t direction)
{
    CShadowStyle shadow(CShadowStyle::AllMembers);
    shadow.m_style = kind;
    shadow.m_offsetX = dx;
    shadow.m_offsetY = dy;
    shadow.m_direction = direction;
    return shadow;
}

TEST(ChartUnits, DerivedSizesAndRectanglesOfABuiltChart)
{
    CGeneratedChart org(12, COrgGenerator::EShape::Organisation, false,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    // The layout sets the screen's factors; the derived sizes are looked at in inches.
    EXPECT_EQ(chart.GetABStoLPFactor(), CDSize(96, 96)) << "set by the layout";
    chart.SetABSFactors();
    giveExampleGeometry(chart);

    EXPECT_EQ(chart.Geometry().GetSizeWithMargins(), CDSize(11, 7));
    EXPECT_EQ(chart.Geometry().GetSizeWithoutViewMargins(), CDSize(10.5, 6.5));
    EXPECT_EQ(chart.Geometry().GetSizeWithoutPrintMargins(), CDSize(10.5, 6.5))
        << "no page settings";
    EXPECT_EQ(chart.Geometry().GetBackgroundRect(false), CDRect(-0.25, -0.25, 10.25, 6.25));
    EXPECT_EQ(chart.GetDrawRect(), chart.Geometry().GetBackgroundRect(false));
    EXPECT_EQ(chart.Geometry().GetBackgroundOrigin(false), CDPoint(-0.25, -0.25));
    EXPECT_EQ(chart.Geometry().GetOrigin(), CDPoint(-0.5, -0.5));
    EXPECT_EQ(chart.Geometry().GetLeftTopPageMargin(), CDPoint(0.5, 0.5));
    EXPECT_EQ(chart.Geometry().GetChartRect(false), CDRect(0, 0, 10, 6));
    EXPECT_EQ(chart.GetABStoLPFactor(), CDSize(1, 1)) << "absolute factors";
    EXPECT_EQ(chart.Geometry().GetChartRect(true), CDRect(0.5, 0.5, 10.5, 6.5))
        << "only the origin moves";
}

TEST(ChartUnits, LogicalAnswersMoveByTheOriginAndScaleByTheFactors)
{
    CTessarin chart(nullptr);
    giveExampleGeometry(chart);
    chart.SetChartFactors();
    ASSERT_EQ(chart.GetABStoLPFactor(), CDSize(96, 96)) << "the offscreen screen";

    EXPECT_EQ(chart.Geometry().GetChartRect(true), CDRect(48, 48, 1008, 624));
    EXPECT_EQ(chart.Geometry().GetBackgroundRect(true), CDRect(24, 24, 1032, 648));
    EXPECT_EQ(chart.Geometry().GetBackgroundOrigin(true), CDPoint(24, 24));
    EXPECT_EQ(chart.Geometry().GetSize(true), CDSize(960, 576));
    EXPECT_EQ(chart.Geometry().GetSizeWithMargins(true), CDSize(1056, 672));
    EXPECT_EQ(chart.Geometry().GetViewMargin(true), CDSize(24, 24));
    EXPECT_EQ(chart.Geometry().GetLeftTopPageMargin(true), CDPoint(48, 48));
    EXPECT_EQ(chart.Geometry().GetHiMetricSize().cx, 26670) << "always from inches: 10.5 × 2540";
}

TEST(ChartUnits, HiMetricSizeTruncates)
{
    struct Row
    {
        double width;
        double height;
        std::int32_t cx;
        std::int32_t cy;
    };
    for (const Row row : {Row{1.5, 2.0, 3810, 5080}, Row{0.9999, 0.0, 2539, 0},
                          Row{1.0 / 2540 * 0.5, 1.0, 0, 2540}}) {
        CTessarin chart(nullptr);
        chart.Geometry().SetSize(CDSize(row.width, row.height));
        const zt::platform::Size size = chart.Geometry().GetHiMetricSize();
        EXPECT_EQ(size.cx, row.cx) << row.width;
        EXPECT_EQ(size.cy, row.cy) << row.height;
    }
}

TEST(ChartUnits, CorrectRectClampsEverySideIntoTheSize)
{
    struct Row
    {
        CDRect in;
        CDRect out;
    };
    CTessarin chart(nullptr);
    chart.Geometry().SetSize(CDSize(10, 6));
    for (const Row &row : {Row{{-1, 2, 20, 30}, {0, 2, 10, 6}}, Row{{1, 1, 9, 5}, {1, 1, 9, 5}},
                           Row{{-5, -5, -1, -1}, {0, 0, 0, 0}}, Row{{12, 7, 11, 8}, {10, 6, 10, 6}},
                           Row{{0, 0, 10, 6}, {0, 0, 10, 6}}}) {
        CDRect rect = row.in;
        chart.Geometry().CorrectRect(rect);
        EXPECT_EQ(rect, row.out) << row.in.left << ',' << row.in.top;
    }
}

TEST(ChartUnits, TitleHeightOfTheMasterPageIsItsOwn)
{
    CTessarin chart(nullptr);
    CZTTitle *title = chart.Items().GetTitle(sttTitle);
    ASSERT_NE(title, nullptr);
    title->SetMPHeight(0.75);
    EXPECT_DOUBLE_EQ(chart.Items().GetTitleHeight(true), 0.75);
    EXPECT_DOUBLE_EQ(chart.Items().GetTitleHeight(false), title->GetHeight());
    EXPECT_DOUBLE_EQ(chart.Items().GetTitleHeight(false), 0.0) << "the title was never laid out";
}

TEST(ChartUnits, SingleLineWidthIsHalfAPointWithASubChart)
{
    CGeneratedChart org(3, COrgGenerator::EShape::Organisation, false,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    EXPECT_DOUBLE_EQ(CTessarin(org.subChart.Get()).Geometry().GetSingleLineWidth(), 1.0 / 144);
    EXPECT_DOUBLE_EQ(CTessarin(nullptr).Geometry().GetSingleLineWidth(), 1.0 / 72);
}

TEST(ChartUnits, ShadowOffsetRaisesTinyMagnitudesAndTakesTheDirectionsSigns)
{
    struct Row
    {
        double dx, dy;
        std::int32_t direction;
        CDSize offset;
    };
    const double point = 1.0 / 72;
    for (const Row &row :
         {Row{0.1, 0.2, sdAsStored, {0.1, 0.2}}, Row{-0.1, -0.2, sdAsStored, {0.1, 0.2}},
          Row{0.1, 0.2, sdHorzNegated, {-0.1, 0.2}}, Row{0.1, 0.2, sdBothNegated, {-0.1, -0.2}},
          Row{0.1, 0.2, sdVertNegated, {0.1, -0.2}}, Row{0.1, 0.2, 7, {0.1, 0.2}},
          Row{0.001, 5e-7, sdAsStored, {point, 5e-7}},
          Row{0.001, 0.001, sdBothNegated, {-point, -point}}}) {
        const CDSize offset =
            CChartUnits::GetShadowOffset(shadowOf(ssDrop, row.dx, row.dy, row.direction));
        EXPECT_DOUBLE_EQ(offset.cx, row.offset.cx) << row.dx << " dir " << row.direction;
        EXPECT_DOUBLE_EQ(offset.cy, row.offset.cy) << row.dy << " dir " << row.direction;
    }
}

TEST(ChartUnits, ShadowRectanglesOfEachKind)
{
    struct Row
    {
        std::int32_t kind;
        std::int32_t direction;
        CDRect shadow;
    };
    const CDRect box(1, 1, 3, 2);
    // Offsets 0.25 across and 0.5 down, negated by the direction.
    for (const Row &row :
         {Row{ssDrop, sdAsStored, {1.25, 1.5, 3.25, 2.5}},
          Row{ssCont, sdBothNegated, {0.75, 0.5, 2.75, 1.5}},
          Row{ssLine, sdHorzNegated, {0.75, 1.5, 2.75, 2.5}},
          Row{10, sdVertNegated, {1.25, 0.5, 3.25, 1.5}}, Row{ssDiff, sdAsStored, {1, 1, 3, 2.5}},
          Row{ssDiff, sdBothNegated, {1, 0.5, 3, 2}},
          Row{ssPoint, sdAsStored, {0.75, 1, 3.25, 2.5}},
          Row{ssPoint, sdVertNegated, {0.75, 0.5, 3.25, 2}},
          Row{ssRLine, sdAsStored, {0.75, 0.5, 3.25, 2.5}},
          Row{ssSunken, sdBothNegated, {0.75, 0.5, 3.25, 2.5}}}) {
        const CShadowStyle shadow = shadowOf(row.kind, 0.25, 0.5, row.direction);
        CDRect rect = box;
        EXPECT_TRUE(CChartUnits::GetShadowRect(rect, shadow));
        EXPECT_EQ(rect, row.shadow) << "kind " << row.kind << " dir " << row.direction;
        rect.UnionRect(box);
        EXPECT_TRUE(CChartUnits::GetBoxRectFromShadowRect(rect, shadow));
        EXPECT_EQ(rect, box) << "back from kind " << row.kind << " dir " << row.direction;
    }
}

/// The box comes back from the rectangle that holds both the box and its shadow.
TEST(ChartUnits, ShadowRectanglesRoundTripForEveryKindAndDirection)
{
    const CDRect box(-2, 0.5, 4, 1.75);
    for (std::int32_t kind = 1; kind <= 10; ++kind) {
        for (std::int32_t direction = 0; direction <= 3; ++direction) {
            const CShadowStyle shadow = shadowOf(kind, 0.125, 0.375, direction);
            CDRect rect = box;
            ASSERT_TRUE(CChartUnits::GetShadowRect(rect, shadow));
            EXPECT_NE(rect, box) << kind;
            rect.UnionRect(box);
            ASSERT_TRUE(CChartUnits::GetBoxRectFromShadowRect(rect, shadow));
            EXPECT_EQ(rect, box) << "kind " << kind << " dir " << direction;
        }
    }
}

TEST(ChartUnits, NoShadowAnswersFalseAndUnknownKindsLeaveTheRectangle)
{
    const CDRect box(1, 1, 3, 2);
    struct Row
    {
        std::int32_t kind;
        bool answer;
    };
    for (const Row row : {Row{ssNone, false}, Row{11, true}, Row{255, true}}) {
        const CShadowStyle shadow = shadowOf(row.kind, 0.25, 0.5, sdAsStored);
        CDRect rect = box;
        EXPECT_EQ(CChartUnits::GetShadowRect(rect, shadow), row.answer) << row.kind;
        EXPECT_EQ(rect, box) << row.kind;
        EXPECT_EQ(CChartUnits::GetBoxRectFromShadowRect(rect, shadow), row.answer) << row.kind;
        EXPECT_EQ(rect, box) << row.kind;
    }
}

TEST(ChartUnits, ScreenResolutionAndTheRoundedCornerRadius)
{
    const zt::platform::Size resolution = CChartUnits::GetDCResolution();
    EXPECT_EQ(resolution.cx, 96) << "the offscreen screen";
    EXPECT_EQ(resolution.cy, 96);
    EXPECT_DOUBLE_EQ(CChartUnits::GetOWMRadius(), 5.0 / 96);
    EXPECT_FALSE(CChartUnits::IsWindowsNT());
    EXPECT_EQ(CChartUnits::GetSelSquareSize(), 3);
}

TEST(ChartUnits, PrepareLogFontTurnsPointsIntoPixelsAndSetsTheEscapement)
{
    struct Row
    {
        std::int32_t height;
        int direction;
        std::int32_t pixels;
        std::int32_t escapement;
    };
    for (const Row row : {Row{10, 0, -13, 450}, Row{-10, 0, -13, 450}, Row{12, 1, -16, 2700},
                          Row{9, 2, -12, 900}, Row{0, 3, 0, 450}, Row{11, -1, -15, 450}}) {
        zt::platform::LogFontW font;
        font.lfHeight = row.height;
        font.lfEscapement = 450;
        font.lfOrientation = 450;
        CChartUnits::PrepareLogFont(font, row.direction);
        EXPECT_EQ(font.lfHeight, row.pixels) << row.height;
        EXPECT_EQ(font.lfEscapement, row.escapement) << row.direction;
        EXPECT_EQ(font.lfOrientation, row.escapement) << row.direction;
    }
}

} // namespace kvx::test::ChartUnitsTest
