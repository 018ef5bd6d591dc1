// The box style's drawing on the recording canvas: border widths by border style, the order
// of the layers (shadow layer, fill, inner shadow, border) for every border style, shadow
// kind and direction with the canvas's state restored, the drawing switches, small boxes,
// dimmed intermediate boxes, and rectangles without area. The shadows' own shapes are
// BoxShadowDrawTest's, cell borders BoxCellBordersTest's; the drawings are compared whole in
// the box-styles golden scene.

#include "BoxStyleDrawSupport.h"
#include "ChartTestSupport.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XObj.h"
#include "Tessarin/BoxStyles/ZTBoxShadow.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/BoxStyles/ZTCellBorders.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Shapes/ZTShape.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kvx::test::BoxStyleDrawTest {

using namespace zt::gfx;
using namespace BoxStyleDrawSupport;

TEST(BoxStyleDraw, BorderWidthsFollowTheBorderStyleTable)
{
    const struct
    {
        std::int32_t style;
        int outer, inner;
        double wholePoints, extPoints, deltaPoints;
    } cases[] = {
        {brNone, 0, 0, 0, 0, 0},
        {brHairline, 0, 0, 0, 0, 0},
        {brSingle, 1, 0, 1, 1, 0},
        {brDouble, 2, 0, 2, 2, 0},
        {brTriple, 3, 0, 3, 3, 0},
        {brQuadruple, 4, 0, 4, 4, 0},
        {brSingleSingle, 1, 1, 4, 7, 3},
        {brDoubleSingle, 1, 2, 5, 9, 4},
        {brTripleSingle, 1, 3, 6, 11, 5},
        {brQuadSingle, 1, 4, 7, 13, 6},
        {brSingleDouble, 2, 1, 5, 8, 3},
        {brSingleTriple, 3, 1, 6, 9, 3},
        {brSingleQuad, 4, 1, 7, 10, 3},
        {13, 1, 0, 1, 1, 0}, // outside the table: one point
        {-1, 1, 0, 1, 1, 0},
    };
    for (const auto &c : cases) {
        int outer = -7, inner = -7;
        CZTBoxStyle::GetBorderExtInner(c.style, outer, inner);
        EXPECT_EQ(outer, c.outer) << c.style;
        EXPECT_EQ(inner, c.inner) << c.style;
        EXPECT_DOUBLE_EQ(CZTBoxStyle::GetBorderWidth(c.style), c.wholePoints / 72) << c.style;
        EXPECT_DOUBLE_EQ(CZTBoxStyle::GetExtBorderWidth(c.style), c.extPoints / 72) << c.style;
        EXPECT_DOUBLE_EQ(CZTBoxStyle::GetExtBorderWidthDelta(c.style), c.deltaPoints / 72)
            << c.style;
        EXPECT_EQ(CZTBoxStyle::IsDoubleBorder(c.style), c.style > 5) << c.style;
        const CZTBoxStyle style(boxOf(c.style), nullptr);
        EXPECT_DOUBLE_EQ(style.GetBorderWidth(), c.wholePoints / 72) << c.style;
        EXPECT_DOUBLE_EQ(style.GetExtLineWidth(), c.outer / 72.0) << c.style;
        EXPECT_DOUBLE_EQ(style.GetInnerLineWidth(), c.inner / 72.0) << c.style;
        EXPECT_EQ(style.GetInner(), c.inner) << c.style;
    }
    EXPECT_DOUBLE_EQ(CZTBoxStyle::DistToStagger(CDSize(2, 0.8)), 0.2);
    EXPECT_EQ(CZTBoxStyle::DistToStagger(zt::platform::Size{10, 7}), 1);
}

TEST(BoxStyleDraw, LayersComeInOrderForEveryShapeBorderStyleShadowKindAndDirection)
{
    const CDRect rect(1, 1, 2.2, 1.7);
    static const std::int32_t shapes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 100, 101, 102, 57};
    for (const std::int32_t shape : shapes)
        for (std::int32_t border = brNone; border <= brSingleQuad; ++border)
            for (int kind = 0; kind <= CZTBoxShadow::lastKind; ++kind)
                for (std::int32_t direction = sdAsStored; direction <= sdVertNegated; ++direction) {
                    RecordingCanvas canvas;
                    canvas.setPageUnit(PageUnit::Inch);
                    const QString before = RecordingCanvas::formatState(canvas.state());
                    CBoxStyle box = boxOf(border);
                    box.m_shape = shape;
                    CZTBoxStyle style(box, nullptr);
                    static_cast<CShadowStyle &>(style) = shadowOf(kind, direction);
                    drawBothLayers(canvas, style, rect);
                    QString order;
                    for (const QString &line : drawsOf(canvas))
                        order += QLatin1Char(layerOf(line));
                    // An outline with a second figure inside strokes both with the border pen.
                    while (order.endsWith(QLatin1String("BB")))
                        order.chop(1);
                    const bool inner = kind == ssRLine || kind == ssSLine;
                    QString expected;
                    if (kind != ssNone && !inner)
                        expected += kind == ssCont                         ? "SS"
                                    : kind == ssDiff                       ? "SS"
                                    : kind == ssPoint                      ? "SS"
                                    : kind == ssRaised || kind == ssSunken ? "SS"
                                    : kind == ssLine && CZTShape::ForCode(shape).IsInternalShape()
                                        ? "SS" // the outline strokes the inner figure too
                                        : "S";
                    expected += QLatin1Char('F');
                    if (inner)
                        expected += QStringLiteral("SSSSSS");
                    if (border != brNone)
                        expected += QLatin1Char('B');
                    const std::string where =
                        "shape " + std::to_string(shape) + " border " + std::to_string(border) +
                        " kind " + std::to_string(kind) + " direction " + std::to_string(direction);
                    EXPECT_EQ(order.toStdString(), expected.toStdString()) << where;
                    EXPECT_EQ(canvas.saveDepth(), 0) << where;
                    EXPECT_EQ(RecordingCanvas::formatState(canvas.state()).toStdString(),
                              before.toStdString())
                        << where;
                    EXPECT_EQ(canvas.droppedCount(), 0) << where;
                    EXPECT_FALSE(canvas.text().contains(QLatin1String("nan"), Qt::CaseInsensitive))
                        << where;
                    // The style is as it was.
                    EXPECT_EQ(style.m_shape, shape);
                    EXPECT_EQ(style.m_background.m_type, bkSimple);
                }
}

TEST(BoxStyleDraw, SwitchesChooseWhatIsDrawn)
{
    const CDRect rect(1, 1, 2, 1.5);
    const struct
    {
        const char *name;
        std::int32_t fillType;
        bool keepTransparent;
        void (*set)(CZTBoxStyle &);
        const char *expected; // layers of the boxes' pass
    } cases[] = {
        {"plain", bkSimple, true, [](CZTBoxStyle &) {}, "FB"},
        {"see-through kept", bkTransparent, true, [](CZTBoxStyle &) {}, "B"},
        {"see-through made white", bkTransparent, false, [](CZTBoxStyle &) {}, "FB"},
        {"no border", bkSimple, true, [](CZTBoxStyle &s) { s.SetDrawMode(zbdmBackgroundOnly); },
         "F"},
        {"border only", bkSimple, true, [](CZTBoxStyle &s) { s.SetDrawMode(zbdmBorderOnly); }, "B"},
        {"no fill", bkSimple, true, [](CZTBoxStyle &s) { s.SetFill(false); }, "B"},
        {"outline only", bkSimple, true, [](CZTBoxStyle &s) { s.SetOutlineOnly(true); }, "B"},
        {"no shape: no border", bkSimple, true, [](CZTBoxStyle &s) { s.SetShapeAndShadow(false); },
         "F"},
        {"no shape, outline only", bkSimple, true,
         [](CZTBoxStyle &s) {
             s.SetShapeAndShadow(false);
             s.SetOutlineOnly(true);
         },
         "B"},
    };
    for (const auto &c : cases) {
        RecordingCanvas canvas;
        canvas.setPageUnit(PageUnit::Inch);
        CZTBoxStyle style(boxOf(brDouble, c.fillType), shadowOf(ssNone), nullptr);
        c.set(style);
        CViewInfo view;
        style.Draw(canvas, &view, rect, c.keepTransparent);
        QString order;
        for (const QString &line : drawsOf(canvas))
            order += QLatin1Char(layerOf(line));
        EXPECT_EQ(order.toStdString(), std::string(c.expected)) << c.name;
        EXPECT_EQ(style.m_background.m_type, c.fillType) << c.name;
    }
}

TEST(BoxStyleDraw, HairlinesAndIgnoredWidthsUseOnePixelPens)
{
    for (const bool ignore : {false, true}) {
        RecordingCanvas canvas;
        canvas.setPageUnit(PageUnit::Inch);
        CZTBoxStyle style(boxOf(ignore ? brSingleTriple : brHairline), shadowOf(ssNone), nullptr);
        style.SetIgnoreBorderWidth(ignore);
        style.Draw(canvas, nullptr, CDRect(1, 1, 2, 1.5), true);
        const QStringList draws = drawsOf(canvas);
        ASSERT_EQ(draws.size(), 2);
        EXPECT_TRUE(draws[1].contains(QLatin1String(" pen(#ff000080 w=0)"))) << ignore;
        EXPECT_TRUE(canvas.text().contains(QLatin1String("smoothing=2"))) << ignore;
    }
}

TEST(BoxStyleDraw, DashedBordersAndPixelUnits)
{
    RecordingCanvas canvas; // display units: the border style's points as pixels
    CZTBoxStyle style(boxOf(brSingleDouble, bkTransparent, lsDotted), shadowOf(ssNone), nullptr);
    style.Draw(canvas, nullptr, CDRect(10, 10, 110, 60), true);
    EXPECT_EQ(
        drawsOf(canvas).join(QLatin1Char('\n')).toStdString(),
        "drawRectangle pen(#ff000080 w=5 dash=2 compound=[0,0.4,0.8,1]) rect[12.5,12.5 95x45]");
}

TEST(BoxStyleDraw, SmallBoxesAreOneSolidRectangle)
{
    const struct
    {
        std::int32_t fillType;
        bool printing;
        const char *expected;
    } cases[] = {
        {bkSimple, false, "fillRectangle solid(#ffffc000) rect[1,1 0.08x0.05]"},
        {bkTransparent, false, "fillRectangle solid(#ff000080) rect[1,1 0.08x0.05]"},
        {bkGradient, false, "fillRectangle solid(#ff000080) rect[1,1 0.08x0.05]"},
    };
    for (const auto &c : cases) {
        RecordingCanvas canvas;
        canvas.setPageUnit(PageUnit::Inch);
        CZTBoxStyle style(boxOf(brSingle, c.fillType), shadowOf(ssDrop), nullptr);
        CViewInfo view;
        view.m_printing = c.printing;
        drawBothLayers(canvas, style, CDRect(1, 1, 1.08, 1.05), true, view);
        EXPECT_EQ(drawsOf(canvas).join(QLatin1Char('\n')).toStdString(), c.expected);
    }
    // Printed, a small box keeps its shadow, fill and border.
    RecordingCanvas canvas;
    canvas.setPageUnit(PageUnit::Inch);
    CZTBoxStyle style(boxOf(brSingle), shadowOf(ssDrop), nullptr);
    CViewInfo view;
    view.m_printing = true;
    drawBothLayers(canvas, style, CDRect(1, 1, 1.08, 1.05), true, view);
    EXPECT_EQ(drawsOf(canvas).size(), 3);
}

TEST(BoxStyleDraw, IntermediateBoxesAreDimmed)
{
    const struct
    {
        bool printing;
        const char *shadow;
        const char *border;
    } cases[] = {
        {false, "solid(#20404040)", "pen(#20000080"},
        {true, "solid(#ffa0a0a0)", "pen(#ffaaaaaa"},
    };
    for (const auto &c : cases) {
        RecordingCanvas canvas;
        canvas.setPageUnit(PageUnit::Inch);
        CZTBoxStyle style(boxOf(brSingle), shadowOf(ssDrop), nullptr);
        CViewInfo view;
        view.m_intermediate = true;
        view.m_printing = c.printing;
        drawBothLayers(canvas, style, CDRect(1, 1, 2, 1.5), true, view);
        const QString text = canvas.text();
        EXPECT_TRUE(text.contains(QLatin1String(c.shadow))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(c.border))) << text.toStdString();
        // The box is always cut out of an intermediate box's shadow.
        EXPECT_TRUE(text.contains(QLatin1String("clip={exclude")));
    }
}

TEST(BoxStyleDraw, RectanglesWithoutAreaDrawNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const CDRect rects[] = {CDRect(1, 1, 1, 2),   CDRect(1, 1, 2, 1),   CDRect(2, 2, 1, 1),
                            CDRect(nan, 1, 2, 2), CDRect(1, 1, inf, 2), CDRect(0, 0, 0, 0)};
    for (const CDRect &rect : rects)
        for (int kind = 0; kind <= CZTBoxShadow::lastKind; ++kind) {
            RecordingCanvas canvas;
            canvas.setPageUnit(PageUnit::Inch);
            CZTBoxStyle style(boxOf(brSingleDouble), shadowOf(kind), nullptr);
            drawBothLayers(canvas, style, rect, false);
            CZTBoxStyle::DrawShape(canvas, style, rect, rect, true, true, nullptr);
            style.DrawSmallBox(canvas, rect, true);
            EXPECT_TRUE(drawsOf(canvas).isEmpty()) << kind << canvas.text().toStdString();
            EXPECT_EQ(canvas.droppedCount(), 0);
            CZTBoxShadow shadow(canvas, nullptr, style, shadowOf(kind), rect, true, true);
            shadow.Draw(canvas, nullptr);
            EXPECT_TRUE(drawsOf(canvas).isEmpty()) << kind;
        }
    // A box thinner than its frame has no inner shadow, and no NaN anywhere.
    RecordingCanvas canvas;
    canvas.setPageUnit(PageUnit::Inch);
    CZTBoxStyle style(boxOf(brSingleQuad), shadowOf(ssSLine), nullptr);
    drawBothLayers(canvas, style, CDRect(1, 1, 1.05, 1.05), true);
    EXPECT_FALSE(canvas.text().contains(QLatin1String("nan"), Qt::CaseInsensitive));
    EXPECT_EQ(canvas.droppedCount(), 0);
}

TEST(BoxStyleDraw, TwoLineBordersShowBothLinesAndTheGapOnARaster)
{
    // Single-quad: four points outside, a gap of two, one point inside, the whole border
    // inside the rectangle's edge at y = 48 pixels.
    QImage image(200, 120, QImage::Format_ARGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    {
        QtCanvas canvas(image);
        canvas.setPageUnit(PageUnit::Inch);
        CZTBoxStyle style(boxOf(brSingleQuad, bkTransparent), shadowOf(ssNone), nullptr);
        style.Draw(canvas, nullptr, CDRect(0.5, 0.5, 1.5, 1), true);
    }
    const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    EXPECT_TRUE(dark(100, 50));  // the outer line, 48 to 53.3
    EXPECT_FALSE(dark(100, 54)); // the gap, 53.3 to 56
    EXPECT_TRUE(dark(100, 56));  // the inner line, 56 to 57.3
    EXPECT_FALSE(dark(100, 70)); // inside
    EXPECT_FALSE(dark(100, 46)); // outside
    EXPECT_TRUE(dark(50, 70));   // the left side's outer line
}

TEST(BoxStyleDraw, PictureFramesAndBoxInformation)
{
    CZtImageStyle picture(CZtImageStyle::AllMembers);
    picture.m_frameStyle = brTriple;
    picture.m_frameColor = 0x123456;
    picture.m_framePattern = lsDotted;
    picture.m_background.m_type = bkSimple;
    const CShadowStyle drop = shadowOf(ssDrop);
    const CZTBoxStyle framed(picture, &drop, nullptr);
    EXPECT_EQ(framed.m_shape, bsRectangle);
    EXPECT_EQ(framed.m_borderColor, 0x123456u);
    EXPECT_EQ(framed.m_borderPattern, lsDotted);
    EXPECT_DOUBLE_EQ(framed.GetBorderWidth(), 3 / 72.0);
    EXPECT_EQ(framed.CShadowStyle::m_style, ssDrop);
    const CZTBoxStyle bare(picture, nullptr, nullptr);
    EXPECT_EQ(bare.CShadowStyle::m_style, ssNone);
    EXPECT_EQ(bare.GetLogBorderWidth(), 0); // no chart

    CZTBoxStyle twoLines(boxOf(brSingleTriple), nullptr);
    CDRect outerRect, innerRect;
    double outer = 0, inner = 0;
    twoLines.GetDevBoxInfo(CDRect(0, 0, 2, 1), outerRect, innerRect, outer, inner);
    EXPECT_DOUBLE_EQ(inner, 1 / 72.0);
    EXPECT_DOUBLE_EQ(outer, 3 / 72.0);
    EXPECT_DOUBLE_EQ(outerRect.left, 1.5 / 72);
    EXPECT_DOUBLE_EQ(innerRect.left, 1.5 / 72 + (2 + 3 + 1) / 72.0 / 2);
    CZTBoxStyle withShadow(boxOf(brSingle), shadowOf(ssDrop, sdBothNegated, 0.1), nullptr);
    CDRect rect(1, 1, 2, 2);
    withShadow.GetSizeWithShadow(rect);
    EXPECT_DOUBLE_EQ(rect.left, 0.9);
    EXPECT_DOUBLE_EQ(rect.right, 2);
}

/// A box layout's cell item that answers a fill and a box shadow.
class CFilledItem final : public CObj, public kvxl6::ILSItem
{
public:
    kvxl6::ILSItem *AsLayoutItem() override { return this; }
    bool GetFill(CBoxStyle &style) override
    {
        style.m_background.m_type = bkGradient;
        style.m_background.m_color = kFill;
        style.m_members |= CBoxStyle::mBackground;
        return true;
    }
    bool GetBoxShadow(CShadowStyle &style) override
    {
        style = shadowOf(ssCont);
        return true;
    }
};

TEST(BoxStyleDraw, CellItemsGiveTheirBackgroundAndShadow)
{
    CFilledItem item;
    const CZTBoxStyle style(&item, nullptr, nullptr);
    EXPECT_EQ(style.m_shape, bsRectangle);
    EXPECT_EQ(style.m_background.m_type, bkGradient);
    EXPECT_EQ(style.m_background.m_color, kFill);
    EXPECT_EQ(style.CShadowStyle::m_style, ssCont);
    EXPECT_EQ(style.GetBorderWidth(), 0); // a cell background measures no border
    const CZTBoxStyle none(static_cast<kvxl6::ILSItem *>(nullptr), nullptr, nullptr);
    EXPECT_EQ(none.m_background.m_type, bkTransparent);
}

TEST(BoxStyleDraw, LogicalBorderWidthsAreWholeMultiplesOfTheThinnerLine)
{
    CGeneratedChart org(3, COrgGenerator::EShape::Organisation, false, COrgGenerator::defaultSeed,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    chart.SetHiMetricFactors(); // 2540 logical units an inch; a half-point single line (17.6)
    const struct
    {
        std::int32_t border;
        int expected;
    } cases[] = {
        {brNone, 0},
        {brSingle, 35},        // 35.3
        {brTriple, 106},       // 105.8
        {brSingleSingle, 88},  // 35 + 18 + 35
        {brSingleDouble, 123}, // inner 35, outer twice it, gap 18
        {brDoubleSingle, 123}, // outer 35, inner twice it
        {brSingleQuad, 35 * 4 + 18 + 35},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CZTBoxStyle(boxOf(c.border), &chart).GetLogBorderWidth(), c.expected) << c.border;
}

TEST(BoxStyleDraw, BoxesOfAGeneratedChartAnswerTheirBorder)
{
    CGeneratedChart org(12, COrgGenerator::EShape::Organisation, false, COrgGenerator::defaultSeed,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CTessarin chart(org.subChart.Get());
    chart.Init();
    CZTBoxList boxes;
    chart.GetBoxList(&boxes, 0);
    ASSERT_FALSE(boxes.IsEmpty());
    for (auto at = boxes.GetHeadPosition(); at;) {
        CZTBox *box = boxes.GetNext(at);
        const CZTBoxStyle style(box, false);
        double width = -1;
        int border = -1;
        box->BorderWidth(width, false);
        box->BorderStyle(border, false);
        EXPECT_DOUBLE_EQ(width, style.GetBorderWidth());
        EXPECT_EQ(border, style.m_borderStyle);
        if (box->BoxBorder() == 0) {
            EXPECT_EQ(border, brNone);
        }
        EXPECT_GE(style.GetLogBorderWidth(), 0);
    }
}

} // namespace kvx::test::BoxStyleDrawTest
