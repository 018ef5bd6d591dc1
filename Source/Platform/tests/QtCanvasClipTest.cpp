#include "Platform/Canvas/PaintStamps.h"
#include "Platform/Canvas/QtCanvas.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace zt::test::QtCanvasClipTest {

using namespace zt::gfx;

/// How many pixels of two rasters of one size differ.
long clipTestDiffering(const QImage &a, const QImage &b)
{
    long out = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *ra = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            out += ra[x] != rb[x] ? 1 : 0;
    }
    return out;
}

/// A box of the grid the cases draw, inches: 1.3 by 0.65 on a pitch of 1.55 by 0.9, off the
/// pixel edges.
RectF clipTestBox(int i)
{
    return {0.213 + (i % 4) * 1.55, 0.171 + (i / 4) * 0.9, 1.3, 0.65};
}

QPainterPath clipTestQtPath(const CanvasPath &path, double scale)
{
    QPainterPath out;
    out.setFillRule(path.isWinding() ? Qt::WindingFill : Qt::OddEvenFill);
    for (const CanvasPath::Figure &f : path.figures()) {
        if (f.kind == CanvasPath::Figure::Kind::Lines) {
            out.moveTo(f.points[0].x * scale, f.points[0].y * scale);
            for (size_t i = 1; i < f.points.size(); ++i)
                out.lineTo(f.points[i].x * scale, f.points[i].y * scale);
            if (f.closed)
                out.closeSubpath();
            continue;
        }
        const RectF r = RectF::spanning(f.points[0], f.points[1]);
        const QRectF q(r.x * scale, r.y * scale, r.width * scale, r.height * scale);
        f.kind == CanvasPath::Figure::Kind::Rectangle ? out.addRect(q) : out.addEllipse(q);
    }
    return out;
}

/// One clipped drawing of a case at box `i`: the clip steps (inches) and the drawn shape.
struct ClipStepOf
{
    CombineMode mode;
    CanvasPath shape;
};

struct ClipCase
{
    const char *name;
    SmoothingMode smoothing;
    std::function<std::vector<ClipStepOf>(const RectF &)> clip;
    std::function<CanvasPath(const RectF &)> drawn;
    double penWidth; ///< inches; 0: a fill
};

CanvasPath clipTestEllipse(const RectF &r)
{
    CanvasPath p;
    p.addEllipse(r);
    return p;
}

CanvasPath clipTestMoved(const RectF &r, double dx, double dy, bool ellipse)
{
    CanvasPath p;
    const RectF m{r.x + dx, r.y + dy, r.width, r.height};
    ellipse ? p.addEllipse(m) : p.addRectangle(m);
    return p;
}

CanvasPath clipTestOctagon(const RectF &r)
{
    const double c = r.height / 4;
    CanvasPath p;
    p.addPolygon({{r.x + c, r.y}, {r.right() - c, r.y}, {r.right(), r.y + c},
                  {r.right(), r.bottom() - c}, {r.right() - c, r.bottom()}, {r.x + c, r.bottom()},
                  {r.x, r.bottom() - c}, {r.x, r.y + c}});
    return p;
}

// Drawings under clips (a box cut out of its shadow, the shadow kept inside a grown outline,
// a rectangle cut off across the drawing, a page's rectangle), smoothed and not, filled and
// stroked, put down through the canvas what the painter puts down under the same clip made
// over the whole device: the canvas gives the painter the clip over the drawing's part of
// the device only.
TEST(QtCanvasClip, ClipsOverTheDrawingsPartPaintWhatTheClipOverTheDevicePaints)
{
    const ClipCase cases[] = {
        {"shadow with the box cut out", SmoothingMode::AntiAlias,
         [](const RectF &r) { return std::vector<ClipStepOf>{{CombineMode::Exclude, clipTestEllipse(r)}}; },
         [](const RectF &r) { return clipTestMoved(r, 0.05, 0.05, true); }, 0},
        {"unsmoothed shadow with the box cut out", SmoothingMode::None,
         [](const RectF &r) { return std::vector<ClipStepOf>{{CombineMode::Exclude, clipTestOctagon(r)}}; },
         [](const RectF &r) { return clipTestMoved(r, 0.05, 0.05, false); }, 0},
        {"half inside a grown outline", SmoothingMode::AntiAlias,
         [](const RectF &r) {
             return std::vector<ClipStepOf>{{CombineMode::Exclude, clipTestOctagon(r)},
                                            {CombineMode::Intersect,
                                             clipTestEllipse({r.x - 0.05, r.y - 0.05,
                                                              r.width + 0.1, r.height + 0.1})}};
         },
         [](const RectF &r) {
             CanvasPath p;
             p.addPolygon({{r.x - 0.05, r.bottom() + 0.05}, {r.right() + 0.05, r.y - 0.05},
                           {r.right() + 0.05, r.bottom() + 0.05}});
             return p;
         },
         0},
        {"outline under a cut across it", SmoothingMode::AntiAlias,
         [](const RectF &r) {
             CanvasPath cut;
             cut.addRectangle({r.x + r.width * 0.37, r.y - 1, 3, r.height * 0.61 + 1});
             return std::vector<ClipStepOf>{{CombineMode::Exclude, cut}};
         },
         [](const RectF &r) { return clipTestOctagon(r); }, 2.0 / 72},
        {"ring inside the page", SmoothingMode::HighQuality,
         [](const RectF &) {
             CanvasPath page;
             page.addRectangle({0.5003, 0.3507, 5.1, 2.2});
             return std::vector<ClipStepOf>{{CombineMode::Replace, page}};
         },
         [](const RectF &r) { return clipTestEllipse(r); }, 3.0 / 72},
    };
    const Color shade = Color::fromArgb(255, 0x90, 0x90, 0x90);
    const Color ink = Color::fromArgb(255, 0x80, 0x20, 0x00);
    for (const ClipCase &c : cases) {
        PaintStamps::forThread().clear();
        QImage viaCanvas(640, 420, QImage::Format_ARGB32_Premultiplied), viaPainter = viaCanvas;
        viaCanvas.fill(Qt::white);
        viaPainter.fill(Qt::white);
        {
            QtCanvas canvas(viaCanvas);
            canvas.setPageUnit(PageUnit::Inch);
            canvas.setSmoothing(c.smoothing);
            // A first drawing without a clip sets the painter up as the chart's paints do.
            canvas.fillRectangle(Brush::solid(ink), {6.4, 4.2, 0.1, 0.1});
            for (int i = 0; i < 16; ++i) {
                const RectF box = clipTestBox(i);
                const int token = canvas.save();
                for (const ClipStepOf &step : c.clip(box))
                    canvas.setClip(step.shape, step.mode);
                Pen pen;
                pen.color = ink;
                pen.width = c.penWidth;
                c.penWidth > 0 ? canvas.drawPath(pen, c.drawn(box))
                               : canvas.fillPath(Brush::solid(shade), c.drawn(box));
                canvas.restore(token);
            }
        }
        {
            QPainter painter(&viaPainter);
            const bool smooth = c.smoothing != SmoothingMode::None;
            painter.setRenderHint(QPainter::Antialiasing, smooth);
            for (int i = 0; i < 16; ++i) {
                const RectF box = clipTestBox(i);
                QPainterPath plane;
                plane.addRect(0, 0, 640, 420);
                QPainterPath clip = plane;
                for (const ClipStepOf &step : c.clip(box)) {
                    const QPainterPath shape = clipTestQtPath(step.shape, 96);
                    clip = step.mode == CombineMode::Replace   ? plane.intersected(shape)
                           : step.mode == CombineMode::Intersect ? clip.intersected(shape)
                                                                 : clip.subtracted(shape);
                }
                // The clip in device pixels, the drawing in inches, as the canvas gives them.
                painter.resetTransform();
                painter.setClipPath(clip);
                painter.setTransform(QTransform::fromScale(96, 96));
                const QPainterPath drawn = clipTestQtPath(c.drawn(box), 1);
                if (c.penWidth > 0) {
                    QPen pen(QColor(0x80, 0x20, 0x00), c.penWidth);
                    pen.setCapStyle(Qt::FlatCap);
                    pen.setJoinStyle(Qt::MiterJoin);
                    pen.setMiterLimit(10.0);
                    painter.setPen(pen);
                    painter.setBrush(Qt::NoBrush);
                } else {
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(QColor(0x90, 0x90, 0x90));
                }
                painter.drawPath(drawn);
            }
            painter.setClipping(false);
            painter.fillRect(QRectF(6.4, 4.2, 0.1, 0.1), QColor(0x80, 0x20, 0x00));
        }
        EXPECT_EQ(clipTestDiffering(viaCanvas, viaPainter), 0) << c.name;
        long drawn = 0;
        for (int y = 0; y < viaCanvas.height(); ++y)
            for (int x = 0; x < viaCanvas.width(); ++x)
                drawn += viaCanvas.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        EXPECT_GT(drawn, 2000) << c.name << ": the case drew nothing";
    }
}

// A clip set, saved, drawn under, brought back by a restore, changed, reset and set again:
// at every step the canvas's drawing is clipped as the canvas's clip then says, as the
// painter clips the same drawing given that clip over the whole device (a restore that brings
// back the clip the painter holds leaves it; one that brings back another gives that one).
TEST(QtCanvasClip, EachDrawingIsClippedAsTheCanvasClipsAcrossSavesAndRestores)
{
    const CanvasPath ellipse = clipTestEllipse({0.4, 0.3, 4.2, 2.6});
    const CanvasPath octagon = clipTestOctagon({2.1, 0.2, 3.5, 3.4});
    CanvasPath cut;
    cut.addRectangle({0.9, 1.15, 5.0, 0.7});
    const Color shade = Color::fromArgb(255, 0x90, 0x90, 0x90);
    const Color ink = Color::fromArgb(255, 0x80, 0x20, 0x00);
    /// What each drawing is clipped by: the steps in force at it.
    std::vector<std::vector<ClipStepOf>> expected;
    for (const SmoothingMode smoothing : {SmoothingMode::AntiAlias, SmoothingMode::None}) {
        PaintStamps::forThread().clear();
        QImage viaCanvas(640, 420, QImage::Format_ARGB32_Premultiplied), viaPainter = viaCanvas;
        viaCanvas.fill(Qt::white);
        viaPainter.fill(Qt::white);
        expected.clear();
        {
            QtCanvas canvas(viaCanvas);
            canvas.setPageUnit(PageUnit::Inch);
            canvas.setSmoothing(smoothing);
            canvas.fillRectangle(Brush::solid(ink), {6.4, 4.2, 0.1, 0.1});
            int drawn = 0;
            auto draw = [&](std::vector<ClipStepOf> steps) {
                // A row of boxes across the clips, each drawing a step of its own.
                const RectF box{0.15 + 0.45 * drawn, 0.1, 0.4, 4.0};
                canvas.fillRectangle(Brush::solid(shade), box);
                Pen pen;
                pen.color = ink;
                pen.width = 2.0 / 72;
                canvas.drawPath(pen, clipTestEllipse(box));
                expected.push_back(std::move(steps));
                ++drawn;
            };
            canvas.setClip(ellipse, CombineMode::Replace);
            draw({{CombineMode::Replace, ellipse}});
            int token = canvas.save();
            canvas.setPageScale(1.0); // the state changes, its clip does not
            draw({{CombineMode::Replace, ellipse}});
            canvas.restore(token);
            draw({{CombineMode::Replace, ellipse}});
            token = canvas.save();
            canvas.setClip(octagon, CombineMode::Intersect);
            draw({{CombineMode::Replace, ellipse}, {CombineMode::Intersect, octagon}});
            canvas.restore(token);
            draw({{CombineMode::Replace, ellipse}});
            token = canvas.save();
            canvas.setClip(cut, CombineMode::Exclude);
            draw({{CombineMode::Replace, ellipse}, {CombineMode::Exclude, cut}});
            const int inner = canvas.save();
            canvas.resetClip();
            draw({});
            canvas.restore(inner);
            draw({{CombineMode::Replace, ellipse}, {CombineMode::Exclude, cut}});
            canvas.restore(token);
            draw({{CombineMode::Replace, ellipse}});
            canvas.resetClip();
            draw({});
            canvas.setClip(octagon, CombineMode::Replace);
            draw({{CombineMode::Replace, octagon}});
            token = canvas.save();
            canvas.setClip(ellipse, CombineMode::Replace);
            draw({{CombineMode::Replace, ellipse}});
            canvas.restore(token);
            draw({{CombineMode::Replace, octagon}});
        }
        {
            QPainter painter(&viaPainter);
            painter.setRenderHint(QPainter::Antialiasing, smoothing != SmoothingMode::None);
            for (std::size_t i = 0; i < expected.size(); ++i) {
                const RectF box{0.15 + 0.45 * double(i), 0.1, 0.4, 4.0};
                QPainterPath plane;
                plane.addRect(0, 0, 640, 420);
                QPainterPath clip = plane;
                for (const ClipStepOf &step : expected[i]) {
                    const QPainterPath shape = clipTestQtPath(step.shape, 96);
                    clip = step.mode == CombineMode::Replace   ? plane.intersected(shape)
                           : step.mode == CombineMode::Intersect ? clip.intersected(shape)
                                                                 : clip.subtracted(shape);
                }
                painter.resetTransform();
                if (expected[i].empty())
                    painter.setClipping(false);
                else
                    painter.setClipPath(clip);
                painter.setTransform(QTransform::fromScale(96, 96));
                painter.fillRect(QRectF(box.x, box.y, box.width, box.height),
                                 QColor(0x90, 0x90, 0x90));
                QPen pen(QColor(0x80, 0x20, 0x00), 2.0 / 72);
                pen.setCapStyle(Qt::FlatCap);
                pen.setJoinStyle(Qt::MiterJoin);
                pen.setMiterLimit(10.0);
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                painter.drawPath(clipTestQtPath(clipTestEllipse(box), 1));
            }
            painter.setClipping(false);
            painter.resetTransform();
            painter.setTransform(QTransform::fromScale(96, 96));
            painter.fillRect(QRectF(6.4, 4.2, 0.1, 0.1), QColor(0x80, 0x20, 0x00));
        }
        EXPECT_EQ(clipTestDiffering(viaCanvas, viaPainter), 0)
            << (smoothing == SmoothingMode::None ? "unsmoothed" : "smoothed");
    }
}

// Clips made of upright rectangles, each within the one before (a cell's inside within a
// tile's area, a tile's area over the whole device to a rounding), as well as rectangles all
// but equal, holding the one before, crossing it, replacing it or winding: a fill and a
// stroke across their edges put down through the canvas what the painter puts down under the
// paths' intersection, smoothed and not.
TEST(QtCanvasClip, RectangleClipsWithinRectanglesPaintWhatTheirIntersectionPaints)
{
    const RectF tile{0.31, 0.27, 5.1, 3.3};
    const RectF cell{1.13, 0.91, 2.2, 1.4};
    const RectF text{1.52, 1.07, 1.3, 0.6};
    auto rectangle = [](const RectF &r, bool winding = false) {
        CanvasPath p;
        p.addRectangle(r);
        p.setWinding(winding);
        return p;
    };
    const struct
    {
        const char *name;
        std::vector<ClipStepOf> steps;
    } rows[] = {
        {"a cell in a tile",
         {{CombineMode::Replace, rectangle(tile)}, {CombineMode::Intersect, rectangle(cell)}}},
        {"a cell in a tile over the whole device, to a rounding",
         {{CombineMode::Replace, rectangle({-1e-13, 0, 640 / 96.0, 420 / 96.0 - 1e-13})},
          {CombineMode::Intersect, rectangle(cell)}}},
        {"a text in a cell in a tile",
         {{CombineMode::Replace, rectangle(tile)},
          {CombineMode::Intersect, rectangle(cell)},
          {CombineMode::Intersect, rectangle(text)}}},
        {"all but the same rectangle",
         {{CombineMode::Replace, rectangle(tile)},
          {CombineMode::Intersect, rectangle({tile.x + 1e-5, tile.y, tile.width - 2e-5,
                                              tile.height})}}},
        {"a rectangle holding the one before",
         {{CombineMode::Replace, rectangle(cell)}, {CombineMode::Intersect, rectangle(tile)}}},
        {"rectangles crossing",
         {{CombineMode::Replace, rectangle(cell)},
          {CombineMode::Intersect, rectangle({2.0, 0.5, 2.5, 1.1})}}},
        {"a cell replaced by a tile",
         {{CombineMode::Replace, rectangle(cell)}, {CombineMode::Replace, rectangle(tile)},
          {CombineMode::Intersect, rectangle(text)}}},
        {"a winding cell",
         {{CombineMode::Replace, rectangle(tile)},
          {CombineMode::Intersect, rectangle(cell, true)}}},
    };
    const Color shade = Color::fromArgb(255, 0x90, 0x90, 0x90);
    const Color ink = Color::fromArgb(255, 0x80, 0x20, 0x00);
    const RectF box{0.9, 0.7, 3.1, 1.9};
    for (const auto &row : rows)
        for (const SmoothingMode smoothing : {SmoothingMode::AntiAlias, SmoothingMode::None}) {
            PaintStamps::forThread().clear();
            QImage viaCanvas(640, 420, QImage::Format_ARGB32_Premultiplied), viaPainter = viaCanvas;
            viaCanvas.fill(Qt::white);
            viaPainter.fill(Qt::white);
            {
                QtCanvas canvas(viaCanvas);
                canvas.setPageUnit(PageUnit::Inch);
                canvas.setSmoothing(smoothing);
                for (const ClipStepOf &step : row.steps)
                    canvas.setClip(step.shape, step.mode);
                canvas.fillRectangle(Brush::solid(shade), box);
                Pen pen;
                pen.color = ink;
                pen.width = 2.0 / 72;
                canvas.drawPath(pen, clipTestEllipse(box));
            }
            {
                QPainter painter(&viaPainter);
                painter.setRenderHint(QPainter::Antialiasing, smoothing != SmoothingMode::None);
                QPainterPath plane;
                plane.addRect(0, 0, 640, 420);
                QPainterPath clip = plane;
                for (const ClipStepOf &step : row.steps) {
                    const QPainterPath shape = clipTestQtPath(step.shape, 96);
                    clip = step.mode == CombineMode::Replace ? plane.intersected(shape)
                                                             : clip.intersected(shape);
                }
                painter.setClipPath(clip);
                painter.setTransform(QTransform::fromScale(96, 96));
                painter.fillRect(QRectF(box.x, box.y, box.width, box.height),
                                 QColor(0x90, 0x90, 0x90));
                QPen pen(QColor(0x80, 0x20, 0x00), 2.0 / 72);
                pen.setCapStyle(Qt::FlatCap);
                pen.setJoinStyle(Qt::MiterJoin);
                pen.setMiterLimit(10.0);
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                painter.drawPath(clipTestQtPath(clipTestEllipse(box), 1));
            }
            EXPECT_EQ(clipTestDiffering(viaCanvas, viaPainter), 0)
                << row.name << (smoothing == SmoothingMode::None ? ", unsmoothed" : ", smoothed");
        }
}

} // namespace zt::test::QtCanvasClipTest
