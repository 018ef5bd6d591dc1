// Styled lines: widths by page unit, dash styles, arrow and square caps, shadow passes (moved
// lines, stepped copies, swept polygons), intermediate dimming, the GDI road of metafiles and
// the filled heads of GDI output, and lines with a non-finite coordinate.

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Tessarin/Drawing/ArrowHeads.h"
#include "Tessarin/Drawing/LineDrawing.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <limits>

namespace kvx::test::StyledLinesTest {

using namespace zt::gfx;

CLineStyle lineOf(std::int32_t kind, std::uint32_t color, double width)
{
    CLineStyle style(CLineStyle::AllMembers);
    style.m_pattern = kind;
    style.m_color = color;
    style.m_width = width;
    return style;
}

CShadowStyle shadowOf(std::int32_t kind, double dx, double dy)
{
    CShadowStyle shadow(CShadowStyle::AllMembers);
    shadow.m_style = kind;
    shadow.m_offsetX = dx;
    shadow.m_offsetY = dy;
    shadow.m_color = 0x808080;
    shadow.m_highlight = 0xFFFFFF;
    return shadow;
}

QStringList drawsOf(const RecordingCanvas &canvas)
{
    QStringList out;
    for (const QString &line : canvas.log())
        if (line.startsWith(QLatin1String("draw")) || line.startsWith(QLatin1String("fill")) ||
            line.startsWith(QLatin1String("note")))
            out << line;
    return out;
}

TEST(StyledLines, DashStylesAndArrowCapSizes)
{
    EXPECT_EQ(CLineDrawing::GetDashStyle(lsDashed), DashStyle::Dash);
    EXPECT_EQ(CLineDrawing::GetDashStyle(lsDotted), DashStyle::Dot);
    EXPECT_EQ(CLineDrawing::GetDashStyle(lsSolid), DashStyle::Solid);
    EXPECT_EQ(CLineDrawing::GetDashStyle(lineStyleNoLine), DashStyle::Solid);
    const struct
    {
        double length, width, height, capWidth, inset;
    } rows[] = {
        {100, 4, 4, 3, 1},     // long: the largest cap
        {8, 4, 1.5, 1.5, 0},   // short: 1.125 raised to 1.5
        {10, 0, 4, 3, 1},      // no width
        {0, 2, 0, 1.5, 0},     // no length
    };
    for (const auto &row : rows) {
        const CustomCap cap = CArrowHeads::ArrowCap(row.length, row.width);
        EXPECT_EQ(cap.kind, CustomCap::Kind::Arrow);
        EXPECT_DOUBLE_EQ(cap.height, row.height) << row.length << " " << row.width;
        EXPECT_DOUBLE_EQ(cap.width, row.capWidth) << row.length << " " << row.width;
        EXPECT_DOUBLE_EQ(cap.middleInset, row.inset) << row.length << " " << row.width;
    }
}

TEST(StyledLines, GdiHeadsAreTrianglesOfSideFiveWidthsAndSquaresOfTwo)
{
    auto headsOf = [](double width, zt::platform::Point p, zt::platform::Point q, int flags,
                      bool limit) {
        RecordingCanvas canvas;
        GdiDc dc(canvas);
        CArrowHeads::DrawArrows(&dc, p, q, width, 0x0000FF, flags, limit);
        QStringList notes;
        for (const QString &line : canvas.log())
            if (line.startsWith(QLatin1String("note")))
                notes << line;
        return notes;
    };
    const QStringList side10 = {"note gdi Polygon (100,0)-(91,5)-(91,-5)"};
    EXPECT_EQ(headsOf(2, {0, 0}, {100, 0}, CArrowHeads::ahArrowAtSecond, false), side10);
    EXPECT_EQ(headsOf(1, {0, 0}, {100, 0}, CArrowHeads::ahArrowAtSecond, false), side10)
        << "width 1 draws as width 2";
    EXPECT_EQ(headsOf(2, {0, 0}, {100, 0}, CArrowHeads::ahArrowAtFirst, false),
              QStringList({"note gdi Polygon (0,0)-(9,-5)-(9,5)"}));
    // Limited to a third of a 12-unit segment: length 4, half-width 2.
    EXPECT_EQ(headsOf(2, {0, 0}, {12, 0}, CArrowHeads::ahArrowAtSecond, true),
              QStringList({"note gdi Polygon (12,0)-(9,2)-(9,-2)"}));
    // A square of side 2w lying along the line from the end point.
    EXPECT_EQ(headsOf(2, {0, 0}, {100, 0}, CArrowHeads::ahSquareAtSecond, false),
              QStringList({"note gdi Polygon (100,2)-(100,-2)-(96,-2)-(96,2)"}));
    // A segment of no length gets no head when heads are limited to its length.
    EXPECT_TRUE(headsOf(2, {5, 5}, {5, 5}, CArrowHeads::ahArrowAtSecond | CArrowHeads::ahArrowAtFirst,
                        true)
                    .isEmpty());
    EXPECT_EQ(headsOf(2, {5, 5}, {5, 5}, CArrowHeads::ahArrowAtSecond, false).size(), 1);
}

TEST(StyledLines, WidthsByUnitAndCapsOnScreen)
{
    {
        RecordingCanvas canvas(96, 96);
        canvas.setPageUnit(PageUnit::Pixel);
        CLineDrawing::DrawLine(&canvas, nullptr, CDPoint(0, 0), CDPoint(50, 0),
                               lineOf(lsDotted, 0, 0.01), nullptr, erShadowAndLine);
        EXPECT_EQ(drawsOf(canvas), QStringList({"drawLine pen(#ff000000 w=1.1 dash=2) (0,0)-(50,0)"}));
    }
    CLineStyle arrows = lineOf(lsSolid, 0x0000FF, 4.0 / 96);
    arrows.m_startArrow.m_kind = CArrowSpec::akSquare;
    arrows.m_endArrow.m_kind = CArrowSpec::akArrow;
    RecordingCanvas canvas(96, 96);
    canvas.setPageUnit(PageUnit::Pixel);
    CLineDrawing::DrawLine(&canvas, nullptr, CDPoint(0, 0), CDPoint(100, 0), arrows, nullptr,
                           erShadowAndLine);
    EXPECT_EQ(drawsOf(canvas),
              QStringList({"drawLine pen(#ffff0000 w=4 ends=square/square) (0,0)-(100,0)"}))
        << "a square at one end makes squares of both heads on screen";
    arrows.m_startArrow.m_kind = CArrowSpec::akNone;
    canvas.clearLog();
    CLineDrawing::DrawLine(&canvas, nullptr, CDPoint(0, 0), CDPoint(100, 0), arrows, nullptr,
                           erShadowAndLine);
    EXPECT_EQ(drawsOf(canvas),
              QStringList({"drawLine pen(#ffff0000 w=4 ends=none/arrow(4,3,1)) (0,0)-(100,0)"}));
}

TEST(StyledLines, IntermediateBoxesDimTheirLines)
{
    const CLineStyle red = lineOf(lsSolid, 0x0000FF, 0.02);
    for (bool printing : {true, false}) {
        CViewInfo view;
        view.m_intermediate = true;
        view.m_printing = printing;
        RecordingCanvas canvas;
        canvas.setPageUnit(PageUnit::Inch);
        CLineDrawing::DrawLine(&canvas, &view, CDPoint(0, 0), CDPoint(1, 0), red, nullptr,
                               erShadowAndLine);
        ASSERT_EQ(drawsOf(canvas).size(), 1);
        EXPECT_TRUE(drawsOf(canvas).front().contains(printing ? QLatin1String("#ffd3d3d3")
                                                              : QLatin1String("#20ff0000")))
            << drawsOf(canvas).front().toStdString();
    }
}

TEST(StyledLines, ContShadowOfASolidLineSweepsAPolygonAndOfADashedOneSteps)
{
    RecordingCanvas canvas(96, 96);
    canvas.setPageUnit(PageUnit::Inch);
    const CShadowStyle cont = shadowOf(ssCont, 0.05, 0.05);
    CLineDrawing::DrawLine(&canvas, nullptr, CDPoint(0, 0), CDPoint(2, 0), lineOf(lsSolid, 0, 0.02),
                           &cont, erShadowAndLine);
    EXPECT_EQ(drawsOf(canvas),
              QStringList({"fillPolygon solid(#ff808080) "
                           "(0,0.01)-(2,0.01)-(2,-0.01)-(2.05,0.04)-(2.05,0.06)-(0.05,0.06) z",
                           "drawLine pen(#ff000000 w=0.02) (0,0)-(2,0)"}));
    canvas.clearLog();
    CLineDrawing::DrawLine(&canvas, nullptr, CDPoint(0, 0), CDPoint(2, 0),
                           lineOf(lsDashed, 0, 0.02), &cont, erShadowOnly);
    // 0.05 inch is 4.8 pixels: five copies, each 1/4.8 of the offset further.
    const QStringList draws = drawsOf(canvas);
    ASSERT_EQ(draws.size(), 5);
    EXPECT_EQ(draws.front(), "drawLine pen(#ff808080 w=0.02 dash=1) (0.0104167,0.0104167)-(2.01042,0.0104167)");
    EXPECT_EQ(draws.back(), "drawLine pen(#ff808080 w=0.02 dash=1) (0.0520833,0.0520833)-(2.05208,0.0520833)");
}

TEST(StyledLines, RaisedShadowsDrawBothWaysAndDropShadowsOnce)
{
    RecordingCanvas canvas(96, 96);
    canvas.setPageUnit(PageUnit::Inch);
    const CShadowStyle drop = shadowOf(ssDrop, 0.1, 0.1);
    CLineDrawing::DrawLine(&canvas, nullptr, CDPoint(0, 0), CDPoint(1, 1), lineOf(lsSolid, 0, 0.02),
                           &drop, erShadowAndLine);
    EXPECT_EQ(drawsOf(canvas),
              QStringList({"drawLine pen(#ff808080 w=0.02) (0.1,0.1)-(1.1,1.1)",
                           "drawLine pen(#ff000000 w=0.02) (0,0)-(1,1)"}));
    canvas.clearLog();
    const CShadowStyle sunken = shadowOf(ssSunken, 0.1, 0.1);
    CLineStyle dashed = lineOf(lsDashed, 0, 0.02);
    CLineDrawing::DrawLines(&canvas, nullptr, {CDPoint(0, 0), CDPoint(1, 0)}, dashed, &sunken,
                            erShadowOnly);
    const QStringList draws = drawsOf(canvas);
    // 0.1 inch is 9.6 pixels: ten copies each way, the last 10/9.6 of the offset out.
    ASSERT_EQ(draws.size(), 20) << canvas.text().toStdString();
    EXPECT_TRUE(draws.front().startsWith("drawLines pen(#ffffffff")) << draws.front().toStdString();
    EXPECT_TRUE(draws.back().startsWith("drawLines pen(#ff808080"));
    EXPECT_TRUE(draws.back().endsWith("(-0.104167,-0.104167)-(0.895833,-0.104167)")) << draws.back().toStdString();
}

TEST(StyledLines, TranslucentAndHatchedPolylines)
{
    RecordingCanvas canvas;
    canvas.setPageUnit(PageUnit::Inch);
    const CLineStyle blue = lineOf(lsSolid, 0xFF0000, 0.02);
    CLineDrawing::DrawLines(&canvas, nullptr, {CDPoint(0, 0), CDPoint(1, 0), CDPoint(1, 1)}, blue,
                            nullptr, erShadowAndLine, 128);
    CLineDrawing::DrawLines(&canvas, nullptr, {CDPoint(0, 0), CDPoint(1, 0)}, blue, nullptr,
                            erShadowAndLine, 0);
    EXPECT_EQ(drawsOf(canvas),
              QStringList({"drawLines pen(#800000ff w=0.02 dash=5 pattern=[3,1,3,1,1,1]) "
                           "(0,0)-(1,0)-(1,1)",
                           "drawLines pen(#000000ff w=0.02 dash=3 brush=hatch(50 #000000ff "
                           "#00ffffff)) (0,0)-(1,0)"}));
}

TEST(StyledLines, DashedLinesAndArrowsOfMetafilesGoToGdi)
{
    CViewInfo view;
    view.m_dcMetafile = true;
    RecordingCanvas canvas(96, 96);
    canvas.setPageUnit(PageUnit::Inch);
    CLineStyle dashed = lineOf(lsDashed, 0x0000FF, 2.0 / 96);
    dashed.m_endArrow.m_kind = CArrowSpec::akArrow;
    CLineDrawing::DrawLines(&canvas, &view, {CDPoint(0, 0), CDPoint(1, 0)}, dashed, nullptr,
                            erShadowAndLine);
    const QStringList draws = drawsOf(canvas);
    EXPECT_TRUE(draws.contains("note gdi MoveTo (0,0)")) << canvas.text().toStdString();
    EXPECT_TRUE(draws.contains("note gdi LineTo (96,0)"));
    EXPECT_TRUE(draws.contains("note gdi Polygon (96,0)-(87,5)-(87,-5)"));
    EXPECT_TRUE(draws.contains("drawLine pen(#ffff0000 w=2 dash=1 caps=2/2) (0,0)-(96,0)"))
        << canvas.text().toStdString();
    EXPECT_EQ(canvas.pageUnit(), PageUnit::Inch) << "the inch state is back";
    EXPECT_EQ(canvas.saveDepth(), 0);
}

TEST(StyledLines, NonFiniteCoordinatesOrWidthsDrawNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    RecordingCanvas canvas;
    canvas.setPageUnit(PageUnit::Inch);
    const CShadowStyle drop = shadowOf(ssDrop, 0.1, 0.1);
    CLineDrawing::DrawLine(&canvas, nullptr, CDPoint(nan, 0), CDPoint(1, 1), lineOf(lsSolid, 0, 0.02),
                           &drop, erShadowAndLine);
    CLineDrawing::DrawLine(&canvas, nullptr, CDPoint(0, 0), CDPoint(1, 1), lineOf(lsSolid, 0, inf),
                           nullptr, erShadowAndLine);
    CLineDrawing::DrawLines(&canvas, nullptr, {CDPoint(0, 0), CDPoint(inf, 1)},
                            lineOf(lsSolid, 0, 0.02), nullptr, erShadowAndLine);
    for (const QString &line : canvas.log())
        EXPECT_FALSE(line.startsWith(QLatin1String("draw")) || line.startsWith(QLatin1String("fill")))
            << line.toStdString();
    EXPECT_EQ(canvas.log().filter(QStringLiteral("dropped")).size(), 3);
}

TEST(StyledLines, ArrowedLineOnARaster)
{
    QImage image(120, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QtCanvas canvas(image);
        CLineStyle arrowed = lineOf(lsSolid, 0x000000, 4.0 / 96);
        arrowed.m_endArrow.m_kind = CArrowSpec::akArrow;
        CLineDrawing::DrawLine(&canvas, nullptr, CDPoint(10, 20), CDPoint(110, 20), arrowed, nullptr,
                               erShadowAndLine);
    }
    // Drawn with anti-aliased edges: dark is under a quarter of the lightness.
    EXPECT_LT(image.pixelColor(50, 20).lightness(), 64);
    EXPECT_EQ(image.pixelColor(50, 24), QColor(Qt::white)) << "the line is 4 pixels wide";
    EXPECT_LT(image.pixelColor(96, 24).lightness(), 64) << "the head is 12 pixels wide";
    EXPECT_EQ(image.pixelColor(113, 20), QColor(Qt::white));
}

} // namespace kvx::test::StyledLinesTest

namespace kvx::test::StyledLinesTest {

TEST(StyledLines, HatchedMetafileLinesBlendOnceWhereTheyCross)
{
    CViewInfo view;
    view.m_dcMetafile = true;
    RecordingCanvas canvas(96, 96);
    canvas.setPageUnit(PageUnit::Inch);
    const CLineStyle dashed = lineOf(lsDashed, 0x0000FF, 2.0 / 96);
    // Hatched (alpha 0): blended with white, the 3-1-3-1-1-1 pattern in line widths.
    CLineDrawing::DrawLines(&canvas, &view, {CDPoint(0, 0.5), CDPoint(1, 0.5)}, dashed, nullptr,
                            erShadowAndLine, 0);
    ASSERT_EQ(view.GetCoveredRects().size(), 1u);
    EXPECT_EQ(view.GetCoveredRects()[0], (zt::platform::Rect{-1, 47, 97, 49}));
    const QString first = canvas.text();
    EXPECT_TRUE(first.contains("drawLine pen(#ffff7f7f w=2 dash=5 pattern=[3,1,3,1,1,1] join=2)"))
        << first.toStdString();
    // The same line again lies in what the first covers: not drawn twice.
    canvas.clearLog();
    CLineDrawing::DrawLines(&canvas, &view, {CDPoint(0.1, 0.5), CDPoint(0.9, 0.5)}, dashed, nullptr,
                            erShadowAndLine, 0);
    EXPECT_FALSE(canvas.text().contains("drawLine")) << canvas.text().toStdString();
    // A crossing line is drawn with the covered rectangle cut out of its clip.
    canvas.clearLog();
    CLineDrawing::DrawLines(&canvas, &view, {CDPoint(0.5, 0), CDPoint(0.5, 1)}, dashed, nullptr,
                            erShadowAndLine, 0);
    EXPECT_TRUE(canvas.text().contains("clip={exclude rect[-1,47 98x2]}")) << canvas.text().toStdString();
    EXPECT_EQ(view.GetCoveredRects().size(), 2u);
}

} // namespace kvx::test::StyledLinesTest
