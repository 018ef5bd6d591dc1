#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Platform/Canvas/RecordingCanvas.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace zt::test::GdiDcTest {

using namespace zt::gfx;
using zt::platform::Point;
using zt::platform::Rect;

TEST(GdiDc, MapModesTurnLogicalUnitsIntoDevicePixels)
{
    RecordingCanvas canvas(96, 96);
    GdiDc dc(canvas);
    const struct
    {
        int mode;
        Point logical;
        Point device;
    } rows[] = {
        {GdiDc::MmText, {10, 20}, {10, 20}},
        {GdiDc::MmLoEnglish, {100, -50}, {96, 48}},   // 0.01 inch, y up
        {GdiDc::MmHiEnglish, {1000, -1000}, {96, 96}},
        {GdiDc::MmTwips, {1440, 720}, {96, -48}},
        {GdiDc::MmLoMetric, {254, -254}, {96, 96}},  // 0.1 mm
        {GdiDc::MmHiMetric, {2540, 0}, {96, 0}},
    };
    for (const auto &row : rows) {
        dc.setMapMode(row.mode);
        Point p = row.logical;
        dc.lpToDp(&p, 1);
        EXPECT_EQ(p, row.device) << row.mode;
        dc.dpToLp(&p, 1);
        EXPECT_EQ(p, row.logical) << row.mode;
    }
    EXPECT_EQ(dc.setMapMode(99), 0);
    EXPECT_EQ(dc.mapMode(), GdiDc::MmHiMetric);
}

TEST(GdiDc, AnisotropicAndIsotropicExtentsAndOrigins)
{
    RecordingCanvas canvas;
    GdiDc dc(canvas);
    EXPECT_FALSE(dc.setWindowExt({10, 10})) << "MM_TEXT takes no extents";
    dc.setMapMode(GdiDc::MmAnisotropic);
    EXPECT_FALSE(dc.setWindowExt({0, 10}));
    ASSERT_TRUE(dc.setWindowExt({100, 100}));
    ASSERT_TRUE(dc.setViewportExt({200, 50}));
    dc.setWindowOrg({10, 10});
    dc.setViewportOrg({5, 5});
    Point p{60, 30};
    dc.lpToDp(&p, 1);
    EXPECT_EQ(p, (Point{5 + 100, 5 + 10}));
    dc.setMapMode(GdiDc::MmIsotropic);
    p = {60, 30};
    dc.lpToDp(&p, 1);
    EXPECT_EQ(p, (Point{5 + 25, 5 + 10})) << "the smaller scale on both axes";
}

TEST(GdiDc, GeometricUserStylePenAndSavedStatesDrawThroughTheCanvas)
{
    RecordingCanvas canvas(96, 96);
    canvas.setPageUnit(PageUnit::Inch);
    GdiDc dc(canvas);
    GdiDc::GdiPen pen;
    pen.style = GdiDc::PsGeometric | GdiDc::PsEndCapFlat | GdiDc::PsUserStyle;
    pen.width = 2;
    pen.color = 0x0000FF; // red
    pen.userStyle = {6, 2, 6, 2, 2, 2};
    dc.selectPen(pen);
    const int level = dc.saveDc();
    dc.excludeClipRect({0, 0, 10, 10});
    dc.moveTo({0, 0});
    dc.lineTo({20, 0});
    EXPECT_TRUE(dc.restoreDc(level));
    EXPECT_FALSE(dc.restoreDc(level)) << "that level is gone";
    dc.selectBrush({false, 0x00FF00});
    dc.selectPen({GdiDc::PsNull, 0, 0, {}});
    dc.polygon({{0, 0}, {4, 0}, {2, 3}});
    const QStringList expected = {
        "state unit=Inch scale=1 world=[1,0,0,1,0,0] smoothing=0 clip=none",
        "note gdi MoveTo (0,0)",
        "note gdi LineTo (20,0)",
        "save #1",
        "state unit=Pixel scale=1 world=[1,0,0,1,0,0] smoothing=0 clip={exclude rect[0,0 10x10]}",
        "drawLine pen(#ffff0000 w=2 dash=5 pattern=[3,1,3,1,1,1] join=2) (0,0)-(20,0)",
        "restore #1",
        "state unit=Inch scale=1 world=[1,0,0,1,0,0] smoothing=0 clip=none",
        "note gdi Polygon (0,0)-(4,0)-(2,3)",
        "save #2",
        "state unit=Pixel scale=1 world=[1,0,0,1,0,0] smoothing=0 clip=none",
        "fillPolygon solid(#ff00ff00) (0,0)-(4,0)-(2,3) z",
        "restore #2",
    };
    EXPECT_EQ(canvas.log(), expected) << canvas.text().toStdString();
    EXPECT_EQ(canvas.pageUnit(), PageUnit::Inch) << "the canvas state is back";
}

TEST(GdiDc, DrawsPixelsOnAQtCanvasOutsideItsExcludedClip)
{
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QtCanvas canvas(image);
        GdiDc dc(canvas);
        dc.selectPen({GdiDc::PsGeometric | GdiDc::PsEndCapFlat, 4, 0x000000, {}});
        dc.excludeClipRect({10, 0, 20, 20});
        dc.moveTo({0, 10});
        dc.lineTo({40, 10});
        dc.resetClip();
        dc.extTextOut({0, 0}, QStringLiteral("x"), QStringLiteral("Arial"), 8, 0x0000FF);
    }
    EXPECT_EQ(image.pixelColor(5, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(15, 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(30, 10), QColor(Qt::black));
}

TEST(GdiDc, AnEscapementTurnsTheTextAboutItsCorner)
{
    struct Row
    {
        int escapement;
        PointF along; ///< where (1, 0) of the text goes on the device
    } const rows[] = {{0, {1, 0}}, {900, {0, -1}}, {2700, {0, 1}}, {1800, {-1, 0}}, {-900, {0, 1}}};
    for (const Row &row : rows) {
        const PointF corner{30, 40};
        const Matrix turn = GdiDc::escapementTurn(row.escapement, corner);
        const PointF still = turn.map(corner);
        EXPECT_DOUBLE_EQ(still.x, corner.x) << row.escapement;
        EXPECT_DOUBLE_EQ(still.y, corner.y) << row.escapement;
        const PointF moved = turn.map({corner.x + 1, corner.y});
        EXPECT_DOUBLE_EQ(moved.x - corner.x, row.along.x) << row.escapement;
        EXPECT_DOUBLE_EQ(moved.y - corner.y, row.along.y) << row.escapement;
    }
    // Drawn upward on a raster: the text's ink stands above its corner, not to its right.
    QImage image(60, 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QtCanvas canvas(image);
        GdiDc dc(canvas);
        dc.extTextOut({10, 55}, QStringLiteral("WWW"), QStringLiteral("Arial"), 12, 0, 900);
    }
    int above = 0;
    int right = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            if (image.pixelColor(x, y).lightness() > 128)
                continue;
            (x < 24 && y < 55 ? above : right) += 1;
        }
    }
    EXPECT_GT(above, 20);
    EXPECT_EQ(right, 0);
}

} // namespace zt::test::GdiDcTest
