#include "Platform/Canvas/QtCanvas.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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
// the same rectangle: over the whole device (a page's background), on pixel edges, partly on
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
            painter.fillRect(QRectF(c.rect.x, c.rect.y, c.rect.width, c.rect.height),
                             QColor(c.color.red(), c.color.green(), c.color.blue(), c.color.alpha()));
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

// An unsmoothed page background whose edges lie on the tile's edges or a fraction of a pixel
// beyond them covers every pixel: it comes out as the painter's fill, and on a tile painted
// again it takes the clear's place, writing only what the paint before drew (a pixel changed
// behind the image's back elsewhere stays); one whose edge lies inside the tile does not.
TEST(QtCanvasFill, AnUnsmoothedFillReachingJustPastTheDeviceIsWrittenAsTheClear)
{
    const struct
    {
        const char *name;
        RectF page; ///< inches on a 300 x 200 raster
        bool asClear;
    } cases[] = {
        {"a third of a pixel beyond the top", {-5, -0.3 / 96, 40, 40}, true},
        {"a third of a pixel beyond every edge",
         {-0.3 / 96, -0.3 / 96, 300.6 / 96, 200.6 / 96}, true},
        {"on the device's edges", {0, 0, 300.0 / 96, 200.0 / 96}, true},
        {"far beyond", {-5, -5, 40, 40}, true},
        {"a third of a pixel inside the top", {-5, 0.3 / 96, 40, 40}, false},
    };
    const QColor white(Qt::white);
    const Brush page = Brush::solid(Color::fromArgb(255, 0xFF, 0xFF, 0xFF));
    const Brush box = Brush::solid(Color::fromArgb(255, 0xC0, 0xF0, 0xC0));
    auto paint = [&](QImage &image, const RectF &pageRect) {
        QtCanvas canvas(image);
        canvas.clearFirst(white, ClearScope::DrawnSinceLast);
        canvas.setPageUnit(PageUnit::Inch);
        canvas.setSmoothing(SmoothingMode::None);
        canvas.fillRectangle(page, pageRect);
        canvas.fillRectangle(box, {0.3, 0.4, 1.1, 0.6});
    };
    for (const auto &c : cases) {
        QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        // Kept from before the paints: QImage does not see a pixel written through it.
        QRgb *corner = reinterpret_cast<QRgb *>(image.bits()) + 198 * 300 + 297;
        paint(image, c.page);
        QImage viaPainter(300, 200, QImage::Format_ARGB32_Premultiplied);
        viaPainter.fill(Qt::white);
        {
            QPainter painter(&viaPainter);
            painter.setTransform(QTransform::fromScale(96, 96));
            painter.fillRect(QRectF(c.page.x, c.page.y, c.page.width, c.page.height), white);
            painter.fillRect(QRectF(0.3, 0.4, 1.1, 0.6), QColor(0xC0, 0xF0, 0xC0));
        }
        EXPECT_TRUE(image == viaPainter) << c.name;
        *corner = qRgb(0, 0, 0);
        paint(image, c.page);
        EXPECT_EQ(image.pixel(297, 198) == qRgb(0, 0, 0), c.asClear) << c.name;
        EXPECT_EQ(image.pixel(60, 60), QColor(0xC0, 0xF0, 0xC0).rgba()) << c.name;
    }
}

/// What a case draws on the canvas, in inches (the page unit), smoothed.
using DrawSteps = std::function<void(QtCanvas &)>;

struct ClearCase
{
    const char *name;
    DrawSteps draw;
};

// A tile's image used again holds the tile before. Asked to clear it first, the canvas leaves
// the same pixels as an image cleared before the canvas drew: whether the first drawing is
// an opaque fill of the whole device (done in one write), a translucent or partial fill, a
// stroke, a text, an image, a fill under a clip that leaves nothing of the device, a
// background under a clip of rectangles (the clear leaves the pixels wholly inside both) or
// of another shape, the painter taken for drawings of its own, or nothing at all.
TEST(QtCanvasFill, AClearAskedForFirstLeavesThePixelsOfADeviceClearedBeforehand)
{
    const Brush page = Brush::solid(Color::fromArgb(255, 0xF8, 0xF4, 0xE0));
    const Brush box = Brush::solid(Color::fromArgb(255, 0xC0, 0xF0, 0xC0));
    const Brush faint = Brush::solid(Color::fromArgb(60, 0x20, 0x40, 0x80));
    Pen line;
    line.color = Color::fromArgb(255, 0x40, 0x40, 0x40);
    line.width = 0.02;
    auto picture = std::make_shared<QImage>(8, 8, QImage::Format_ARGB32_Premultiplied);
    picture->fill(QColor(200, 30, 30, 128));
    const ClearCase cases[] = {
        {"a background over the whole device, then a box",
         [&](QtCanvas &c) {
             c.fillRectangle(page, {-5, -5, 40, 40});
             c.fillRectangle(box, {0.3, 0.4, 1.1, 0.6});
         }},
        {"a translucent fill over the whole device",
         [&](QtCanvas &c) { c.fillRectangle(faint, {-5, -5, 40, 40}); }},
        {"a fill of part of the device, on pixel edges",
         [&](QtCanvas &c) { c.fillRectangle(page, {0.5, 0.25, 1.0, 1.0}); }},
        {"a stroke", [&](QtCanvas &c) { c.drawLine(line, {0.1, 0.1}, {2.5, 1.7}); }},
        {"a level line put into the raster",
         [&](QtCanvas &c) { c.drawLine(line, {0.1, 0.5}, {2.5, 0.5}); }},
        {"a text",
         [&](QtCanvas &c) {
             c.drawText(QStringLiteral("Kestrel"), FontSpec{QStringLiteral("Arial"), 9, 0},
                        {0.2, 0.2, 2.0, 0.5}, TextFormat{}, box);
         }},
        {"an image", [&](QtCanvas &c) { c.drawImage(picture, {0.2, 0.3, 1.0, 1.0}); }},
        {"a fill under a clip excluding the whole device, then the background",
         [&](QtCanvas &c) {
             const int state = c.save();
             c.setClip(RectF{-1, -1, 10, 10}, CombineMode::Exclude);
             c.fillRectangle(box, {-2, -2, 20, 20});
             c.restore(state);
             c.fillRectangle(page, {-5, -5, 40, 40});
         }},
        {"a background under a view's clip within the device (edges off the pixels), then a box",
         [&](QtCanvas &c) {
             c.setClip(RectF{0.3, 0.2, 2.0, 1.5}, CombineMode::Replace);
             c.fillRectangle(page, {-5, -5, 40, 40});
             c.fillRectangle(box, {0.3, 0.4, 1.1, 0.6});
         }},
        {"a background under two clips of rectangles, the page's edge inside them",
         [&](QtCanvas &c) {
             c.setClip(RectF{0.5, 0.25, 2.0, 1.5}, CombineMode::Replace);
             c.setClip(RectF{0.1, 0.1, 2.0, 1.0}, CombineMode::Intersect);
             c.fillRectangle(page, {0.8, -5, 40, 40});
         }},
        {"a background under a clip with a rectangle excluded",
         [&](QtCanvas &c) {
             c.setClip(RectF{0.3, 0.2, 2.0, 1.5}, CombineMode::Replace);
             c.setClip(RectF{0.6, 0.6, 0.5, 0.5}, CombineMode::Exclude);
             c.fillRectangle(page, {-5, -5, 40, 40});
         }},
        {"the painter taken",
         [&](QtCanvas &c) { c.painter().fillRect(QRect(10, 10, 40, 30), Qt::blue); }},
        {"nothing", [](QtCanvas &) {}},
    };
    QImage before(300, 200, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            before.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, (x + y) & 0xFF));
    for (const ClearCase &c : cases) {
        QImage viaClear = before.copy(), cleared = before.copy();
        cleared.fill(Qt::white);
        for (auto [image, clearFirst] : {std::pair{&viaClear, true}, std::pair{&cleared, false}}) {
            QtCanvas canvas(*image);
            if (clearFirst)
                canvas.clearFirst(Qt::white);
            canvas.setPageUnit(PageUnit::Inch);
            canvas.setSmoothing(SmoothingMode::AntiAlias);
            c.draw(canvas);
        }
        EXPECT_TRUE(viaClear == cleared) << c.name;
        EXPECT_FALSE(viaClear == before) << c.name << ": nothing was cleared";
    }
}

// Drawings under a clip that leaves no pixel of the device (an excluded rectangle holding the
// device, an intersected or replaced one beside it) put down nothing; a clip that leaves one
// column of the device still takes the drawing there.
TEST(QtCanvasFill, DrawingsUnderAClipLeavingNothingOfTheDevicePutDownNothing)
{
    struct ClipCase
    {
        const char *name;
        RectF clip; ///< inches
        CombineMode mode;
        bool leavesSome;
    };
    const ClipCase cases[] = {
        {"excluded, holding the device", {-1, -1, 10, 10}, CombineMode::Exclude, false},
        {"excluded, on the device's edges", {0, 0, 3.125, 2.0833333333333335}, CombineMode::Exclude, false},
        {"excluded, one column short", {0.0104166, 0, 3.2, 2.2}, CombineMode::Exclude, true},
        {"replaced, beside the device", {3.2, 0, 1, 1}, CombineMode::Replace, false},
        {"intersected, above the device", {0, -2, 1, 1.5}, CombineMode::Intersect, false},
        {"replaced, over part of it", {0.5, 0.5, 1, 1}, CombineMode::Replace, true},
    };
    Pen line;
    line.color = Color::fromArgb(255, 0, 0, 0);
    line.width = 0.05;
    for (const ClipCase &c : cases) {
        QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        const QImage before = image.copy();
        {
            QtCanvas canvas(image);
            canvas.setPageUnit(PageUnit::Inch);
            canvas.setSmoothing(SmoothingMode::AntiAlias);
            canvas.setClip(c.clip, c.mode);
            canvas.fillRectangle(Brush::solid(Color::fromArgb(255, 0x20, 0x80, 0x20)),
                                 {-1, -1, 10, 10});
            canvas.drawLine(line, {0, 1}, {3.125, 1.2});
        }
        EXPECT_EQ(!(image == before), c.leavesSome) << c.name;
    }
}

} // namespace zt::test::QtCanvasFillTest
