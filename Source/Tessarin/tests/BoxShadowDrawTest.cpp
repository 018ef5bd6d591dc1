// The box shadows' drawing on the recording canvas: drop shadows by direction, the inner
// shadow's frame between fill and border, the shadow layer's choice of kinds and boxes, the
// offsets and the limits of perspective, and the raised rim split along its diagonal.

#include "BoxStyleDrawSupport.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Tessarin/BoxStyles/ZTBoxShadow.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace kvx::test::BoxShadowDrawTest {

using namespace zt::gfx;
using namespace BoxStyleDrawSupport;

TEST(BoxStyleDraw, DropShadowLogsFollowTheDirection)
{
    const struct
    {
        std::int32_t direction;
        const char *shadowRect;
    } cases[] = {
        {sdAsStored, "rect[1.05,1.05 1x0.5]"},
        {sdHorzNegated, "rect[0.95,1.05 1x0.5]"},
        {sdBothNegated, "rect[0.95,0.95 1x0.5]"},
        {sdVertNegated, "rect[1.05,0.95 1x0.5]"},
    };
    for (const auto &c : cases) {
        RecordingCanvas canvas;
        canvas.setPageUnit(PageUnit::Inch);
        CZTBoxStyle style(boxOf(brSingle), shadowOf(ssDrop, c.direction), nullptr);
        drawBothLayers(canvas, style, CDRect(1, 1, 2, 1.5));
        const QString expected =
            QStringLiteral("state unit=Inch scale=1 world=[1,0,0,1,0,0] smoothing=0 clip=none\n"
                           "save #1\n"
                           "fillPath solid(#ff404040) %1\n"
                           "restore #1\n"
                           "state unit=Inch scale=1 world=[1,0,0,1,0,0] smoothing=0 clip=none\n"
                           "fillPath solid(#ffffc000) rect[1.00694,1.00694 0.986111x0.486111]\n"
                           "state unit=Inch scale=1 world=[1,0,0,1,0,0] smoothing=2 clip=none\n"
                           "drawRectangle pen(#ff000080 w=0.0138889) "
                           "rect[1.00694,1.00694 0.986111x0.486111]")
                .arg(QLatin1String(c.shadowRect));
        EXPECT_EQ(canvas.text().toStdString(), expected.toStdString()) << c.direction;
    }
}

TEST(BoxStyleDraw, InnerShadowFramesTheBorderLineBetweenFillAndBorder)
{
    RecordingCanvas canvas;
    canvas.setPageUnit(PageUnit::Inch);
    CZTBoxStyle style(boxOf(brSingleDouble), shadowOf(ssRLine), nullptr);
    drawBothLayers(canvas, style, CDRect(1, 1, 2, 1.5));
    // Half the five-point border (0.0347 inch) moves the frame onto the border's middle; the
    // rectangle's sweep towards each offset is the band between its two diagonal corners.
    const char *expected = "state unit=Inch scale=1 world=[1,0,0,1,0,0] smoothing=0 clip=none\n"
                           "fillPath solid(#ffffc000) rect[1,1 1x0.5]\n"
                           "save #1\n"
                           "state unit=Inch scale=1 world=[1,0,0,1,0,0] smoothing=0 clip={exclude "
                           "rect[99.3333,99.3333 89.3333x41.3333]}\n"
                           "fillPath solid(#ff404040) "
                           "(1.03472,1.46528)-(1.96528,1.03472)-(2.05,1.11944)-(1.11944,1.55) z\n"
                           "fillPath solid(#ff404040) rect[1.11944,1.11944 0.930556x0.430556]\n"
                           "fillPath solid(#ffe0e0e0) "
                           "(1.03472,1.46528)-(1.96528,1.03472)-(1.88056,0.95)-(0.95,1.38056) z\n"
                           "fillPath solid(#ffe0e0e0) rect[0.95,0.95 0.930556x0.430556]\n"
                           "restore #1\n"
                           "state unit=Inch scale=1 world=[1,0,0,1,0,0] smoothing=0 clip=none\n"
                           "save #2\n"
                           "state unit=Inch scale=1 world=[1,0,0,1,0,0] smoothing=0 clip={exclude "
                           "rect[107.467,107.467 89.3333x41.3333]}\n"
                           "fillPath solid(#ff404040) rect[1.03472,1.03472 0.930556x0.430556]\n"
                           "restore #2\n"
                           "state unit=Inch scale=1 world=[1,0,0,1,0,0] smoothing=0 clip=none\n"
                           "save #3\n"
                           "state unit=Inch scale=1 world=[1,0,0,1,0,0] smoothing=0 clip={exclude "
                           "rect[91.2,91.2 89.3333x41.3333]}\n"
                           "fillPath solid(#ffe0e0e0) rect[1.03472,1.03472 0.930556x0.430556]\n"
                           "restore #3\n"
                           "state unit=Inch scale=1 world=[1,0,0,1,0,0] smoothing=2 clip=none\n"
                           "drawRectangle pen(#ff000080 w=0.0694444 compound=[0,0.4,0.8,1]) "
                           "rect[1.03472,1.03472 0.930556x0.430556]";
    EXPECT_EQ(canvas.text().toStdString(), expected);
}

TEST(BoxStyleDraw, ShadowLayerSkipsInnerKindsAndBoxesWithoutShape)
{
    const struct
    {
        std::int32_t kind;
        bool withShape;
        std::int32_t fillType;
        std::int32_t border;
        bool drawn;
    } cases[] = {
        {ssDrop, true, bkSimple, brNone, true},
        {ssDrop, false, bkSimple, brSingle, false},
        {ssRLine, true, bkSimple, brSingle, false},
        {ssSLine, true, bkSimple, brSingle, false},
        {ssDrop, true, bkTransparent, brNone, false}, // nothing to cast a shadow
        {ssDrop, true, bkTransparent, brSingle, true},
        {11, true, bkSimple, brSingle, false}, // beyond the kinds
    };
    for (const auto &c : cases) {
        RecordingCanvas canvas;
        canvas.setPageUnit(PageUnit::Inch);
        CZTBoxStyle style(boxOf(c.border, c.fillType), shadowOf(c.kind), nullptr);
        style.SetShapeAndShadow(c.withShape);
        CViewInfo view;
        view.SetRenderLayer(zrlShadows);
        style.Draw(canvas, &view, CDRect(1, 1, 2, 1.5), true);
        EXPECT_EQ(!drawsOf(canvas).isEmpty(), c.drawn) << c.kind << " " << c.fillType;
    }
    // A see-through box's shadow has the box cut out; a solid shadow fills under it.
    RecordingCanvas canvas;
    canvas.setPageUnit(PageUnit::Inch);
    CZTBoxStyle style(boxOf(brSingle, bkTransparent), shadowOf(ssDrop), nullptr);
    CViewInfo view;
    view.SetRenderLayer(zrlShadows);
    style.Draw(canvas, &view, CDRect(1, 1, 2, 1.5), true);
    EXPECT_TRUE(canvas.text().contains(QLatin1String("clip={exclude")));
    canvas.clearLog();
    style.SetSolidShadow(true);
    style.Draw(canvas, &view, CDRect(1, 1, 2, 1.5), true);
    EXPECT_FALSE(canvas.text().contains(QLatin1String("exclude")));
}

TEST(BoxStyleDraw, ShadowOffsetsAndPerspectiveLimits)
{
    RecordingCanvas canvas;
    canvas.setPageUnit(PageUnit::Inch);
    CBoxStyle box = boxOf(brNone);
    // A non-zero offset under a point is drawn as one point.
    CZTBoxShadow tiny(canvas, nullptr, box, shadowOf(ssDrop, sdAsStored, 0.001),
                      CDRect(1, 1, 2, 1.5), false, false);
    EXPECT_DOUBLE_EQ(tiny.GetOffset().cx, 1 / 72.0);
    // On pixels the offset is in pixels.
    RecordingCanvas pixels;
    CZTBoxShadow onPixels(pixels, nullptr, box, shadowOf(ssDrop, sdBothNegated, 0.5),
                          CDRect(10, 10, 100, 60), false, false);
    EXPECT_DOUBLE_EQ(onPixels.GetOffset().cx, -48);
    EXPECT_DOUBLE_EQ(onPixels.GetOffset().cy, -48);
    // A narrowing shadow wider than half the box is cut to half the box.
    CZTBoxShadow wide(canvas, nullptr, box, shadowOf(ssDiff, sdHorzNegated, 0.8),
                      CDRect(1, 1, 2, 1.5), false, false);
    wide.Draw(canvas, nullptr);
    EXPECT_DOUBLE_EQ(wide.GetOffset().cx, 0.5);
    EXPECT_DOUBLE_EQ(wide.GetShadowRect().left, 1.5);
    EXPECT_DOUBLE_EQ(wide.GetShadowRect().right, 1.5);
    EXPECT_DOUBLE_EQ(wide.GetShadowRect().top, 1.8);
    // Raised and sunken swap their colours.
    const CZTBoxShadow raised(canvas, nullptr, box, shadowOf(ssRaised), CDRect(1, 1, 2, 1.5), false,
                              false);
    const CZTBoxShadow sunken(canvas, nullptr, box, shadowOf(ssSunken), CDRect(1, 1, 2, 1.5), false,
                              false);
    EXPECT_EQ(raised.GetFirstColor(), Color::fromColorRef(kShadow));
    EXPECT_EQ(sunken.GetFirstColor(), Color::fromColorRef(kLight));
    EXPECT_EQ(sunken.GetSecondColor(), Color::fromColorRef(kShadow));
}

TEST(BoxStyleDraw, RaisedRimSplitsAlongTheDiagonalOfTheOffset)
{
    const struct
    {
        std::int32_t direction;
        const char *first; // the triangle in the shadow colour
    } cases[] = {
        {sdAsStored, "(0.9,1.6)-(2.1,0.9)-(2.1,1.6) z"},
        {sdBothNegated, "(0.9,1.6)-(2.1,0.9)-(0.9,0.9) z"},
        {sdVertNegated, "(0.9,0.9)-(2.1,1.6)-(2.1,0.9) z"},
        {sdHorzNegated, "(0.9,0.9)-(2.1,1.6)-(0.9,1.6) z"},
    };
    for (const auto &c : cases) {
        RecordingCanvas canvas;
        canvas.setPageUnit(PageUnit::Inch);
        CZTBoxShadow shadow(canvas, nullptr, boxOf(brNone), shadowOf(ssRaised, c.direction, 0.1),
                            CDRect(1, 1, 2, 1.5), false, false);
        shadow.Draw(canvas, nullptr);
        const QStringList draws = drawsOf(canvas);
        ASSERT_EQ(draws.size(), 2);
        EXPECT_TRUE(draws[0].startsWith(QLatin1String("fillPolygon solid(#ff404040)")));
        EXPECT_TRUE(draws[0].endsWith(QLatin1String(c.first))) << draws[0].toStdString();
        EXPECT_TRUE(draws[1].startsWith(QLatin1String("fillPolygon solid(#ffe0e0e0)")));
        // Each half is clipped to the grown outline.
        EXPECT_TRUE(canvas.text().contains(QLatin1String("intersect rect[86.4,86.4 115.2x67.2]")))
            << canvas.text().toStdString();
    }
}

} // namespace kvx::test::BoxShadowDrawTest
