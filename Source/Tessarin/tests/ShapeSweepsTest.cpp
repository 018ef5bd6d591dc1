// The paths a shadow copy of each outline sweeps when moved, narrowed or widened, worked by
// hand; the guards that keep every path free of NaN for rectangles without area and for
// coincident centres; and what the outlines draw with GDI+ and GDI.

#include "Corvalin/Styles/BoxStyle.h"
#include "Platform/Canvas/CanvasPath.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Tessarin/Shapes/ZTShape.h"
#include "Tessarin/Shapes/ZTTriangleShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kvx::test::ShapeSweepsTest {

using zt::gfx::CanvasPath;
using zt::gfx::PageUnit;
using zt::gfx::PointF;

constexpr double kNear = 1e-9;

std::string rectText(const CDRect &r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

/// Every code the table holds, and two it does not.
const std::int32_t kAllCodes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 100, 101, 102, 57, -3};

TEST(ShapeSweeps, ShapedOutlinesSweepBandsBetweenTheirVertices)
{
    const CDRect box(0, 0, 4, 2);
    const struct
    {
        std::int32_t code;
        CDRect source, target;
        std::vector<PointF> points;
        const char *why;
    } cases[] = {
        {bsRhombus,
         box,
         CDRect(0, 1, 4, 3),
         {{2, 2}, {2, 3}, {2, 1}, {2, 0}},
         "straight down: bottom and top vertices"},
        {bsRhombus,
         box,
         CDRect(1, 1, 5, 3),
         {{0, 1}, {1, 2}, {5, 2}, {4, 1}},
         "along an edge: the left and right vertices"},
        {bsTriangle,
         box,
         CDRect(2, 0, 6, 2),
         {{0, 2}, {2, 2}, {4, 0}, {2, 0}},
         "moved right: the left corner and the apex"},
        {bsTriangle,
         box,
         CDRect(0, 1, 4, 3),
         {{4, 2}, {4, 3}, {0, 3}, {0, 2}},
         "moved down: the base corners"},
        {bsCircle,
         CDRect(0, 0, 2, 2),
         CDRect(2, 0, 4, 2),
         {{1, 2}, {1, 0}, {3, 0}, {3, 2}},
         "moved right: the tangents at top and bottom"},
        {bsOctagon,
         box,
         CDRect(1, 1, 5, 3),
         {{0, 1.5}, {4, 0.5}, {5, 1.5}, {1, 2.5}},
         "the rectangles inside the vertical cuts"},
        {CZTShape::kCommentShape,
         box,
         CDRect(1, 1, 5, 3),
         {{0.125, 2}, {4, 0}, {5, 1}, {1.125, 3}},
         "the body right of the pointer"},
    };
    for (const auto &c : cases) {
        CanvasPath path;
        CZTShape::GetMovePath(c.code, c.source, c.target, path, PageUnit::Inch);
        ASSERT_EQ(path.figures().size(), 1u) << c.why;
        const auto &points = path.figures()[0].points;
        ASSERT_EQ(points.size(), c.points.size()) << c.why;
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].x, c.points[i].x, kNear) << c.why << " point " << i;
            EXPECT_NEAR(points[i].y, c.points[i].y, kNear) << c.why << " point " << i;
        }
    }
}

TEST(ShapeSweeps, TriangleAndCircleCopiesNarrowedAndWidened)
{
    // A triangle widened from (1, 1, 3, 2) to the box: a trapezoid from the apex line to the
    // base.
    CanvasPath enlarge;
    CZTShape::GetEnlargePath(bsTriangle, CDRect(1, 1, 3, 2), CDRect(0, 0, 4, 2), enlarge,
                             PageUnit::Inch);
    ASSERT_EQ(enlarge.figures().size(), 1u);
    EXPECT_EQ(enlarge.figures()[0].points, (std::vector<PointF>{{1, 0}, {3, 0}, {4, 2}, {0, 2}}));

    // The narrowed triangle keeps the source's proportions on the target's base.
    CanvasPath shrinked;
    CZTShape::GetShrinkedShapePath(bsTriangle, CDRect(0, 0, 4, 2), CDRect(1, 0, 3, 2), shrinked,
                                   PageUnit::Inch);
    ASSERT_EQ(shrinked.figures().size(), 1u);
    EXPECT_EQ(shrinked.figures()[0].points, (std::vector<PointF>{{1, 2}, {2, 1}, {3, 2}}));
    // A source without width adds nothing.
    using Copy = void (*)(std::int32_t, const CDRect &, const CDRect &, CanvasPath &, PageUnit);
    for (Copy op : {Copy(&CZTShape::GetShrinkedShapePath), Copy(&CZTShape::GetShrinkPath)}) {
        CanvasPath none;
        op(bsTriangle, CDRect(1, 0, 1, 2), CDRect(1, 0, 3, 2), none, PageUnit::Inch);
        EXPECT_TRUE(none.isEmpty());
    }

    // The narrowed ellipse stays inside the target's width and keeps its height.
    CanvasPath narrowed;
    CZTShape::GetShrinkedShapePath(bsCircle, CDRect(0, 0, 4, 2), CDRect(1, 0, 3, 2), narrowed,
                                   PageUnit::Inch);
    ASSERT_EQ(narrowed.figures().size(), 1u);
    EXPECT_FALSE(narrowed.figures()[0].closed);
    const zt::gfx::RectF bounds = narrowed.bounds();
    // Arcs are flattened into segments of at most 7.5 degrees: the sides sag a little inwards.
    EXPECT_GE(bounds.x, 1 - kNear);
    EXPECT_LE(bounds.x, 1.02);
    EXPECT_LE(bounds.right(), 3 + kNear);
    EXPECT_GE(bounds.right(), 2.98);
    EXPECT_LE(bounds.height, 2 + kNear);
    EXPECT_GT(bounds.height, 1.5);

    // The widened ellipse is a stadium: two half ellipses and the rectangle between.
    CanvasPath stadium;
    CZTShape::GetEnlargedShapePath(bsCircle, CDRect(0, 0, 2, 2), CDRect(0, 0, 4, 2), stadium,
                                   PageUnit::Inch);
    ASSERT_EQ(stadium.figures().size(), 3u);
    EXPECT_EQ(stadium.bounds(), (zt::gfx::RectF{0, 0, 4, 2}));
    EXPECT_EQ(stadium.figures()[2].kind, CanvasPath::Figure::Kind::Rectangle);
}

TEST(ShapeSweeps, CoincidentCentresGiveEmptyCircleBands)
{
    const CDRect source(0, 0, 2, 2);
    CanvasPath move, shrink, widen;
    // The same centre: the motion has no direction.
    CZTShape::GetMovePath(bsCircle, source, CDRect(-1, -1, 3, 3), move, PageUnit::Inch);
    EXPECT_TRUE(move.isEmpty());
    // The target's right end circle on the source's centre.
    CZTShape::GetShrinkPath(bsCircle, source, CDRect(-1, 0, 2, 2), shrink, PageUnit::Inch);
    EXPECT_TRUE(shrink.isEmpty());
    CZTShape::GetEnlargePath(bsCircle, source, CDRect(-1, 0, 2, 2), widen, PageUnit::Inch);
    EXPECT_TRUE(widen.isEmpty());
    // A copy narrowed so far that its right end circle lies left of the source's centre:
    // the shrink band closes in one point under the centre, the enlarge band keeps four.
    const CDRect narrowed(-2, 0.1, 1, 2.1);
    CanvasPath closing, open;
    CZTShape::GetShrinkPath(bsCircle, source, narrowed, closing, PageUnit::Inch);
    CZTShape::GetEnlargePath(bsCircle, source, narrowed, open, PageUnit::Inch);
    ASSERT_EQ(closing.figures().size(), 1u);
    ASSERT_EQ(open.figures().size(), 1u);
    const std::vector<PointF> three{{0.900496280979001, 1.9950371902099893},
                                    {1.099503719020999, 1.9950371902099893},
                                    {1, 2.004987562112089}};
    const std::vector<PointF> four{{0.900496280979001, 1.9950371902099893},
                                   {1.099503719020999, 1.9950371902099893},
                                   {0.09950371902099901, 2.0950371902099896},
                                   {-1.099503719020999, 2.0950371902099896}};
    for (const auto &[path, expected] :
         {std::pair{&closing, &three}, std::pair{&open, &four}}) {
        const auto &points = path->figures()[0].points;
        ASSERT_EQ(points.size(), expected->size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].x, (*expected)[i].x, kNear) << i;
            EXPECT_NEAR(points[i].y, (*expected)[i].y, kNear) << i;
        }
    }
    // A real widening gives a band.
    CanvasPath band;
    CZTShape::GetEnlargePath(bsCircle, source, CDRect(0, 0, 4, 2), band, PageUnit::Inch);
    EXPECT_EQ(band.figures().size(), 1u);
    EXPECT_TRUE(band.isFinite());
}

TEST(ShapeSweeps, RectanglesWithoutAreaNeverYieldNaN)
{
    const CDRect normal(0, 0, 4, 2);
    const CDRect degenerate[] = {CDRect(1, 1, 1, 1), CDRect(0, 0, 0, 2), CDRect(0, 0, 3, 0),
                                 CDRect(2, 2, 1, 1)};
    using Band = void (*)(std::int32_t, const CDRect &, const CDRect &, CanvasPath &, PageUnit);
    const Band bands[] = {&CZTShape::GetMovePath, &CZTShape::GetShrinkPath,
                          &CZTShape::GetEnlargePath};
    const Band outlines[] = {&CZTShape::GetShrinkedShapePath, &CZTShape::GetEnlargedShapePath};
    for (std::int32_t code : kAllCodes) {
        // A rectangle barely above zero has area: its bands are drawn, and stay finite.
        const CDRect tiny(0, 0, 1e-300, 1e-300);
        for (Band band : bands) {
            CanvasPath from, to;
            band(code, tiny, normal, from, PageUnit::Inch);
            band(code, normal, tiny, to, PageUnit::Inch);
            EXPECT_TRUE(from.isFinite() && to.isFinite()) << code;
        }
        for (const CDRect &rect : degenerate) {
            const std::string what = std::to_string(code) + " " + rectText(rect);
            for (PageUnit unit : {PageUnit::Inch, PageUnit::Pixel, PageUnit::Point}) {
                // The outline itself: plain and finite.
                CanvasPath outline;
                CZTShape::GetGraphicPath(code, rect, outline, unit);
                EXPECT_FALSE(outline.isEmpty()) << what;
                EXPECT_TRUE(outline.isFinite()) << what;
                // Bands with a side without area are empty.
                for (Band band : bands) {
                    CanvasPath from, to;
                    band(code, rect, normal, from, unit);
                    band(code, normal, rect, to, unit);
                    EXPECT_TRUE(from.isEmpty()) << what;
                    // A triangle's narrowed copy takes the source's proportions: a target
                    // with width but no height gets them, and its band.
                    const bool reshaped =
                        dynamic_cast<const CTriangleShape *>(&CZTShape::ForCode(code)) &&
                        band == bands[1] && rect.Width() > 0;
                    EXPECT_EQ(to.isEmpty(), !reshaped) << what;
                    EXPECT_TRUE(to.isFinite()) << what;
                }
                for (Band copy : outlines) {
                    CanvasPath from, to;
                    copy(code, rect, normal, from, unit);
                    copy(code, normal, rect, to, unit);
                    EXPECT_TRUE(from.isFinite()) << what;
                    EXPECT_TRUE(to.isFinite()) << what;
                }
            }
            CDRect inner;
            CZTShape::GetInnerGraphicRect(code, rect, inner, 0.1, 0.02);
            EXPECT_TRUE(std::isfinite(inner.left + inner.top + inner.right + inner.bottom)) << what;
            CanvasPath innerPath;
            CZTShape::GetInnerGraphicPath(code, rect, innerPath, 0.1, 0.02);
            EXPECT_TRUE(innerPath.isFinite()) << what;
            const CDPoint offset =
                CZTShape::GetSymbolPointOffset(code, false, rect, 0.05, CDSize(0.1, 0.1));
            EXPECT_TRUE(std::isfinite(offset.x) && std::isfinite(offset.y)) << what;
            double first = 0, second = 0;
            CZTShape::GetHorzBoundIntersect(code, rect, rect.top, first, second);
            CZTShape::GetVertBoundIntersect(code, rect, rect.left, first, second);
            EXPECT_TRUE(std::isfinite(first) && std::isfinite(second)) << what;
            CDRect text = rect;
            CZTShape::ForCode(code).MakeInner(text, false);
            CZTShape::ForCode(code).MakeOuter(text, false);
            EXPECT_TRUE(std::isfinite(text.left + text.top + text.right + text.bottom)) << what;
        }
    }
}

TEST(ShapeSweeps, DrawingKeepsThePenInsideAndAddsTheInnerFigure)
{
    zt::gfx::Pen pen;
    pen.width = 0.1;
    const struct
    {
        std::int32_t code;
        QStringList log;
        const char *why;
    } cases[] = {
        {bsRectangle,
         {QStringLiteral("drawRectangle pen(#ff000000 w=0.1) rect[0.05,0.05 3.9x1.9]")},
         "deflated by half the pen"},
        {bsOctagon,
         {QStringLiteral("drawPath pen(#ff000000 w=0.1) (0.525,0.05)-(3.475,0.05)-(3.95,0.525)-"
                         "(3.95,1.475)-(3.475,1.95)-(0.525,1.95)-(0.05,1.475)-(0.05,0.525) z")},
         "the octagon of the deflated rectangle"},
        {bsTriangleInRect,
         {QStringLiteral("drawPath pen(#ff000000 w=0.1) rect[0.05,0.05 3.9x1.9]"),
          QStringLiteral("drawLines pen(#ff000000 w=0.1) (0.1,1.9)-(2,0.15)-(3.9,1.9)")},
         "the outline, then the triangle inside the whole pen width"},
        {bsInvTriangleInRect,
         {QStringLiteral("drawPath pen(#ff000000 w=0.1) rect[0.05,0.05 3.9x1.9]"),
          QStringLiteral("drawLines pen(#ff000000 w=0.1) (0.1,0.1)-(2,1.85)-(3.9,0.1)")},
         "apex down"},
        {bsCircleInSquare,
         {QStringLiteral("drawPath pen(#ff000000 w=0.1) rect[0.05,0.05 3.9x1.9]"),
          QStringLiteral("drawEllipse pen(#ff000000 w=0.1) ellipse[0.15,0.15 3.7x1.7]")},
         "the ellipse half a pen further in"},
        {CZTShape::kCommentShape,
         {QStringLiteral("drawPolygon pen(#ff000000 w=0.1) (0.175,0.05)-(3.95,0.05)-(3.95,1.95)-"
                         "(0.175,1.95)-(0.175,0.75)-(0.05,0.625)-(0.175,0.5) z")},
         "each point half the pen inwards"},
    };
    for (const auto &c : cases) {
        zt::gfx::RecordingCanvas canvas;
        canvas.setPageUnit(PageUnit::Inch);
        canvas.clearLog();
        CZTShape::DrawShape(c.code, canvas, CDRect(0, 0, 4, 2), pen, 0.1);
        QStringList drawn = canvas.log();
        drawn.removeIf(
            [](const QString &line) { return line.startsWith(QLatin1String("state ")); });
        EXPECT_EQ(drawn, c.log) << c.why << "\n" << canvas.text().toStdString();
    }
}

TEST(ShapeSweeps, CommentPointerIsHalfAnInchInEveryUnit)
{
    const struct
    {
        PageUnit unit;
        CDRect rect;
        std::vector<PointF> points;
    } cases[] = {
        {PageUnit::Inch,
         CDRect(0, 0, 4, 2),
         {{0.125, 0}, {4, 0}, {4, 2}, {0.125, 2}, {0.125, 0.75}, {0, 0.625}, {0.125, 0.5}}},
        {PageUnit::Point,
         CDRect(0, 0, 300, 200),
         {{9, 0}, {300, 0}, {300, 200}, {9, 200}, {9, 54}, {0, 45}, {9, 36}}},
        {PageUnit::Pixel,
         CDRect(0, 0, 300, 200),
         {{12, 0}, {300, 0}, {300, 200}, {12, 200}, {12, 72}, {0, 60}, {12, 48}}},
    };
    for (const auto &c : cases) {
        CanvasPath path;
        CZTShape::GetGraphicPath(CZTShape::kCommentShape, c.rect, path, c.unit);
        ASSERT_EQ(path.figures().size(), 1u) << int(c.unit);
        EXPECT_TRUE(path.figures()[0].closed);
        EXPECT_EQ(path.figures()[0].points, c.points) << int(c.unit);
    }
}

/// The GDI call an outline makes for the rectangle (0, 0, 200, 100) on a 96 dpi device.
QString gdiCall(std::int32_t code)
{
    zt::gfx::RecordingCanvas canvas(96, 96);
    zt::gfx::GdiDc dc(canvas);
    CZTShape::DrawShape(code, dc, CDRect(0, 0, 200, 100));
    for (const QString &line : canvas.log())
        if (line.startsWith(QLatin1String("note gdi ")))
            return line.mid(5);
    return {};
}

TEST(ShapeSweeps, GdiDrawingsInDevicePixels)
{
    const struct
    {
        std::int32_t code;
        QString polygon;
        const char *why;
    } cases[] = {
        {CZTShape::kCommentShape,
         QStringLiteral("gdi Polygon (12,0)-(200,0)-(200,100)-(12,100)-(12,72)-(0,60)-(12,48)"),
         "s = 48, q = 12 at 96 dots per inch"},
        {bsOctagon,
         QStringLiteral("gdi Polygon (25,0)-(175,0)-(200,25)-(200,75)-(175,100)-(25,100)-(0,75)-"
                        "(0,25)"),
         "a quarter of the smaller side"},
        {bsTriangle, QStringLiteral("gdi Polygon (0,100)-(100,0)-(200,100)"), "apex at the centre"},
        {bsRectangle, QStringLiteral("gdi Rectangle (0,0)-(200,100)"), "a rectangle"},
        {bsRhombus, QStringLiteral("gdi Rectangle (0,0)-(200,100)"),
         "no GDI drawing of its own: a rectangle"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(gdiCall(c.code), c.polygon) << c.why;
    }
    // The rounded and elliptic GDI outlines are polygons within the rectangle.
    for (std::int32_t code : {bsRoundRect, bsCircle}) {
        const QString call = gdiCall(code);
        EXPECT_TRUE(call.startsWith(QStringLiteral("gdi Polygon (0,"))) << call.toStdString();
        EXPECT_FALSE(call.contains(QStringLiteral("-1"))) << call.toStdString();
        EXPECT_FALSE(call.contains(QStringLiteral("201"))) << call.toStdString();
    }
}

} // namespace kvx::test::ShapeSweepsTest
