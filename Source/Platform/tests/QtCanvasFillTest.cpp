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

} // namespace zt::test::QtCanvasFillTest
