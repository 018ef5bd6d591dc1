#include "Platform/Canvas/QtCanvas.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <gtest/gtest.h>

namespace zt::test::QtCanvasFillTest {

using namespace zt::gfx;

struct FillCase
{
    const char *name;
    RectF rect;        ///< inches
    Matrix world;
    Color color;
};

// Rectangles filled through the canvas, smoothed, come out as the painter's smoothed fill of
// the same outline: over the whole device (a page's background), on pixel edges, partly on
// pixel edges, off them, moved and scaled, opaque and translucent.
TEST(QtCanvasFill, RectanglesComeOutAsThePaintersSmoothedFill)
{
    const Color opaque = Color::fromArgb(255, 0xC0, 0xF0, 0xC0);
    const Color faint = Color::fromArgb(40, 0x20, 0x40, 0x80);
    const FillCase cases[] = {
        {"beyond the device", {-3, -2, 40, 30}, Matrix(), opaque},
        {"beyond the device, translucent", {-3, -2, 40, 30}, Matrix(), faint},
        {"on pixel edges", {0.25, 0.5, 1.0, 0.75}, Matrix(), opaque},
        {"on pixel edges, translucent", {0.25, 0.5, 1.0, 0.75}, Matrix(), faint},
        {"left and top beyond, the rest off the pixels", {-1, -1, 1.013, 1.3071}, Matrix(), opaque},
        {"off the pixels", {0.201, 0.2, 1.4, 0.7}, Matrix(), opaque},
        {"moved by a tile", {39.5, 20.25, 1.0, 1.0}, Matrix::translation(-39, -20), faint},
        {"zoomed", {0.1, 0.1, 1.0, 0.5}, Matrix(2.5, 0, 0, 2.5, 0, 0), opaque},
    };
    for (const FillCase &c : cases) {
        QImage viaCanvas(300, 200, QImage::Format_ARGB32_Premultiplied), viaPainter = viaCanvas;
        viaCanvas.fill(Qt::white);
        viaPainter.fill(Qt::white);
        {
            QtCanvas canvas(viaCanvas);
            canvas.setPageUnit(PageUnit::Inch);
            canvas.setWorldTransform(c.world);
            canvas.setSmoothing(SmoothingMode::AntiAlias);
            canvas.fillRectangle(Brush::solid(c.color), c.rect);
        }
        {
            QPainter painter(&viaPainter);
            painter.setRenderHint(QPainter::Antialiasing);
            const auto &e = c.world.elements();
            painter.setTransform(QTransform(e[0], e[1], e[2], e[3], e[4], e[5]) *
                                 QTransform::fromScale(96, 96));
            QPainterPath outline;
            outline.addRect(QRectF(c.rect.x, c.rect.y, c.rect.width, c.rect.height));
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(c.color.red(), c.color.green(), c.color.blue(), c.color.alpha()));
            painter.drawPath(outline);
        }
        EXPECT_TRUE(viaCanvas == viaPainter) << c.name;
    }
}

// A page's background over a tile that holds it already in some rows and not in others (a
// mark in a row, a row of another colour, a translucent pixel) comes out as the painter's
// fill: every pixel of the tile the colour, those beyond the fill untouched.
TEST(QtCanvasFill, AnOpaqueFillOverPixelsHoldingItInSomeRowsComesOutAsThePaintersFill)
{
    const QColor page(0xFF, 0xFF, 0xFF);
    QImage viaCanvas(300, 200, QImage::Format_ARGB32_Premultiplied);
    viaCanvas.fill(page);
    viaCanvas.setPixel(17, 3, qRgb(0, 0, 0));
    for (int x = 0; x < 300; ++x)
        viaCanvas.setPixel(x, 120, qRgb(0x20, 0x40, 0x80));
    viaCanvas.setPixel(299, 199, qPremultiply(qRgba(0x80, 0, 0, 0x40)));
    QImage viaPainter = viaCanvas;
    const RectF rect{-1, 0.5, 40, 40}; // inches: beyond the device but for the top half inch
    {
        QtCanvas canvas(viaCanvas);
        canvas.setPageUnit(PageUnit::Inch);
        canvas.setSmoothing(SmoothingMode::AntiAlias);
        canvas.fillRectangle(Brush::solid(Color::fromArgb(255, 0xFF, 0xFF, 0xFF)), rect);
    }
    {
        QPainter painter(&viaPainter);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(QTransform::fromScale(96, 96));
        QPainterPath outline;
        outline.addRect(QRectF(rect.x, rect.y, rect.width, rect.height));
        painter.setPen(Qt::NoPen);
        painter.setBrush(page);
        painter.drawPath(outline);
    }
    EXPECT_TRUE(viaCanvas == viaPainter);
    EXPECT_EQ(viaCanvas.pixel(17, 3), qRgb(0, 0, 0)) << "a pixel beyond the fill changed";
    EXPECT_EQ(viaCanvas.pixel(5, 120), page.rgba());
    EXPECT_EQ(viaCanvas.pixel(299, 199), page.rgba());
}

} // namespace zt::test::QtCanvasFillTest
