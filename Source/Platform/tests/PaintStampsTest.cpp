#include "Platform/Canvas/PaintStamps.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>
#include <QtGui/QTransform>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

namespace zt::test::PaintStampsTest {

using namespace zt::gfx;

/// The largest difference of one channel between two rasters of one size, and how many
/// pixels differ at all.
struct Difference
{
    int largest = 0;
    long pixels = 0;
};

Difference differenceOf(const QImage &a, const QImage &b)
{
    Difference out;
    for (int y = 0; y < a.height(); ++y) {
        const auto *ra = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (ra[x] == rb[x])
                continue;
            ++out.pixels;
            out.largest = std::max({out.largest, std::abs(qRed(ra[x]) - qRed(rb[x])),
                                    std::abs(qGreen(ra[x]) - qGreen(rb[x])),
                                    std::abs(qBlue(ra[x]) - qBlue(rb[x])),
                                    std::abs(qAlpha(ra[x]) - qAlpha(rb[x]))});
        }
    }
    return out;
}

struct StampCase
{
    const char *name;
    bool ellipse;    ///< drawEllipse, else drawPath of the shape
    bool many;       ///< the shape: a 40-sided figure, else an ellipse's curves
    QPen pen;        ///< NoPen: a fill with `brush`
    QBrush brush;
    bool antialias;
};

QPen penOf(QColor color, double width, const QList<qreal> &dashes, Qt::PenJoinStyle join)
{
    QPen pen(color, width);
    pen.setJoinStyle(join);
    pen.setCapStyle(Qt::FlatCap);
    if (!dashes.isEmpty())
        pen.setDashPattern(dashes);
    return pen;
}

QPainterPath shapeAt(const QRectF &box, bool many)
{
    QPainterPath path;
    if (!many) {
        path.addEllipse(box);
        return path;
    }
    // A rounded outline of many sides, as the chart's shapes make them.
    const QPointF c = box.center();
    for (int i = 0; i < 40; ++i) {
        const double a = 2 * M_PI * i / 40;
        const QPointF p(c.x() + box.width() / 2 * std::cos(a), c.y() + box.height() / 2 * std::sin(a));
        i ? path.lineTo(p) : path.moveTo(p);
    }
    path.closeSubpath();
    return path;
}

// Equal drawings at places one pixel grid apart (the same position within the pixel) come
// out of their stamps as the painter draws them, on the inch scale of the chart's pages.
TEST(PaintStamps, StampsPutDownWhatThePainterDraws)
{
    const QColor blue(0x00, 0x20, 0x80), faint = QColor::fromRgb(0x40, 0x60, 0x80, 32);
    const StampCase cases[] = {
        {"solid ring", true, false, penOf(blue, 2.0 / 72, {}, Qt::MiterJoin), Qt::NoBrush, true},
        {"dashed ring", true, false, penOf(blue, 3.0 / 72, {3, 1}, Qt::MiterJoin), Qt::NoBrush, true},
        {"dotted curves", false, false, penOf(blue, 1.5 / 72, {1, 1}, Qt::RoundJoin), Qt::NoBrush, true},
        {"faint outline", false, true, penOf(faint, 4.0 / 72, {}, Qt::BevelJoin), Qt::NoBrush, true},
        {"filled curves", false, false, QPen(Qt::NoPen), QBrush(QColor(0xFF, 0xF0, 0xC0)), true},
        {"faint fill", false, true, QPen(Qt::NoPen), QBrush(faint), true},
        {"unsmoothed fill", false, false, QPen(Qt::NoPen), QBrush(QColor(0x90, 0x90, 0x90)), false},
    };
    for (const StampCase &c : cases) {
        PaintStamps &stamps = PaintStamps::forThread();
        stamps.clear();
        QImage stamped(400, 300, QImage::Format_ARGB32_Premultiplied), drawn = stamped;
        stamped.fill(Qt::white);
        drawn.fill(Qt::white);
        auto paint = [&](QImage &image, bool useStamps) {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, c.antialias);
            painter.setTransform(QTransform::fromScale(96, 96));
            painter.setPen(c.pen);
            painter.setBrush(c.brush);
            int fromStamps = 0;
            for (int i = 0; i < 6; ++i) {
                // 1.3 by 0.65 inches on a pitch of one and a half inches and one inch.
                const QRectF box(0.2 + (i % 2) * 1.5, 0.2 + (i / 2) * 1.0, 1.3, 0.65);
                const QPainterPath path = shapeAt(box, c.many);
                const bool taken = useStamps && (c.ellipse ? stamps.drawEllipse(painter, box)
                                                           : stamps.drawPath(painter, path));
                fromStamps += taken ? 1 : 0;
                if (!taken)
                    c.ellipse ? painter.drawEllipse(box) : painter.drawPath(path);
            }
            return fromStamps;
        };
        // The first drawing is only noted; the second makes the stamp, every later one uses it.
        EXPECT_EQ(paint(stamped, true), 5) << c.name;
        EXPECT_EQ(stamps.stampCount(), 1) << c.name;
        paint(drawn, false);
        // Dashes along curves are placed by sums of lengths that round apart at other places
        // of the page: a dash's end may shift by a tiny fraction of a pixel there.
        const Difference d = differenceOf(stamped, drawn);
        const bool dashed = c.pen.style() == Qt::CustomDashLine;
        EXPECT_LE(d.largest, dashed ? 4 : 0) << c.name << ": " << d.pixels << " pixels differ";
        EXPECT_LE(d.pixels, dashed ? 24 : 0) << c.name;
    }
}

// Through a clip that takes whole pixels (an upright rectangle on pixel edges) a stamp
// blended puts down what the drawing under the clip does: the clip cuts through some of the
// drawings and leaves others out; paths, ellipses, rectangles and lines, smoothed and not.
TEST(PaintStamps, StampsBlendedThroughAWholePixelClipPutDownTheClippedDrawing)
{
    struct Call
    {
        const char *name;
        QPen pen;
        QBrush brush;
        std::function<bool(PaintStamps &, QPainter &, const QRectF &)> stamp;
        std::function<void(QPainter &, const QRectF &)> draw;
    };
    const QColor blue(0x00, 0x20, 0x80);
    const Call calls[] = {
        {"filled curves", QPen(Qt::NoPen), QBrush(QColor(0x90, 0x90, 0x90)),
         [](PaintStamps &s, QPainter &p, const QRectF &b) { return s.drawPath(p, shapeAt(b, false), true); },
         [](QPainter &p, const QRectF &b) { p.drawPath(shapeAt(b, false)); }},
        {"dashed ring", penOf(blue, 3.0 / 72, {3, 1}, Qt::MiterJoin), Qt::NoBrush,
         [](PaintStamps &s, QPainter &p, const QRectF &b) { return s.drawEllipse(p, b, true); },
         [](QPainter &p, const QRectF &b) { p.drawEllipse(b); }},
        {"band of a frame", penOf(blue, 2.0 / 72, {}, Qt::MiterJoin), Qt::NoBrush,
         [](PaintStamps &s, QPainter &p, const QRectF &b) { return s.drawRect(p, b, true); },
         [](QPainter &p, const QRectF &b) { p.drawRect(b); }},
        {"dashed side", penOf(blue, 1.5 / 72, {3, 1}, Qt::MiterJoin), Qt::NoBrush,
         [](PaintStamps &s, QPainter &p, const QRectF &b) {
             return s.drawLine(p, QLineF(b.bottomLeft(), b.bottomRight()), true);
         },
         [](QPainter &p, const QRectF &b) { p.drawLine(QLineF(b.bottomLeft(), b.bottomRight())); }},
    };
    for (const Call &c : calls)
        for (const bool antialias : {true, false}) {
            PaintStamps &stamps = PaintStamps::forThread();
            stamps.clear();
            QImage stamped(400, 300, QImage::Format_ARGB32_Premultiplied), drawn = stamped;
            stamped.fill(Qt::white);
            drawn.fill(Qt::white);
            auto paint = [&](QImage &image, bool useStamps) {
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing, antialias);
                painter.setClipRect(QRect(37, 41, 230, 150));
                painter.setTransform(QTransform::fromScale(96, 96));
                painter.setPen(c.pen);
                painter.setBrush(c.brush);
                int fromStamps = 0;
                for (int i = 0; i < 6; ++i) {
                    const QRectF box(0.2 + (i % 2) * 1.5, 0.2 + (i / 2) * 1.0, 1.3, 0.65);
                    const bool taken = useStamps && c.stamp(stamps, painter, box);
                    fromStamps += taken ? 1 : 0;
                    if (!taken)
                        c.draw(painter, box);
                }
                return fromStamps;
            };
            EXPECT_EQ(paint(stamped, true), 5) << c.name;
            paint(drawn, false);
            const Difference d = differenceOf(stamped, drawn);
            const bool curvedDashes = c.pen.style() == Qt::CustomDashLine &&
                                      std::string(c.name) == "dashed ring";
            EXPECT_LE(d.largest, curvedDashes ? 4 : 0) << c.name << ": " << d.pixels << " differ";
            EXPECT_LE(d.pixels, curvedDashes ? 24 : 0) << c.name;
            long inside = 0, outside = 0;
            const QRect clip(37, 41, 230, 150);
            for (int y = 0; y < stamped.height(); ++y)
                for (int x = 0; x < stamped.width(); ++x)
                    if (stamped.pixel(x, y) != qRgb(255, 255, 255))
                        ++(clip.contains(x, y) ? inside : outside);
            EXPECT_GT(inside, 200) << c.name << ": nothing drawn";
            EXPECT_EQ(outside, 0) << c.name << ": drawn beyond the clip";
        }
}

// What a stamp cannot stand for is left to the painter: a clip, a turned device, thin-line
// pens, a pen and a brush at once, patterned brushes, other raster formats.
TEST(PaintStamps, LeavesToThePainterWhatNoStampStandsFor)
{
    PaintStamps &stamps = PaintStamps::forThread();
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(10, 10, 80, 40));
    const QPen thick(Qt::black, 3), thin(Qt::black, 1);
    struct Refusal
    {
        const char *name;
        std::function<void(QPainter &)> setUp;
        QImage::Format format = QImage::Format_ARGB32_Premultiplied;
    };
    const Refusal refusals[] = {
        {"clip", [&](QPainter &p) { p.setPen(thick); p.setClipRect(0, 0, 50, 50); }},
        {"turned", [&](QPainter &p) { p.setPen(thick); p.rotate(10); }},
        {"thin pen", [&](QPainter &p) { p.setPen(thin); }},
        {"pen and brush", [&](QPainter &p) { p.setPen(thick); p.setBrush(Qt::red); }},
        {"hatch", [&](QPainter &p) { p.setPen(Qt::NoPen); p.setBrush(QBrush(Qt::red, Qt::CrossPattern)); }},
        {"half opacity", [&](QPainter &p) { p.setPen(thick); p.setOpacity(0.5); }},
        {"other format", [&](QPainter &p) { p.setPen(thick); }, QImage::Format_RGB888},
    };
    for (const Refusal &r : refusals) {
        stamps.clear();
        QImage image(120, 80, r.format);
        image.fill(Qt::white);
        const QImage before = image;
        QPainter painter(&image);
        r.setUp(painter);
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(stamps.drawPath(painter, ellipse)) << r.name;
        painter.end();
        EXPECT_EQ(stamps.stampCount(), 0) << r.name;
        EXPECT_TRUE(image == before) << r.name << ": a refused drawing drew";
    }
}

// A drawing at another position within the pixel, or of another size, pen or colour, is
// another stamp.
TEST(PaintStamps, OtherPositionsWithinThePixelAndOtherPensAreOtherStamps)
{
    PaintStamps &stamps = PaintStamps::forThread();
    stamps.clear();
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF boxes[] = {{10, 10, 80, 40}, {110.5, 10, 80, 40}, {10, 110, 80, 41}};
    const QColor colors[] = {Qt::black, Qt::blue};
    for (const QColor &color : colors)
        for (const QRectF &box : boxes) {
            painter.setPen(QPen(color, 3));
            for (int twice = 0; twice < 2; ++twice)
                if (!stamps.drawEllipse(painter, box))
                    painter.drawEllipse(box);
        }
    EXPECT_EQ(stamps.stampCount(), 6);
}

} // namespace zt::test::PaintStampsTest
