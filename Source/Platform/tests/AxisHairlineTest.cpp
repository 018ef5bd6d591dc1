#include "Platform/Canvas/AxisHairline.h"
#include "Platform/Canvas/QtCanvas.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>

#include <gtest/gtest.h>

#include <random>
#include <vector>
#include <string>

namespace zt::test::AxisHairlineTest {

using zt::gfx::AxisHairline;

/// A raster of uneven pixels, translucent and opaque, for the blends to meet.
QImage axisHairlineGround(int width, int height, unsigned seed)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int alpha = (x + y) % 3 == 0 ? 255 : int(random() % 256);
            image.setPixel(x, y, qPremultiply(qRgba(int(random() % 256), int(random() % 256),
                                                    int(random() % 256), alpha)));
        }
    return image;
}

/// The painter's own stroke of the line, as the canvas gives it to the painter.
void axisHairlineByPainter(QImage &image, const QTransform &device, const AxisHairline::Line &line)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(device);
    QPen pen(QBrush(line.color), line.width);
    pen.setCapStyle(line.startCap ? Qt::SquareCap : Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setMiterLimit(10.0);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(line.from);
    path.lineTo(line.to);
    painter.drawPath(path);
}

// Level and upright lines of a pixel or less (none: one device pixel), drawn into the raster,
// come out as the painter's smoothed strokes of them, pixel for pixel: at any place within
// the pixel, either way along, with flat and square caps, shorter than a pixel and far past
// the raster's edges, under unzoomed, zoomed, moved and mirrored devices, over uneven pixels.
TEST(AxisHairline, LinesComeOutAsThePaintersOnePixelStrokes)
{
    const struct
    {
        const char *name;
        QTransform device;
        double width; ///< world units
    } devices[] = {
        {"one pixel, none given", QTransform(), 0.0},
        {"an inch at 96 dots", QTransform::fromScale(96, 96), 1.0 / 96},
        {"zoomed out", QTransform(96 * 0.0697, 0, 0, 96 * 0.0697, -13.25, 7.5), 1.0 / 96},
        {"half a pixel, moved", QTransform::fromTranslate(0.37, -0.61), 0.5},
        {"hairline, zoomed and moved", QTransform(2.5, 0, 0, 2.5, -3.3, 1.7), 0.0},
        {"mirrored", QTransform(-96, 0, 0, 96, 200, 0), 1.0 / 96},
        {"a whole pixel, moved", QTransform(1, 0, 0, 1, 0.5, 0.25), 1.0},
    };
    std::mt19937 random(83);
    std::uniform_real_distribution<double> place(-20.0, 220.0), fine(0.0, 1.0);
    int drawn = 0;
    for (const auto &d : devices) {
        const QTransform back = d.device.inverted();
        for (int i = 0; i < 120; ++i) {
            QImage ours = axisHairlineGround(180, 120, unsigned(i));
            QImage painters = ours.copy();
            // Device places, mapped back to world units.
            const bool level = i % 2 == 0;
            double a = place(random), b = place(random);
            if (i % 7 == 0)
                b = a + fine(random) * 0.9; // shorter than a pixel
            double across = i % 11 == 0 ? place(random) * 0.6 : std::floor(fine(random) * 100) +
                                                                     (i % 5) * 0.25 + fine(random) * 0.01;
            if (i % 13 == 0)
                across = (i % 2 ? -0.6 : 120.4);
            const QPointF from = back.map(level ? QPointF(a, across) : QPointF(across, a));
            const QPointF to = back.map(level ? QPointF(b, across) : QPointF(across, b));
            AxisHairline::Line line;
            line.from = from;
            line.to = to;
            line.width = d.width;
            line.startCap = line.endCap = i % 3 == 0;
            line.color = QColor::fromRgb(int(random() % 256), int(random() % 256), int(random() % 256));
            if (!AxisHairline::draw(ours, d.device, line))
                continue; // mapped back and forth, the line may no longer lie on an axis
            ++drawn;
            axisHairlineByPainter(painters, d.device, line);
            int differ = 0;
            for (int y = 0; y < ours.height(); ++y)
                for (int x = 0; x < ours.width(); ++x)
                    differ += ours.pixel(x, y) != painters.pixel(x, y) ? 1 : 0;
            EXPECT_EQ(differ, 0) << d.name << ", line " << i << (level ? " level" : " upright")
                                 << " from " << a << " to " << b << " at " << across;
        }
    }
    EXPECT_GT(drawn, 600);
}

// What the one-pixel stroker does not draw is refused, drawing nothing: a wider pen, a
// translucent colour, a slanting line, a device scaled unevenly or turned, another format.
TEST(AxisHairline, WhatIsNotAOnePixelAxisLineIsRefused)
{
    AxisHairline::Line line;
    line.from = QPointF(10, 10);
    line.to = QPointF(60, 10);
    line.color = QColor(20, 30, 40);
    const QImage ground = axisHairlineGround(80, 40, 1);
    const struct
    {
        const char *name;
        AxisHairline::Line line;
        QTransform device;
        QImage::Format format;
    } cases[] = {
        {"wider than a pixel", [&] { auto l = line; l.width = 1.5; return l; }(), QTransform(),
         QImage::Format_ARGB32_Premultiplied},
        {"translucent", [&] { auto l = line; l.color.setAlpha(128); return l; }(), QTransform(),
         QImage::Format_ARGB32_Premultiplied},
        {"slanting", [&] { auto l = line; l.to = QPointF(60, 11); return l; }(), QTransform(),
         QImage::Format_ARGB32_Premultiplied},
        {"scaled unevenly", line, QTransform::fromScale(1, 2), QImage::Format_ARGB32_Premultiplied},
        {"turned", line, QTransform().rotate(30), QImage::Format_ARGB32_Premultiplied},
        {"another format", line, QTransform(), QImage::Format_RGB32},
    };
    for (const auto &c : cases) {
        QImage image = ground.convertToFormat(c.format);
        const QImage before = image.copy();
        EXPECT_FALSE(AxisHairline::draw(image, c.device, c.line)) << c.name;
        EXPECT_TRUE(image == before) << c.name;
    }
}

// Outlines of one-pixel pens through the canvas (rectangles, open and closed runs of level
// and upright segments, with and without caps, pens of no width and of a pixel, zoomed and
// moved) come out as the painter's strokes of the same paths.
TEST(AxisHairline, OutlinesThroughTheCanvasComeOutAsThePaintersStrokes)
{
    using namespace zt::gfx;
    struct OutlineCase
    {
        const char *name;
        std::vector<PointF> points; ///< inches; two points and `rectangle`: its corners
        bool rectangle = false;
        bool closed = false;
    };
    const OutlineCase cases[] = {
        {"a rectangle", {{0.213, 0.4071}, {1.6502, 1.1}}, true},
        {"a rectangle past the device", {{-2.0, 0.3001}, {9.0, 0.9}}, true},
        {"an open run", {{0.1, 0.1}, {1.3, 0.1}, {1.3, 0.9}, {0.4, 0.9}}},
        {"a closed run", {{0.1, 0.15}, {1.3, 0.15}, {1.3, 0.95}, {0.1, 0.95}}, false, true},
        {"a closed run with a slanting side", {{0.1, 0.15}, {1.3, 0.15}, {0.4, 0.95}}, false, true},
        {"an open run back to its start", {{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.2}, {0.5, 1.2}, {0.5, 0.5}}},
    };
    const struct
    {
        const char *name;
        Matrix world;
        double width;
    } pens[] = {
        {"no width", Matrix(), 0.0},
        {"a pixel", Matrix(), 1.0 / 96},
        {"a pixel zoomed out and moved", Matrix(0.37, 0, 0, 0.37, 0.1003, 0.05), 1.0 / 96},
        {"no width zoomed in", Matrix(2.5, 0, 0, 2.5, -0.3, -0.1), 0.0},
    };
    for (const auto &p : pens)
        for (const OutlineCase &c : cases)
            for (const LineCap cap : {LineCap::Flat, LineCap::Square}) {
                QImage viaCanvas = axisHairlineGround(260, 160, 5), viaPainter = viaCanvas.copy();
                Pen pen;
                pen.width = p.width;
                pen.color = Color::fromArgb(255, 0x30, 0x60, 0x90);
                pen.startCap = pen.endCap = cap;
                CanvasPath path;
                if (c.rectangle)
                    path.addRectangle(RectF::spanning(c.points[0], c.points[1]));
                else
                    path.addLines(c.points, c.closed);
                {
                    QtCanvas canvas(viaCanvas);
                    canvas.setPageUnit(PageUnit::Inch);
                    canvas.setWorldTransform(p.world);
                    canvas.setSmoothing(SmoothingMode::AntiAlias);
                    canvas.drawPath(pen, path);
                }
                {
                    QPainter painter(&viaPainter);
                    painter.setRenderHint(QPainter::Antialiasing);
                    const auto &e = p.world.elements();
                    painter.setTransform(QTransform(e[0], e[1], e[2], e[3], e[4], e[5]) *
                                         QTransform::fromScale(96, 96));
                    QPen qpen(QBrush(QColor(0x30, 0x60, 0x90)), p.width);
                    qpen.setCapStyle(cap == LineCap::Square ? Qt::SquareCap : Qt::FlatCap);
                    qpen.setJoinStyle(Qt::MiterJoin);
                    qpen.setMiterLimit(10.0);
                    painter.setPen(qpen);
                    QPainterPath outline;
                    if (c.rectangle) {
                        const RectF r = RectF::spanning(c.points[0], c.points[1]);
                        outline.addRect(QRectF(r.x, r.y, r.width, r.height));
                    } else {
                        outline.moveTo(c.points[0].x, c.points[0].y);
                        for (size_t i = 1; i < c.points.size(); ++i)
                            outline.lineTo(c.points[i].x, c.points[i].y);
                        if (c.closed)
                            outline.closeSubpath();
                    }
                    painter.drawPath(outline);
                }
                EXPECT_TRUE(viaCanvas == viaPainter)
                    << p.name << ", " << c.name << (cap == LineCap::Square ? ", square caps" : "");
                EXPECT_FALSE(viaCanvas == axisHairlineGround(260, 160, 5)) << c.name << ": nothing drawn";
            }
}

} // namespace zt::test::AxisHairlineTest
