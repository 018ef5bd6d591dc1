#include "Platform/Canvas/QtCanvas.h"
#include "Platform/Canvas/RecordingCanvas.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

namespace zt::test::CanvasTest {

using namespace zt::gfx;

Pen solidPen(Color c, double width)
{
    Pen pen;
    pen.color = c;
    pen.width = width;
    return pen;
}

TEST(Canvas, DeviceTransformIsWorldThenUnitThenScale)
{
    RecordingCanvas canvas(96, 120);
    canvas.setPageUnit(PageUnit::Inch);
    canvas.setPageScale(0.5);
    canvas.setWorldTransform(Matrix::translation(1, 2));
    const PointF p = canvas.deviceTransform().map({1, 1});
    EXPECT_DOUBLE_EQ(p.x, (1 + 1) * 96 * 0.5);
    EXPECT_DOUBLE_EQ(p.y, (1 + 2) * 120 * 0.5);
    // A prepended translation acts before the world transform's own.
    canvas.setWorldTransform(Matrix::scaling(2, 2));
    canvas.prependTranslation(1, 0);
    EXPECT_DOUBLE_EQ(canvas.worldTransform().map({0, 0}).x, 2.0);

    const struct
    {
        PageUnit unit;
        double factor;
    } units[] = {{PageUnit::Pixel, 1}, {PageUnit::Display, 1}, {PageUnit::Point, 96.0 / 72},
                 {PageUnit::Inch, 96}, {PageUnit::Document, 96.0 / 300},
                 {PageUnit::Millimeter, 96 / 25.4}};
    for (const auto &row : units) {
        canvas.setPageUnit(row.unit);
        EXPECT_DOUBLE_EQ(canvas.unitFactorX(), row.factor) << int(row.unit);
    }
}

TEST(Canvas, RestoreBringsBackTheSavedStateAndDropsLaterSaves)
{
    RecordingCanvas canvas;
    canvas.setPageUnit(PageUnit::Inch);
    const int outer = canvas.save();
    canvas.setPageUnit(PageUnit::Pixel);
    canvas.setClip(RectF{0, 0, 10, 10}, CombineMode::Replace);
    const int inner = canvas.save();
    canvas.setPageScale(3);
    EXPECT_EQ(canvas.saveDepth(), 2);
    canvas.restore(outer);
    EXPECT_EQ(canvas.pageUnit(), PageUnit::Inch);
    EXPECT_FALSE(canvas.hasClip());
    EXPECT_EQ(canvas.saveDepth(), 0);
    // The inner token went with the outer restore: it changes nothing now.
    canvas.setPageScale(2);
    canvas.restore(inner);
    EXPECT_DOUBLE_EQ(canvas.pageScale(), 2.0);
}

// Saves and restores in the orders drawings make them (one after another, nested, a restore
// past the inner saves, tokens restored twice or after their outer one went): each restore
// brings back the state its save kept, clip included, however often the saves' room is used
// again, and a token no longer saved changes nothing.
TEST(Canvas, SavedStatesComeBackWhateverTheOrderOfSavesAndRestores)
{
    RecordingCanvas canvas(96, 96, 400, 400);
    canvas.setPageUnit(PageUnit::Pixel);
    /// Each token's state as its save found it; the canvas's state is marked by its page
    /// scale and clip (a rectangle per step).
    struct Saved
    {
        int token;
        double scale;
        std::size_t clipSteps;
        RectF lastClip;
    };
    std::vector<Saved> saved; // the saves in force, outermost first
    std::vector<int> gone;    // tokens whose saves were dropped
    int step = 0;
    auto change = [&] {
        ++step;
        canvas.setPageScale(1.0 + step / 8.0);
        canvas.setClip(RectF{double(step % 50), double(step % 30), 300.0 - step % 70, 200},
                       step % 3 == 0 ? CombineMode::Replace : CombineMode::Intersect);
    };
    auto lastClipOf = [&] {
        const auto &clip = canvas.state().clip;
        return clip.empty() ? RectF{} : clip.back().devicePath.bounds();
    };
    auto save = [&] {
        saved.push_back({canvas.save(), canvas.pageScale(), canvas.state().clip.size(),
                         lastClipOf()});
    };
    auto restoreAt = [&](std::size_t depth) {
        const Saved back = saved[depth];
        for (std::size_t i = depth; i < saved.size(); ++i)
            gone.push_back(saved[i].token);
        saved.resize(depth);
        canvas.restore(back.token);
        EXPECT_DOUBLE_EQ(canvas.pageScale(), back.scale) << "step " << step;
        EXPECT_EQ(canvas.state().clip.size(), back.clipSteps) << "step " << step;
        const RectF clip = lastClipOf();
        EXPECT_TRUE(clip.x == back.lastClip.x && clip.y == back.lastClip.y &&
                    clip.width == back.lastClip.width && clip.height == back.lastClip.height)
            << "step " << step;
        EXPECT_EQ(canvas.saveDepth(), int(depth));
    };
    // Each row: how many saves to make (a change after each), then the depth to restore to.
    const struct
    {
        int saves;
        std::size_t restoreTo;
    } rows[] = {{1, 0}, {1, 0}, {3, 0}, {2, 1}, {1, 2}, {2, 0}, {4, 2}, {1, 3},
                {1, 1}, {1, 2}, {0, 0}, {5, 4}, {1, 0}, {2, 2}, {3, 1}, {1, 0}};
    for (const auto &row : rows) {
        for (int i = 0; i < row.saves; ++i) {
            save();
            change();
        }
        if (row.restoreTo < saved.size())
            restoreAt(row.restoreTo);
        // A dropped token, its room perhaps used again by a later save, changes nothing.
        for (const int token : gone) {
            const double scale = canvas.pageScale();
            const std::size_t steps = canvas.state().clip.size();
            const int depth = canvas.saveDepth();
            canvas.restore(token);
            EXPECT_DOUBLE_EQ(canvas.pageScale(), scale) << "token " << token;
            EXPECT_EQ(canvas.state().clip.size(), steps) << "token " << token;
            EXPECT_EQ(canvas.saveDepth(), depth) << "token " << token;
        }
    }
    while (!saved.empty())
        restoreAt(saved.size() - 1);
    EXPECT_GT(gone.size(), 20u);
}

TEST(Canvas, ClipsReplaceIntersectAndExclude)
{
    RecordingCanvas canvas(96, 96, 200, 100);
    EXPECT_TRUE(canvas.isVisible({10, 10, 5, 5}));
    EXPECT_FALSE(canvas.isVisible({300, 10, 5, 5})) << "outside the device";
    canvas.setClip(RectF{0, 0, 50, 50}, CombineMode::Replace);
    canvas.setClip(RectF{20, 20, 100, 100}, CombineMode::Intersect);
    EXPECT_FALSE(canvas.isVisible({5, 5, 5, 5}));
    EXPECT_TRUE(canvas.isVisible({25, 25, 5, 5}));
    canvas.setClip(RectF{22, 22, 20, 20}, CombineMode::Exclude);
    EXPECT_FALSE(canvas.isVisible({25, 25, 5, 5}));
    EXPECT_TRUE(canvas.isVisible({44, 44, 2, 2}));
    // A zero-width rectangle (a vertical line) inside the clip is visible.
    EXPECT_TRUE(canvas.isVisible({45, 21, 0, 10}));
    const RectF bounds = canvas.clipBounds();
    EXPECT_DOUBLE_EQ(bounds.x, 20);
    EXPECT_DOUBLE_EQ(bounds.width, 30);
    // Clips are kept in device pixels: a later change of unit does not move them.
    canvas.setClip(RectF{1, 1, 1, 1}, CombineMode::Replace);
    canvas.setPageUnit(PageUnit::Inch);
    EXPECT_TRUE(canvas.isVisible({0.011, 0.011, 0.001, 0.001}));
    EXPECT_FALSE(canvas.isVisible({0.5, 0.5, 0.1, 0.1}));
}

// Under clips of upright rectangles (a tile's area, a cell's, one replacing the other), a
// rectangle is visible exactly when it is under the same clips given as four-cornered shapes:
// inside, apart, across a corner, on an edge from either side, a line along an edge, beyond
// the device; on a device with bounds and on one without.
TEST(Canvas, VisibilityUnderRectangleClipsIsThatUnderTheSameShapes)
{
    const std::vector<std::pair<RectF, CombineMode>> clips[] = {
        {{{20, 10, 100, 60}, CombineMode::Replace}},
        {{{20, 10, 100, 60}, CombineMode::Replace}, {{50.5, 0, 30, 200}, CombineMode::Intersect}},
        {{{20, 10, 100, 60}, CombineMode::Intersect}, {{150, 5, 30, 30}, CombineMode::Replace}},
        {{{-50, -50, 400, 400}, CombineMode::Replace}},
        {{{20, 10, 20, 10}, CombineMode::Replace}, {{40, 10, 10, 10}, CombineMode::Intersect}},
    };
    const RectF probes[] = {
        {30, 20, 5, 5},       {0, 0, 5, 5},        {115, 65, 10, 10},  {120, 20, 5, 5},
        {15, 20, 5, 5},       {120.0000001, 20, 5, 5}, {50, 70, 5, 5},  {50.5, 20, 0, 10},
        {80.5, 20, 0, 10},    {45, 20, 5.5, 5},    {80.5, 5, 3, 3},    {160, 10, 5, 5},
        {180, 35, 4, 4},      {179.9, 34.9, 4, 4}, {60, 20, 0, 0},     {199, 99, 5, 5},
        {30, 20, 1e-9, 1e-9}, {25, 5, 30, 30},     {400, 20, 5, 5},
    };
    int asked = 0, visible = 0;
    for (const bool bounded : {true, false}) {
        for (std::size_t c = 0; c < std::size(clips); ++c) {
            const double width = bounded ? 200 : 0, height = bounded ? 100 : 0;
            RecordingCanvas byRectangles(96, 96, width, height), byShapes(96, 96, width, height);
            for (const auto &[rect, mode] : clips[c]) {
                byRectangles.setClip(rect, mode);
                CanvasPath corners;
                corners.addPolygon({{rect.x, rect.y}, {rect.right(), rect.y},
                                    {rect.right(), rect.bottom()}, {rect.x, rect.bottom()}});
                byShapes.setClip(corners, mode);
            }
            for (const RectF &probe : probes) {
                EXPECT_EQ(byRectangles.isVisible(probe), byShapes.isVisible(probe))
                    << "clip " << c << (bounded ? "" : " without bounds") << ", probe " << probe.x
                    << ", " << probe.y << ", " << probe.width << ", " << probe.height;
                ++asked;
                visible += byShapes.isVisible(probe) ? 1 : 0;
            }
        }
    }
    // Both answers are met.
    EXPECT_GT(visible, 20);
    EXPECT_LT(visible, asked - 20);
}

TEST(Canvas, NonFiniteInputDrawsNothingAndIsLoggedAsDropped)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    RecordingCanvas canvas;
    const Pen pen = solidPen({0xFF000000}, 1);
    canvas.drawLine(pen, {0, 0}, {nan, 1});
    canvas.drawLines(pen, {{0, 0}, {1, inf}});
    canvas.fillRectangle(Brush::solid({0xFFFF0000}), {0, 0, inf, 1});
    canvas.drawLine(solidPen({0xFF000000}, nan), {0, 0}, {1, 1});
    canvas.drawText(QStringLiteral("x"), {QStringLiteral("Arial"), nan, 0}, {0, 0, 1, 1}, {},
                    Brush::solid({}));
    canvas.setPageScale(inf);
    canvas.setPageScale(0);
    canvas.setWorldTransform(Matrix(1, 0, 0, 1, nan, 0));
    canvas.setClip(RectF{nan, 0, 1, 1}, CombineMode::Replace);
    EXPECT_EQ(canvas.droppedCount(), 9);
    EXPECT_DOUBLE_EQ(canvas.pageScale(), 1.0);
    EXPECT_TRUE(canvas.worldTransform().isIdentity());
    EXPECT_FALSE(canvas.hasClip());
    EXPECT_EQ(canvas.log(),
              QStringList({"dropped drawLine", "dropped drawLines", "dropped fillRectangle",
                           "dropped drawLine", "dropped drawText", "dropped setPageScale",
                           "dropped setPageScale", "dropped setWorldTransform", "dropped setClip"}));
}

TEST(RecordingCanvas, LogsEachOperationAfterTheStateInForce)
{
    RecordingCanvas canvas(96, 96, 100, 100);
    canvas.setPageUnit(PageUnit::Inch);
    canvas.setSmoothing(SmoothingMode::HighQuality);
    Pen pen = solidPen(Color::fromArgb(255, 255, 0, 0), 0.02);
    pen.dash = DashStyle::Dash;
    pen.endDecoration = {CustomCap::Kind::Arrow, 4, 3, 1};
    canvas.drawLine(pen, {0, 0}, {1, 0.5});
    canvas.drawLine(pen, {0, 1}, {1, 1});
    const int token = canvas.save();
    canvas.setClip(RectF{0, 0, 1, 1}, CombineMode::Replace);
    canvas.fillRectangle(Brush::solid(Color::fromColorRef(0x0000FF)), {0.25, 0.25, 0.5, 0.5});
    canvas.restore(token);
    canvas.addComment("Text Charset=0");
    canvas.drawText(QStringLiteral("Name"), {QStringLiteral("Arial"), 10, 1}, {0, 0, 1, 0.2}, {},
                    Brush::solid({0xFF000000}));
    const QStringList expected = {
        "state unit=Inch scale=1 world=[1,0,0,1,0,0] smoothing=2 clip=none",
        "drawLine pen(#ffff0000 w=0.02 dash=1 ends=none/arrow(4,3,1)) (0,0)-(1,0.5)",
        "drawLine pen(#ffff0000 w=0.02 dash=1 ends=none/arrow(4,3,1)) (0,1)-(1,1)",
        "save #1",
        "state unit=Inch scale=1 world=[1,0,0,1,0,0] smoothing=2 clip={replace rect[0,0 96x96]}",
        "fillRectangle solid(#ffff0000) rect[0.25,0.25 0.5x0.5]",
        "restore #1",
        "state unit=Inch scale=1 world=[1,0,0,1,0,0] smoothing=2 clip=none",
        "comment \"Text Charset=0\"",
        "drawText \"Name\" font(Arial 10pt style=1) [0,0 1x0.2] format(flags=0 align=0/0 trim=0) "
        "solid(#ff000000)",
    };
    EXPECT_EQ(canvas.log(), expected) << canvas.text().toStdString();
}

/// Pixels of a colour close to `c` in the image.
int countNear(const QImage &image, QColor c, int tolerance = 60)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (std::abs(p.red() - c.red()) + std::abs(p.green() - c.green()) +
                    std::abs(p.blue() - c.blue()) <
                tolerance)
                ++count;
        }
    return count;
}

QImage whiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.setDotsPerMeterX(3780); // 96 dpi
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    return image;
}

TEST(QtCanvas, DrawsInInchesAtTheDeviceResolution)
{
    QImage image = whiteImage(200, 100);
    {
        QtCanvas canvas(image);
        EXPECT_NEAR(canvas.dpiX(), 96, 0.5);
        canvas.setPageUnit(PageUnit::Inch);
        // One inch square from (0.5, 0.25) inch: pixels 48..144 by 24..120, clipped at 100.
        canvas.fillRectangle(Brush::solid({0xFF0000FF}), {0.5, 0.25, 1, 1});
    }
    EXPECT_EQ(image.pixelColor(49, 30), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(142, 98), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(46, 30), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(146, 30), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(60, 20), QColor(Qt::white));
}

// A canvas over a painter the caller set up (its own view transform, its world transform
// the one the canvas draws with, hints set or not) draws what a canvas over a plain painter
// draws: the canvas's transform replaces the painter's, view transform included.
TEST(QtCanvas, APaintersOwnTransformAndHintsGiveWayToTheCanvas)
{
    auto drawn = [](const std::function<void(QPainter &)> &setUp) {
        QImage image(120, 90, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        setUp(painter);
        {
            QtCanvas canvas(painter);
            canvas.setPageUnit(PageUnit::Pixel);
            canvas.setSmoothing(SmoothingMode::None);
            canvas.fillRectangle(Brush::solid(Color::fromArgb(255, 200, 40, 40)),
                                 {10.5, 10.25, 40, 30});
            canvas.setSmoothing(SmoothingMode::AntiAlias);
            canvas.drawLine(solidPen(Color::fromArgb(255, 0, 0, 160), 1.5), {5, 70}, {110, 52});
            canvas.setWorldTransform(Matrix::translation(30, 5));
            canvas.drawRectangle(solidPen(Color::fromArgb(255, 0, 120, 0), 1), {50, 20, 25, 25});
        }
        return image;
    };
    const QImage plain = drawn([](QPainter &) {});
    const struct
    {
        const char *name;
        std::function<void(QPainter &)> setUp;
    } rows[] = {
        {"a window over half the device",
         [](QPainter &p) {
             p.setTransform(QTransform());
             p.setWindow(0, 0, 60, 45);
         }},
        {"a viewport moved", [](QPainter &p) { p.setViewport(7, 3, 120, 90); }},
        {"a world scale", [](QPainter &p) { p.setTransform(QTransform::fromScale(2, 2)); }},
        {"smoothing on",
         [](QPainter &p) {
             p.setRenderHint(QPainter::Antialiasing, true);
             p.setRenderHint(QPainter::SmoothPixmapTransform, false);
         }},
    };
    for (const auto &row : rows)
        EXPECT_EQ(drawn(row.setUp), plain) << row.name;
}

TEST(QtCanvas, ExcludedClipAndRestoredStateApply)
{
    QImage image = whiteImage(100, 100);
    {
        QtCanvas canvas(image);
        const int token = canvas.save();
        canvas.setClip(RectF{40, 40, 20, 20}, CombineMode::Exclude);
        canvas.fillRectangle(Brush::solid({0xFFFF0000}), {0, 0, 100, 50});
        canvas.restore(token);
        canvas.fillRectangle(Brush::solid({0xFF00FF00}), {0, 50, 100, 50});
    }
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(50, 45), QColor(Qt::white)) << "cut out of the clip";
    EXPECT_EQ(image.pixelColor(50, 55), QColor(Qt::green)) << "the clip was restored";
}

TEST(QtCanvas, DashesFollowTheLineWidthAndArrowHeadsAreFilled)
{
    QImage image = whiteImage(200, 60);
    {
        QtCanvas canvas(image);
        Pen pen = solidPen({0xFF000000}, 4);
        pen.dash = DashStyle::Dash; // 12 on, 4 off
        canvas.drawLine(pen, {0, 10}, {160, 10});
        Pen arrow = solidPen({0xFFFF0000}, 4);
        arrow.endDecoration = {CustomCap::Kind::Arrow, 4, 3, 0};
        canvas.drawLine(arrow, {0, 40}, {180, 40});
    }
    // Dash pattern: [0,12) drawn, [12,16) gap.
    EXPECT_EQ(image.pixelColor(6, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(14, 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(22, 10), QColor(Qt::black));
    // The head is 16 long and 12 wide, its tip at x 180: wider than the line near its base.
    EXPECT_EQ(image.pixelColor(166, 35), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(150, 35), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(184, 40), QColor(Qt::white));
}

TEST(QtCanvas, NonFiniteLineDrawsNothing)
{
    QImage image = whiteImage(50, 50);
    {
        QtCanvas canvas(image);
        canvas.drawLine(solidPen({0xFF000000}, 3), {0, 0},
                        {std::numeric_limits<double>::infinity(), 20});
        EXPECT_EQ(canvas.droppedCount(), 1);
    }
    EXPECT_EQ(countNear(image, Qt::black), 0);
}

TEST(QtCanvas, TextIsDrawnInTheLayoutBox)
{
    QImage image = whiteImage(200, 60);
    {
        QtCanvas canvas(image);
        canvas.setPageUnit(PageUnit::Inch);
        TextFormat format;
        format.align = TextAlign::Far;
        canvas.drawText(QStringLiteral("Zentrel"), {QStringLiteral("Arial"), 14, 0},
                        {0, 0, 2, 0.5}, format, Brush::solid({0xFF000000}));
    }
    int leftHalf = 0, rightHalf = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if (image.pixelColor(x, y).lightness() < 128)
                (x < 100 ? leftHalf : rightHalf)++;
    EXPECT_GT(rightHalf, 50) << "right-aligned text";
    EXPECT_EQ(leftHalf, 0);
}

TEST(QtCanvas, AHugeFontIsDrawnWhereItsLinesAreMeasured)
{
    // A strip across the letter, 0.6 of an em below the top of its box: at 1,500 points
    // (2,000 pixels an em at 96 dpi) and ten times larger, beyond what the font engine's
    // metrics hold; the larger letter crosses the strip ten times as wide.
    struct SCrossing
    {
        int first = -1;
        int last = -1;
    };
    auto crossing = [](double points) {
        const double em = points * 96.0 / 72.0;
        QImage image = whiteImage(int(2 * em), 3);
        {
            QtCanvas canvas(image);
            canvas.drawText(QStringLiteral("H"), {QStringLiteral("Arial"), points, 0},
                            {0, 1 - 0.6 * em, 2 * em, 2 * em}, {}, Brush::solid({0xFF000000}));
        }
        SCrossing out;
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, 1).lightness() < 128) {
                if (out.first < 0)
                    out.first = x;
                out.last = x;
            }
        return out;
    };
    const SCrossing small = crossing(1500);
    const SCrossing huge = crossing(15000);
    ASSERT_GT(small.first, 0);
    ASSERT_GT(huge.first, 0) << "the letter is drawn where its line is";
    EXPECT_NEAR(huge.first, 10.0 * small.first, 0.02 * 10 * small.first);
    EXPECT_NEAR(huge.last, 10.0 * small.last, 0.02 * 10 * small.last);
}

} // namespace zt::test::CanvasTest

#include "Common/TestSupport/ImageCompare.h"

namespace zt::test::CanvasTest {

TEST(QtCanvas, AxisAlignedDashesFilledMatchTheStrokedOnes)
{
    // The same dashed lines as one segment each (filled as rectangles) and as three collinear
    // points (stroked as an outline) must look alike, anti-aliased or not.
    for (SmoothingMode smoothing : {SmoothingMode::HighQuality, SmoothingMode::Default}) {
        QImage filled = whiteImage(300, 120), stroked = whiteImage(300, 120);
        for (QImage *image : {&filled, &stroked}) {
            QtCanvas canvas(*image);
            canvas.setSmoothing(smoothing);
            canvas.setPageUnit(PageUnit::Inch);
            Pen pen = solidPen(Color::fromArgb(255, 0, 0, 128), 1.5 / 72);
            for (int row = 0; row < 4; ++row) {
                pen.dash = row % 2 ? DashStyle::Dot : DashStyle::Dash;
                const double y = 0.2 + row * 0.27, x0 = 0.1 + row * 0.013, x1 = 2.9;
                if (image == &filled)
                    canvas.drawLine(pen, {x0, y}, {x1, y});
                else
                    canvas.drawLines(pen, {{x0, y}, {(x0 + x1) / 2, y}, {x1, y}});
            }
        }
        const ImageDifference d = compareImages(filled, stroked);
        EXPECT_TRUE(d.sameSize);
        EXPECT_LE(d.share(), 0.002) << int(smoothing) << ": " << d.differing << " pixels";
    }
}

} // namespace zt::test::CanvasTest

namespace zt::test::CanvasTest {

TEST(QtCanvas, EllipsisTrimmingKeepsTheTextInItsBox)
{
    auto inkRight = [](bool ellipsis) {
        QImage image = whiteImage(200, 30);
        {
            QtCanvas canvas(image);
            TextFormat format;
            format.flags = TextFormat::NoWrap | TextFormat::NoClip;
            format.trimming = ellipsis ? 3 : 2;
            canvas.drawText(QStringLiteral("Head of Regional Sales and Marketing"),
                            {QStringLiteral("Arial"), 10, 0}, {0, 0, 80, 30}, format,
                            Brush::solid({0xFF000000}));
        }
        int right = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 200; ++x)
                if (image.pixelColor(x, y).lightness() < 160)
                    right = std::max(right, x);
        return right;
    };
    EXPECT_LT(inkRight(true), 82);
    EXPECT_GT(inkRight(false), 100) << "without trimming the line runs on";
}

} // namespace zt::test::CanvasTest
