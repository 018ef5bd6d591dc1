#include "Platform/Canvas/AxisDashRaster.h"
#include "Platform/Canvas/QtCanvas.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace zt::test::AxisDashRasterTest {

using namespace zt::gfx;

/// The largest difference of one colour channel between two premultiplied rasters of one
/// size, and where.
struct Difference
{
    int largest = 0;
    int x = -1, y = -1;
};

Difference largestDifference(const QImage &a, const QImage &b)
{
    Difference out;
    const QImage &ca = a, &cb = b;
    for (int y = 0; y < ca.height(); ++y) {
        const auto *ra = reinterpret_cast<const QRgb *>(ca.constScanLine(y));
        const auto *rb = reinterpret_cast<const QRgb *>(cb.constScanLine(y));
        for (int x = 0; x < ca.width(); ++x) {
            const int d = std::max({std::abs(qRed(ra[x]) - qRed(rb[x])),
                                    std::abs(qGreen(ra[x]) - qGreen(rb[x])),
                                    std::abs(qBlue(ra[x]) - qBlue(rb[x])),
                                    std::abs(qAlpha(ra[x]) - qAlpha(rb[x]))});
            if (d > out.largest)
                out = {d, x, y};
        }
    }
    return out;
}

int inkedPixels(const QImage &image, QRgb background)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        count += int(std::count_if(row, row + image.width(), [&](QRgb p) { return p != background; }));
    }
    return count;
}

const QList<qreal> kPatterns[] = {
    {},                       // solid
    {3, 1},                   // dash
    {1, 1},                   // dot
    {3, 1, 1, 1},             // dash dot
    {3, 1, 1, 1, 1, 1},       // dash dot dot
    {0.5, 0.25, 2.25, 0.125}, // a custom pattern with gaps inside a pixel
};

struct RasterCase
{
    const char *name;
    QTransform device;
};

// The raster puts every dash where the painter's dash stroker puts it, for each direction and
// order of the ends, every dash kind, widths from a hairline up, fractional positions, pattern
// offsets, lines shorter than one dash, and devices at two resolutions and page scales.
TEST(AxisDashRaster, DrawsWhatThePainterStrokes)
{
    const RasterCase devices[] = {
        {"pixels", QTransform()},
        {"inches at 96 dpi", QTransform::fromScale(96, 96)},
        {"inches at 96 dpi, page scale 0.5", QTransform::fromScale(48, 48).translate(0.013, 0.007)},
        {"millimetres at 300 dpi", QTransform::fromScale(300 / 25.4, 300 / 25.4)},
        {"points at 300 dpi, page scale 2, turned over", QTransform(-300.0 / 72 * 2, 0, 0, 300.0 / 72 * 2, 0, 0)},
    };
    const double deviceWidths[] = {0.4, 1.0, 1.05, 1.5, 2.0, 2.7, 7.3};
    const double offsets[] = {0, 1.7, -2.25};
    const double lengthsInWidths[] = {0.4, 2.6, 13.3};
    const QRgb background = qRgb(255, 255, 255);
    AxisDashRaster raster;
    int compared = 0, refused = 0;
    for (const RasterCase &device : devices) {
        const double scale = std::fabs(device.device.m22());
        // A spot of the raster in world units, and world units per device pixel.
        const QTransform inverse = device.device.inverted();
        for (const QList<qreal> &pattern : kPatterns)
            for (const double deviceWidth : deviceWidths)
                for (const double offset : offsets)
                    for (const double lengthInWidths : lengthsInWidths)
                        for (const bool squareCaps : {false, true})
                            for (int turn = 0; turn < 4; ++turn) {
                                const double width = deviceWidth / scale;
                                const double length = lengthInWidths * width;
                                const QPointF centre = inverse.map(QPointF(60.37, 60.71));
                                const bool vertical = turn % 2, reversed = turn / 2;
                                QPointF a = centre, b = centre;
                                (vertical ? b.ry() : b.rx()) += length;
                                if (reversed)
                                    std::swap(a, b);
                                AxisDashRaster::Line line;
                                line.from = a;
                                line.to = b;
                                line.width = width;
                                line.pattern = pattern;
                                line.offset = offset;
                                line.squareCaps = squareCaps;
                                line.color = QColor(0x20, 0x30, 0x40);

                                QImage fast(128, 128, QImage::Format_ARGB32_Premultiplied);
                                fast.fill(background);
                                const bool taken = raster.draw(fast, device.device, line);
                                // Pens no wider than a pixel go to the painter's own stroker.
                                EXPECT_EQ(taken, deviceWidth > 1.0) << device.name << " width " << deviceWidth;
                                if (!taken) {
                                    EXPECT_EQ(inkedPixels(fast, background), 0);
                                    ++refused;
                                    continue;
                                }
                                QImage stroked(128, 128, QImage::Format_ARGB32_Premultiplied);
                                stroked.fill(background);
                                {
                                    QPainter painter(&stroked);
                                    painter.setRenderHint(QPainter::Antialiasing);
                                    painter.setTransform(device.device);
                                    QPen pen(line.color, width);
                                    pen.setCapStyle(squareCaps ? Qt::SquareCap : Qt::FlatCap);
                                    if (!pattern.isEmpty()) {
                                        pen.setDashPattern(pattern);
                                        pen.setDashOffset(offset);
                                    }
                                    QPainterPath path;
                                    path.moveTo(a);
                                    path.lineTo(b);
                                    painter.strokePath(path, pen);
                                }
                                const Difference d = largestDifference(fast, stroked);
                                ASSERT_LE(d.largest, 1)
                                    << device.name << ", pattern of " << pattern.size()
                                    << ", width " << deviceWidth << " px, offset " << offset
                                    << ", length " << lengthInWidths << " widths, "
                                    << (squareCaps ? "square" : "flat") << " caps, "
                                    << (vertical ? "down" : "across") << (reversed ? " reversed" : "")
                                    << ": " << d.largest << " at " << d.x << ", " << d.y;
                                EXPECT_GT(inkedPixels(stroked, background), 0);
                                ++compared;
                            }
    }
    EXPECT_GT(compared, 3000);
    EXPECT_GT(refused, 500);
}

// A turned device, a slanted, endless or pointlike line, or a raster of another format or
// none stays with the stroker.
TEST(AxisDashRaster, RefusesWhatItDoesNotTake)
{
    AxisDashRaster raster;
    AxisDashRaster::Line line;
    line.from = {10, 10};
    line.to = {50, 10};
    line.width = 2;
    line.pattern = {3, 1};
    line.color = Qt::black;
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QTransform turned;
    turned.rotate(30);
    EXPECT_FALSE(raster.draw(image, turned, line));
    EXPECT_FALSE(raster.draw(image, QTransform(1, 0.2, 0, 1, 0, 0), line));
    AxisDashRaster::Line slanted = line;
    slanted.to = {50, 11};
    EXPECT_FALSE(raster.draw(image, QTransform(), slanted));
    AxisDashRaster::Line point = line;
    point.to = point.from;
    EXPECT_FALSE(raster.draw(image, QTransform(), point));
    AxisDashRaster::Line endless = line;
    endless.from.ry() = endless.to.ry() = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(raster.draw(image, QTransform(), endless));
    QImage empty;
    EXPECT_FALSE(raster.draw(empty, QTransform(), line));
    QImage indexed(64, 64, QImage::Format_RGB888);
    indexed.fill(Qt::white);
    EXPECT_FALSE(raster.draw(indexed, QTransform(), line));
    EXPECT_EQ(inkedPixels(image, qRgb(255, 255, 255)), 0);
    EXPECT_TRUE(raster.draw(image, QTransform(), line));
    EXPECT_GT(inkedPixels(image, qRgb(255, 255, 255)), 40);
}

struct CanvasCase
{
    const char *name;
    PageUnit unit;
    double scale;
    int dotsPerMeter;
};

// Through the canvas: lines put straight into a premultiplied image look as the same lines
// stroked by the painter into an image of a format the raster does not take.
TEST(AxisDashRaster, CanvasLinesLookAsStrokedOnes)
{
    const CanvasCase cases[] = {
        {"inches at 96 dpi", PageUnit::Inch, 1.0, 3780},
        {"inches at 96 dpi, page scale 0.5", PageUnit::Inch, 0.5, 3780},
        {"points at 300 dpi", PageUnit::Point, 1.0, 11811},
        {"pixels, page scale 1.5", PageUnit::Pixel, 1.5, 3780},
    };
    const DashStyle dashes[] = {DashStyle::Solid, DashStyle::Dash, DashStyle::Dot,
                                DashStyle::DashDot, DashStyle::DashDotDot, DashStyle::Custom};
    const LineCap caps[] = {LineCap::Flat, LineCap::Square, LineCap::Round};
    auto drawTable = [&](QtCanvas &canvas, const CanvasCase &c) {
        canvas.setPageUnit(c.unit);
        canvas.setPageScale(c.scale);
        canvas.setSmoothing(SmoothingMode::AntiAlias);
        canvas.setWorldTransform(Matrix::translation(0.013, 0.029));
        const double pixel = 1.0 / (canvas.deviceTransform().elements()[3]);
        int row = 0;
        for (const DashStyle dash : dashes)
            for (const LineCap cap : caps)
                for (const double widthInPixels : {0.0, 0.7, 1.3, 2.0, 3.6}) {
                    Pen pen;
                    pen.color = Color::fromArgb(row % 5 ? 255 : 128, 0x40, 0x30, 0x20);
                    pen.width = widthInPixels * pixel;
                    pen.dash = dash;
                    pen.pattern = {3, 1, 3, 1, 1, 1};
                    pen.startCap = pen.endCap = cap;
                    if (row % 7 == 3) {
                        pen.endDecoration.kind = CustomCap::Kind::Arrow;
                        pen.endDecoration.height = 3;
                        pen.endDecoration.width = 2;
                    }
                    // Each line apart from the others, across on the left, down on the right.
                    const double y = (4.3 + 8.1 * row) * pixel, x = 3.7 * pixel;
                    canvas.drawLine(pen, {x, y}, {x + 57.3 * pixel, y});
                    const double vx = (80.2 + 8.1 * row) * pixel;
                    canvas.drawLine(pen, {vx, (77.6 + 0.3 * row) * pixel}, {vx, 20.3 * pixel});
                    ++row;
                }
    };
    for (const CanvasCase &c : cases) {
        // Unpremultiplied ARGB32 is a format the raster leaves to the painter's own stroker;
        // on an opaque background it holds the same pixels as the premultiplied form.
        QImage fast(820, 760, QImage::Format_ARGB32_Premultiplied);
        QImage general(820, 760, QImage::Format_ARGB32);
        for (QImage *image : {&fast, &general}) {
            image->setDotsPerMeterX(c.dotsPerMeter);
            image->setDotsPerMeterY(c.dotsPerMeter);
            image->fill(Qt::white);
            QtCanvas canvas(*image);
            drawTable(canvas, c);
        }
        const QImage stroked = general.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const Difference d = largestDifference(fast, stroked);
        EXPECT_LE(d.largest, 1) << c.name << ": " << d.largest << " at " << d.x << ", " << d.y;
        EXPECT_GT(inkedPixels(fast, qRgb(255, 255, 255)), 5000) << c.name;
    }
}

} // namespace zt::test::AxisDashRasterTest
