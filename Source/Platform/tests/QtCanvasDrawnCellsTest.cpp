#include "Platform/Canvas/DrawnCells.h"
#include "Platform/Canvas/KeptText.h"
#include "Platform/Canvas/QtCanvas.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace zt::test::QtCanvasDrawnCellsTest {

using namespace zt::gfx;

/// What a case draws on the canvas, in inches (the page unit), smoothed.
using DrawSteps = std::function<void(QtCanvas &)>;

struct DrawCase
{
    const char *name;
    DrawSteps draw;
};

constexpr int kWidth = 420, kHeight = 300;

QImage whiteImage(const QColor &color = Qt::white)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

/// One paint into `image`: cleared first to `color` (of what the paint before drew only, with
/// DrawnSinceLast), the world transform `world`, then `draw`.
void paintOnce(QImage &image, ClearScope scope, const Matrix &world, const DrawSteps &draw,
               const QColor &color = Qt::white)
{
    QtCanvas canvas(image);
    canvas.clearFirst(color, scope);
    canvas.setPageUnit(PageUnit::Inch);
    canvas.setWorldTransform(world);
    canvas.setSmoothing(SmoothingMode::AntiAlias);
    draw(canvas);
}

/// The pixels that differ from `color`.
int pixelsOtherThan(const QImage &image, const QColor &color)
{
    int count = 0;
    const QRgb value = color.rgba();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != value ? 1 : 0;
    return count;
}

Pen pen(double width, Color color = Color::fromArgb(255, 0x20, 0x30, 0x40))
{
    Pen p;
    p.color = color;
    p.width = width;
    return p;
}

// Whatever a paint drew, the next paint's clear of only what it drew on leaves the image as a
// clear of the whole image does: fills, strokes whose miters, caps, heads and dashes reach
// beyond the outline, a page's outline reaching far beyond the image, hairlines, texts that
// run past their boxes (drawn at once and from kept layouts, wrapped and not), images, clips;
// unzoomed, zoomed, moved by a tile and turned.
TEST(QtCanvasDrawnCells, AClearOfWhatThePaintBeforeDrewLeavesTheImageOfAWholeClear)
{
    const Brush box = Brush::solid(Color::fromArgb(255, 0xC0, 0xF0, 0xC0));
    const Brush faint = Brush::solid(Color::fromArgb(60, 0x20, 0x40, 0x80));
    auto picture = std::make_shared<QImage>(8, 8, QImage::Format_ARGB32_Premultiplied);
    picture->fill(QColor(200, 30, 30, 200));
    KeptText kept;
    const FontSpec arial{QStringLiteral("Arial"), 9, 0};
    const FontSpec slanted{QStringLiteral("Arial"), 14, 2};
    TextFormat runsPast;
    runsPast.flags = TextFormat::NoWrap | TextFormat::NoClip;
    runsPast.align = TextAlign::Center;
    runsPast.lineAlign = TextAlign::Center;
    TextFormat wrapsPast;
    wrapsPast.flags = TextFormat::NoClip;
    wrapsPast.lineAlign = TextAlign::Far;
    TextFormat trimmed;
    trimmed.flags = TextFormat::NoWrap;
    trimmed.trimming = 3;
    const QString longText = QStringLiteral("Kestrel, Harrier and Merlin of the far division");
    const DrawCase cases[] = {
        {"a box", [&](QtCanvas &c) { c.fillRectangle(box, {0.31, 0.42, 1.1, 0.6}); }},
        {"an ellipse and a translucent polygon",
         [&](QtCanvas &c) {
             c.fillEllipse(box, {1.0, 0.5, 1.3, 0.9});
             c.fillPolygon(faint, {{0.1, 2.9}, {2.0, 0.1}, {4.2, 2.8}});
         }},
        {"hatched and graded fills",
         [&](QtCanvas &c) {
             c.fillRectangle(Brush::hatched(HatchStyle::DiagonalCross,
                                            Color::fromArgb(255, 0, 0, 0),
                                            Color::fromArgb(255, 0xFF, 0xE0, 0x80)),
                             {0.2, 0.2, 1.5, 1.0});
             c.fillEllipse(Brush::linear({2, 1}, {3, 2}, Color::fromArgb(255, 255, 0, 0),
                                         Color::fromArgb(255, 0, 0, 255)),
                           {2.0, 1.0, 1.0, 1.0});
         }},
        {"a sharp thick miter",
         [&](QtCanvas &c) { c.drawLines(pen(0.06), {{0.3, 1.0}, {3.0, 1.08}, {0.3, 1.16}}); }},
        {"a page's outline far beyond the image",
         [&](QtCanvas &c) { c.drawRectangle(pen(0.1), {-200, 1.2, 400, 300}); }},
        {"hairlines and a dashed, square-capped line",
         [&](QtCanvas &c) {
             c.drawLine(pen(0.0), {0.1, 0.1}, {4.0, 3.0});
             c.drawLine(pen(1.0 / 96), {0.5, 2.5}, {3.5, 2.5});
             Pen dashed = pen(0.05);
             dashed.dash = DashStyle::DashDot;
             dashed.startCap = dashed.endCap = LineCap::Square;
             c.drawLine(dashed, {0.2, 0.7}, {4.1, 0.7});
             c.drawLine(dashed, {2.2, 0.1}, {2.2, 3.0});
         }},
        {"arrow heads and a compound pen",
         [&](QtCanvas &c) {
             Pen arrows = pen(0.03);
             arrows.startDecoration = {CustomCap::Kind::Arrow, 6, 6, 1};
             arrows.endDecoration = {CustomCap::Kind::Square, 0, 0, 0};
             c.drawLine(arrows, {0.6, 1.5}, {3.0, 2.2});
             Pen bands = pen(0.12);
             bands.compound = {0.0, 0.3, 0.7, 1.0};
             c.drawRectangle(bands, {1.2, 0.3, 1.6, 1.1});
         }},
        {"texts running past their boxes",
         [&](QtCanvas &c) {
             c.drawText(longText, arial, {1.8, 1.0, 0.5, 0.2}, runsPast, box);
             c.drawText(longText, slanted, {0.3, 2.0, 0.8, 0.1}, wrapsPast, box);
             c.drawText(longText, arial, {0.2, 0.3, 1.0, 0.2}, trimmed, box);
         }},
        {"kept texts running past their boxes",
         [&](QtCanvas &c) {
             c.drawText(longText, slanted, {1.8, 1.6, 0.4, 0.2}, runsPast, box, &kept);
             c.drawText(longText, slanted, {1.8, 0.6, 0.4, 0.2}, runsPast, box, &kept);
         }},
        {"kept texts with accents, slants and underlines",
         [&](QtCanvas &c) {
             KeptText first, second;
             c.drawText(QStringLiteral("\u00C5ngstr\u00F6m fj\u00C4ll \u00C9t\u00E9"),
                        FontSpec{QStringLiteral("Arial"), 12, 2 | 4}, {0.3, 0.4, 1.0, 0.3},
                        wrapsPast, box, &first);
             c.drawText(QStringLiteral("Wyjq \u0122\u0137 f/j"),
                        FontSpec{QStringLiteral("Times New Roman"), 20, 1 | 2 | 8},
                        {1.5, 1.5, 1.2, 0.2}, runsPast, box, &second);
         }},
        {"an image", [&](QtCanvas &c) { c.drawImage(picture, {0.2, 0.3, 1.7, 0.9}); }},
        {"a fill under a clip",
         [&](QtCanvas &c) {
             CanvasPath round;
             round.addEllipse({0.5, 0.5, 2.0, 1.5});
             const int state = c.save();
             c.setClip(round, CombineMode::Intersect);
             c.fillRectangle(box, {0.0, 0.0, 3.0, 3.0});
             c.restore(state);
         }},
    };
    const double turn = 0.5;
    const struct
    {
        const char *name;
        Matrix world;
    } transforms[] = {
        {"unzoomed", Matrix()},
        {"zoomed", Matrix(2.5, 0, 0, 2.5, -1.0, -0.5)},
        {"moved by a tile", Matrix(1, 0, 0, 1, -1.3, 0.7)},
        {"turned", Matrix(std::cos(turn), std::sin(turn), -std::sin(turn), std::cos(turn), 1, -1)},
    };
    const QImage white = whiteImage();
    const DrawSteps nothing = [](QtCanvas &) {};
    const DrawSteps whitePage = [](QtCanvas &c) {
        c.fillRectangle(Brush::solid(Color::fromArgb(255, 255, 255, 255)), {-50, -50, 100, 100});
    };
    for (const auto &t : transforms)
        for (const DrawCase &c : cases)
            for (const DrawSteps *next : {&nothing, &whitePage}) {
                const std::string name = std::string(c.name) + ", " + t.name +
                                         (next == &nothing ? ", nothing after" : ", a page after");
                QImage image = whiteImage();
                paintOnce(image, ClearScope::DrawnSinceLast, Matrix(), nothing);
                paintOnce(image, ClearScope::DrawnSinceLast, t.world, c.draw);
                ASSERT_GT(pixelsOtherThan(image, Qt::white), 0) << name << ": nothing drawn";
                paintOnce(image, ClearScope::DrawnSinceLast, t.world, *next);
                EXPECT_TRUE(image == white) << name << ": " << pixelsOtherThan(image, Qt::white)
                                            << " pixels left of the paint before";
            }
}

// A page's background in one opaque colour over most of the image, its edges within pixels, as
// the first drawing after a clear: the clear leaves the pixels the page covers wholly, and the
// image is what a clear of the whole image and the page's fill over it give, whatever the paint
// before drew and whether the clear takes what it drew or the whole image; zoomed, moved by a
// tile and turned (where no pixel is left).
TEST(QtCanvasDrawnCells, APageOverMostOfTheImageAfterAClearLeavesWhatTheClearAndThePageLeave)
{
    const Brush page = Brush::solid(Color::fromArgb(255, 0xFF, 0xF8, 0xD0));
    const Brush box = Brush::solid(Color::fromArgb(255, 0x20, 0x60, 0xC0));
    const DrawSteps drawn[] = {
        [](QtCanvas &) {},
        [&](QtCanvas &c) {
            c.fillRectangle(box, {0.31, 0.42, 1.1, 0.6});
            c.drawLine(pen(0.05), {0.0, 0.0}, {4.3, 3.1});
            c.fillRectangle(box, {-1.0, 2.9, 6.0, 0.3});
        },
    };
    const struct
    {
        const char *name;
        Matrix world;
    } transforms[] = {
        {"unzoomed", Matrix()},
        {"zoomed", Matrix(2.5, 0, 0, 2.5, -1.0, -0.5)},
        {"moved by a tile", Matrix(1, 0, 0, 1, -1.3, 0.7)},
        {"turned", Matrix(0.9, 0.3, -0.3, 0.9, 0.5, -0.2)},
    };
    // Edges within pixels, on every side or beyond the image on some.
    const RectF pages[] = {
        {0.013, 0.027, 4.1, 2.9}, {-3.0, 0.517, 20.0, 2.1}, {0.49, -9.0, 2.3, 30.0}};
    int compared = 0;
    for (const auto &t : transforms)
        for (const RectF &area : pages)
            for (const ClearScope scope : {ClearScope::DrawnSinceLast, ClearScope::WholeDevice})
                for (const DrawSteps &before : drawn) {
                    const DrawSteps drawPage = [&](QtCanvas &c) { c.fillRectangle(page, area); };
                    QImage expected = whiteImage();
                    {
                        QtCanvas canvas(expected);
                        canvas.setPageUnit(PageUnit::Inch);
                        canvas.setWorldTransform(t.world);
                        canvas.setSmoothing(SmoothingMode::AntiAlias);
                        drawPage(canvas);
                    }
                    QImage image = whiteImage();
                    paintOnce(image, ClearScope::DrawnSinceLast, Matrix(), before);
                    paintOnce(image, ClearScope::DrawnSinceLast, t.world, before);
                    paintOnce(image, scope, t.world, drawPage);
                    ASSERT_GT(pixelsOtherThan(expected, Qt::white), kWidth * kHeight / 4);
                    int differing = 0;
                    for (int y = 0; y < kHeight; ++y)
                        for (int x = 0; x < kWidth; ++x)
                            differing += image.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
                    EXPECT_EQ(differing, 0)
                        << t.name << ", page at " << area.x << ", " << area.y
                        << (scope == ClearScope::WholeDevice ? ", whole clear" : ", drawn clear")
                        << (&before == &drawn[0] ? ", nothing before" : ", drawings before");
                    ++compared;
                }
    EXPECT_EQ(compared, 48);
}

// The clear of what the paint before drew writes nothing else: a pixel written behind the
// image's back (through a pointer kept from before, which QImage does not see) outside what
// the paint drew stays; a clear of the whole image writes it.
TEST(QtCanvasDrawnCells, AClearOfWhatThePaintBeforeDrewWritesOnlyThat)
{
    QImage image = whiteImage();
    QRgb *corner = reinterpret_cast<QRgb *>(image.bits()) + (kHeight - 2) * kWidth + kWidth - 2;
    const auto drawBox = [](QtCanvas &c) {
        c.fillRectangle(Brush::solid(Color::fromArgb(255, 0, 0x80, 0)), {0.2, 0.2, 0.5, 0.5});
    };
    paintOnce(image, ClearScope::DrawnSinceLast, Matrix(), drawBox);
    *corner = qRgb(0, 0, 0);
    paintOnce(image, ClearScope::DrawnSinceLast, Matrix(), [](QtCanvas &) {});
    EXPECT_EQ(image.pixel(kWidth - 2, kHeight - 2), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(40, 40), QColor(Qt::white).rgba()) << "the box was not cleared";
    EXPECT_EQ(pixelsOtherThan(image, Qt::white), 1);
    paintOnce(image, ClearScope::WholeDevice, Matrix(), [](QtCanvas &) {});
    EXPECT_EQ(pixelsOtherThan(image, Qt::white), 0);
}

// Whatever else may have changed the image since the paint before makes the clear write all
// of it: pixels set, a fill, a painter of the caller's own, the painter taken from the canvas,
// a paint cleared to another colour, a clear asked for after the first drawing, the image
// shared and changed, another image painted in between (each image keeps its own).
TEST(QtCanvasDrawnCells, AnImageChangedSinceThePaintBeforeIsClearedWhole)
{
    const auto drawBox = [](QtCanvas &c) {
        c.fillRectangle(Brush::solid(Color::fromArgb(255, 0, 0x80, 0)), {0.2, 0.2, 0.5, 0.5});
    };
    const DrawSteps nothing = [](QtCanvas &) {};
    struct ChangeCase
    {
        const char *name;
        std::function<void(QImage &)> change;
        QColor next = Qt::white;
    };
    const ChangeCase cases[] = {
        {"a pixel set", [](QImage &i) { i.setPixel(kWidth - 1, kHeight - 1, qRgb(0, 0, 0)); }},
        {"filled", [](QImage &i) { i.fill(QColor(0x80, 0x10, 0x10)); }},
        {"a painter of its own",
         [](QImage &i) {
             QPainter p(&i);
             p.fillRect(QRect(300, 200, 50, 40), Qt::blue);
         }},
        {"the canvas's painter taken",
         [](QImage &i) {
             QtCanvas canvas(i);
             canvas.clearFirst(Qt::white, ClearScope::DrawnSinceLast);
             canvas.painter().fillRect(QRect(300, 200, 50, 40), Qt::blue);
         }},
        {"drawn on before its clear",
         [](QImage &i) {
             QtCanvas canvas(i);
             canvas.setPageUnit(PageUnit::Inch);
             canvas.fillRectangle(Brush::solid(Color::fromArgb(255, 0, 0, 0xFF)),
                                  {3.5, 2.5, 0.3, 0.3});
             canvas.clearFirst(Qt::white, ClearScope::DrawnSinceLast);
             canvas.fillRectangle(Brush::solid(Color::fromArgb(255, 0, 0, 0xFF)),
                                  {0.5, 0.5, 0.3, 0.3});
             canvas.clearFirst(Qt::white, ClearScope::DrawnSinceLast);
         }},
        {"shared and changed",
         [](QImage &i) {
             QImage shared = i;
             i.setPixel(kWidth - 1, 0, qRgb(0, 0, 0));
         }},
        {"cleared to yellow", [](QImage &) {}, QColor(0xFF, 0xFF, 0x80)},
    };
    for (const ChangeCase &c : cases) {
        QImage image = whiteImage();
        paintOnce(image, ClearScope::DrawnSinceLast, Matrix(), drawBox);
        c.change(image);
        paintOnce(image, ClearScope::DrawnSinceLast, Matrix(), nothing, c.next);
        EXPECT_EQ(pixelsOtherThan(image, c.next), 0) << c.name;
    }
    // Two images painted in turn, each cleared of what was drawn on it.
    QImage first = whiteImage(), second = whiteImage();
    paintOnce(first, ClearScope::DrawnSinceLast, Matrix(), drawBox);
    paintOnce(second, ClearScope::DrawnSinceLast, Matrix(), drawBox);
    paintOnce(first, ClearScope::DrawnSinceLast, Matrix(), nothing);
    paintOnce(second, ClearScope::DrawnSinceLast, Matrix(), nothing);
    EXPECT_EQ(pixelsOtherThan(first, Qt::white), 0);
    EXPECT_EQ(pixelsOtherThan(second, Qt::white), 0);
}

// The cells: an area marks the cells it touches, a pixel beyond its edges included; areas
// beyond the raster mark nothing, one that is not finite marks every cell; the drawn cells
// are written, the others left.
TEST(QtCanvasDrawnCells, AnAreaMarksTheCellsItTouchesAndOnlyThoseAreWritten)
{
    static_assert(DrawnCells::kCell == 8, "the places below are cells of 8 pixels");
    DrawnCells cells;
    EXPECT_FALSE(cells.known());
    cells.start(100, 40, QColor(Qt::white).rgba());
    ASSERT_TRUE(cells.known());
    EXPECT_EQ(cells.drawnCount(), 0);
    cells.mark(QRectF(17.5, 17.5, 10, 5)); // pixels 16 to 29 and 16 to 24: two by two cells
    EXPECT_EQ(cells.drawnCount(), 4);
    cells.mark(QRectF(31.5, 17.5, 0.5, 0.5)); // a pixel beyond reaches the next cell
    EXPECT_EQ(cells.drawnCount(), 5);
    cells.mark(QRectF(200, 0, 10, 10));
    cells.mark(QRectF(-30, -30, 10, 10));
    EXPECT_EQ(cells.drawnCount(), 5);
    QImage image(100, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    cells.writeDrawn(image, QColor(Qt::white).rgba());
    EXPECT_EQ(pixelsOtherThan(image, Qt::black), 5 * DrawnCells::kCell * DrawnCells::kCell);
    EXPECT_EQ(image.pixel(16, 16), QColor(Qt::white).rgba());
    EXPECT_EQ(image.pixel(39, 23), QColor(Qt::white).rgba());
    EXPECT_EQ(image.pixel(40, 16), QColor(Qt::black).rgba());
    EXPECT_EQ(image.pixel(15, 16), QColor(Qt::black).rgba());
    EXPECT_EQ(image.pixel(39, 24), QColor(Qt::black).rgba());
    cells.mark(QRectF(0, 0, qInf(), 1));
    EXPECT_EQ(cells.drawnCount(), 13 * 5);
}

} // namespace zt::test::QtCanvasDrawnCellsTest
