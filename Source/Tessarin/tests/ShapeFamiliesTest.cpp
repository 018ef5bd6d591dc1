// The outline classes behind the shape codes: what each code answers (class, name, icon,
// joins and queries), and hand-worked tables of connector crossings, symbol offsets, text
// areas, interiors and corner radii per outline. Sweep bands, drawings and the NaN guards
// are in ShapeSweepsTest.

#include "Corvalin/Styles/BoxStyle.h"
#include "Platform/Canvas/CanvasPath.h"
#include "Tessarin/Shapes/ZTCircleInSquareShape.h"
#include "Tessarin/Shapes/ZTCircleInTriangleShape.h"
#include "Tessarin/Shapes/ZTCircleShape.h"
#include "Tessarin/Shapes/ZTCommentShape.h"
#include "Tessarin/Shapes/ZTInvTriangleInRectangleShape.h"
#include "Tessarin/Shapes/ZTOWMRoundRectShape.h"
#include "Tessarin/Shapes/ZTOctagonShape.h"
#include "Tessarin/Shapes/ZTRectShape.h"
#include "Tessarin/Shapes/ZTRhombusShape.h"
#include "Tessarin/Shapes/ZTRoundRectShape.h"
#include "Tessarin/Shapes/ZTShape.h"
#include "Tessarin/Shapes/ZTTriangleInRectangleShape.h"
#include "Tessarin/Shapes/ZTTriangleShape.h"
#include "Tessarin/Views/ChartUnits.h"

#include <QtGui/QImage>

#include <random>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <typeinfo>

namespace kvx::test::ShapeFamiliesTest {

using zt::gfx::CanvasPath;
using zt::gfx::PageUnit;
using zt::gfx::PointF;

constexpr double kNear = 1e-9;

std::string rectText(const CDRect &r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

TEST(ShapeFamilies, EachCodeAnswersItsClassNameIconAndQueries)
{
    const struct
    {
        std::int32_t code;
        const std::type_info &type;
        const char *name; ///< nullptr: no name
        std::uint32_t icon;
        zt::gfx::LineJoin join;
        bool rectangle, dcDrawing, clipForGrid, internal;
    } cases[] = {
        {0, typeid(CRectShape), "Rectangle", 3302, zt::gfx::LineJoin::Miter, true, true, false,
         false},
        {1, typeid(CRectShape), "Rectangle", 3302, zt::gfx::LineJoin::Miter, true, true, false,
         false},
        {2, typeid(CRoundRectShape), "Round Rectangle", 3301, zt::gfx::LineJoin::Miter, false, true,
         false, false},
        {3, typeid(COctagonShape), "Octagon", 3304, zt::gfx::LineJoin::Miter, false, true, false,
         false},
        {4, typeid(CTriangleShape), "Triangle", 3306, zt::gfx::LineJoin::Round, false, true, true,
         false},
        {5, typeid(CCircleShape), "Circle", 3307, zt::gfx::LineJoin::Miter, false, true, true,
         false},
        {6, typeid(CTriangleInRectangleShape), "Triangle in Rectangle", 3308,
         zt::gfx::LineJoin::Miter, true, false, false, true},
        {7, typeid(CCircleInSquareShape), "Circle in Rectangle", 3309, zt::gfx::LineJoin::Miter,
         true, false, false, true},
        {8, typeid(CCircleInTriangleShape), "Circle in Triangle", 3310, zt::gfx::LineJoin::Round,
         false, false, true, true},
        {9, typeid(CInvTriangleInRectangleShape), "Inverted Triangle in Rectangle", 3311,
         zt::gfx::LineJoin::Miter, true, false, false, true},
        {100, typeid(CCommentShape), nullptr, CZTShape::kNoShapeResource, zt::gfx::LineJoin::Miter,
         false, true, false, false},
        {101, typeid(CRhombusShape), "Rhombus", 3303, zt::gfx::LineJoin::Miter, false, false, true,
         false},
        {102, typeid(COWMRoundRectShape), "Round Rectangle", 3301, zt::gfx::LineJoin::Miter, false,
         true, false, false},
        {57, typeid(CRectShape), "Rectangle", 3302, zt::gfx::LineJoin::Miter, true, true, false,
         false},
    };
    for (const auto &c : cases) {
        const CZTShape &shape = CZTShape::ForCode(c.code);
        EXPECT_TRUE(typeid(shape) == c.type) << c.code << " is " << typeid(shape).name();
        QString name = QStringLiteral("stale");
        EXPECT_EQ(CZTShape::GetShapeName(c.code, name), c.name != nullptr) << c.code;
        if (c.name) {
            EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.code;
        }
        EXPECT_EQ(shape.GetIconID(), c.icon) << c.code;
        EXPECT_EQ(CZTShape::GetLineJoin(c.code), c.join) << c.code;
        EXPECT_EQ(CZTShape::IsRectangle(c.code), c.rectangle) << c.code;
        EXPECT_EQ(CZTShape::IsEnableDCDrawShape(c.code), c.dcDrawing) << c.code;
        EXPECT_EQ(CZTShape::IsNeedClipForGrid(c.code), c.clipForGrid) << c.code;
        EXPECT_EQ(shape.IsInternalShape(), c.internal) << c.code;
    }
    // One object per class, whatever code reaches it.
    EXPECT_EQ(&CZTShape::ForCode(0), &CZTShape::ForCode(1));
    EXPECT_EQ(&CZTShape::ForCode(bsRoundRect), &CRoundRectShape::Instance());
    EXPECT_NE(&CZTShape::ForCode(bsRoundRect), &CZTShape::ForCode(102));
}

TEST(ShapeFamilies, IconsAreDrawnFromTheOutlineAtTheRequestedSize)
{
    std::set<QByteArray> seen;
    for (std::int32_t code = 1; code <= 9; ++code) {
        for (const QSize size : {QSize(16, 16), QSize(32, 32), QSize(96, 48)}) {
            const QImage icon = CZTShape::GetIcon(code, size.width(), size.height(), 0);
            ASSERT_FALSE(icon.isNull()) << code;
            EXPECT_EQ(icon.size(), size) << code;
            // The corner pixel stays clear; the middle of the outline is filled.
            EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << code;
            EXPECT_GT(qAlpha(icon.pixel(size.width() / 2, size.height() * 3 / 4)), 0) << code;
            if (size == QSize(32, 32))
                seen.insert(QByteArray(reinterpret_cast<const char *>(icon.constBits()),
                                       int(icon.sizeInBytes())));
        }
    }
    // Nine outlines, nine different pictures.
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_TRUE(CZTShape::GetIcon(CZTShape::kCommentShape, 16, 16, 0).isNull());
    EXPECT_TRUE(CZTShape::GetIcon(bsCircle, 0, 16, 0).isNull());
}

TEST(ShapeFamilies, ConnectorCrossingsFollowTheOutline)
{
    // A 4 by 2 box at the origin; the round rectangle's radius is 1/8 inch, the octagon's
    // cut half an inch.
    const CDRect box(0, 0, 4, 2);
    const CDRect low(0, 0, 1, 0.1);
    const CDRect flat(0, 1, 4, 1);
    const double c30 = std::sqrt(0.75);
    const struct
    {
        std::int32_t code;
        CDRect rect;
        bool horizontal;
        double level;
        bool meets;
        double first, second;
        const char *why;
    } cases[] = {
        {bsRectangle, box, true, 1, true, 0, 4, "rectangle sides"},
        {bsRectangle, box, true, 2.5, false, -7, -7, "below the rectangle: untouched"},
        {bsRoundRect, box, true, 0, true, 0.125, 3.875, "top edge meets where the corners end"},
        {bsRoundRect, box, true, 0.05, true, 0.025, 3.975, "t = 0.6: r (1 - 0.8)"},
        {bsRoundRect, box, true, 1, true, 0, 4, "between the corners"},
        {bsRoundRect, box, true, 1.95, true, 0.025, 3.975, "lower corner zone"},
        {bsRoundRect, box, false, 0, true, 0.125, 1.875, "left edge"},
        {bsRoundRect, low, true, 0, true, 0.05, 0.95, "lower than 2r: the drawn radius h/2"},
        {bsRoundRect, CDRect(0, 0, 0.1, 1), true, 0, true, 0.05, 0.05,
         "narrower than 2r: the drawn radius w/2, never outside the box"},
        {bsRoundRect, CDRect(0, 0, 0.1, 1), true, 0.5, true, 0, 0.1, "narrow box, middle"},
        {bsOctagon, box, true, 0, true, 0.5, 3.5, "top edge: the cut"},
        {bsOctagon, box, true, 0.2, true, 0.3, 3.7, "in the upper cut"},
        {bsOctagon, box, true, 1.9, true, 0.4, 3.6, "in the lower cut"},
        {bsOctagon, box, false, 0.1, true, 0.4, 1.6, "vertical in the left cut"},
        {bsOctagon, box, false, 2, true, 0, 2, "vertical in the middle"},
        {bsRhombus, box, true, 0.5, true, 0, 4, "the rectangle's crossings"},
        {bsTriangle, box, true, 0, true, 2, 2, "apex"},
        {bsTriangle, box, true, 1, true, 1, 3, "half height"},
        {bsTriangle, box, true, 2, true, 0, 4, "base"},
        {bsTriangle, box, true, 3, true, -1, 5, "below the base: the edges' lines"},
        {bsTriangle, box, false, 1, true, 1, 2, "left edge"},
        {bsTriangle, box, false, 3, true, 1, 2, "right edge"},
        {bsTriangle, box, false, 2, true, 0, 2, "through the apex"},
        {bsTriangle, flat, true, 1, true, 2, 2, "flat triangle: the centre"},
        {bsTriangle, CDRect(2, 0, 2, 2), false, 2, true, 2, 2, "thin triangle: the base"},
        {bsCircleInTriangle, box, true, 1, true, 1, 3, "the triangle's crossings"},
        {bsCircle, box, true, 1, true, 0, 4, "through the centre"},
        {bsCircle, box, true, 0.5, true, 2 - 2 * c30, 2 + 2 * c30, "t = 0.5"},
        {bsCircle, box, true, 0, true, 2, 2, "top"},
        {bsCircle, box, true, 3, false, -7, -7, "below: untouched"},
        {bsCircle, box, false, 1, true, 1 - c30, 1 + c30, "vertical, t = 0.5"},
        {bsCircle, flat, true, 1, true, 2, 2, "flat ellipse: the centre"},
        {bsCircleInSquare, box, true, 0.5, true, 0, 4, "composite: the rectangle"},
        {CZTShape::kCommentShape, box, true, 0.5, true, 0, 4, "balloon: the rectangle"},
    };
    for (const auto &c : cases) {
        double first = -7, second = -7;
        const bool meets =
            c.horizontal ? CZTShape::GetHorzBoundIntersect(c.code, c.rect, c.level, first, second)
                         : CZTShape::GetVertBoundIntersect(c.code, c.rect, c.level, first, second);
        EXPECT_EQ(meets, c.meets) << c.why;
        EXPECT_NEAR(first, c.first, kNear) << c.why;
        EXPECT_NEAR(second, c.second, kNear) << c.why;
    }
}

TEST(ShapeFamilies, RoundRectangleCrossingsUseTheRadiusGivenInInches)
{
    // The pixel-cornered round rectangle's radius is five screen pixels.
    const double dpi = CChartUnits::GetDCResolution().cx;
    EXPECT_DOUBLE_EQ(COWMRoundRectShape::Instance().GetRadius(), 5.0 / dpi);
    EXPECT_DOUBLE_EQ(CRoundRectShape::GetCommonRadius(), 0.125);
    double first = 0, second = 0;
    ASSERT_TRUE(CZTShape::GetHorzBoundIntersect(102, CDRect(0, 0, 4, 2), 0, first, second));
    EXPECT_NEAR(first, 5.0 / dpi, kNear);
    EXPECT_NEAR(second, 4 - 5.0 / dpi, kNear);
}

TEST(ShapeFamilies, SymbolOffsetsKeepSymbolsInsideTheOutline)
{
    const CDRect box(0, 0, 4, 2);
    const CDSize symbol(0.1, 0.2);
    const double m = 0.05;
    const double corner = 1 - 1 / std::numbers::sqrt2;
    const double roundDepth = 0.125 / (2 + std::numbers::sqrt2);
    const struct
    {
        std::int32_t code;
        CDRect rect;
        CDPoint offset;
        const char *why;
    } cases[] = {
        {bsRectangle, box, {-m, -m}, "rectangle"},
        {bsRoundRect, box, {-(roundDepth + m), -(roundDepth + m)}, "round corner depth"},
        {bsOctagon, box, {-0.3, -0.3}, "an eighth of the smaller side"},
        {bsRhombus, box, {-1.05, -0.55}, "a quarter of each side"},
        {bsTriangle, box, {-0.3, -m}, "left of the right edge: m + (w / 2h)(m + symbol height)"},
        {bsTriangle, CDRect(0, 1, 4, 1), {-m, -m}, "flat triangle: no edge to keep left of"},
        {bsCircle, box, {-(2 * corner + m), -(corner + m)}, "inscribed rectangle"},
        {bsTriangleInRect, box, {-m, -m}, "composite: rectangle"},
        {bsCircleInSquare, box, {-m, -m}, "composite: rectangle"},
        {bsCircleInTriangle, box, {-0.3, -m}, "composite: triangle"},
        {bsInvTriangleInRect, box, {-m, -m}, "composite: rectangle"},
        {CZTShape::kCommentShape, box, {-m, -m}, "balloon: rectangle"},
    };
    for (const auto &c : cases) {
        const CDPoint offset = CZTShape::GetSymbolPointOffset(c.code, false, c.rect, m, symbol);
        EXPECT_NEAR(offset.x, c.offset.x, kNear) << c.why;
        EXPECT_NEAR(offset.y, c.offset.y, kNear) << c.why;
    }
    // In device units the round corner's depth is in screen pixels.
    const double dpi = CChartUnits::GetDCResolution().cy;
    const CDPoint device = CZTShape::GetSymbolPointOffset(bsRoundRect, true, box, 2, symbol);
    EXPECT_NEAR(device.x, -(roundDepth * dpi + 2), kNear);
}

TEST(ShapeFamilies, TextAreasInsideAndAroundEachOutline)
{
    const CDRect box(0, 0, 4, 2);
    const double corner = 1 - 1 / std::numbers::sqrt2;
    const double roundDepth = 0.125 * corner;
    const CDRect circleInner(2 * corner, corner, 4 - 2 * corner, 2 - corner);
    const struct
    {
        std::int32_t code;
        bool option;
        CDRect inner;
        const char *why;
    } cases[] = {
        {bsRectangle, false, box, "rectangle: unchanged"},
        {bsRoundRect, false, CDRect(roundDepth, roundDepth, 4 - roundDepth, 2 - roundDepth),
         "clear of the corners"},
        {bsRoundRect, true, CDRect(roundDepth, roundDepth, 4 - roundDepth, 2 - roundDepth),
         "the option is ignored"},
        {bsOctagon, false, CDRect(0.25, 0.25, 3.75, 1.75), "an eighth of the smaller side"},
        {bsRhombus, false, CDRect(1, 0.5, 3, 1.5), "a quarter of each side"},
        {bsTriangle, false, CDRect(1, 1, 3, 2), "under the apex, on the base"},
        {bsCircle, false, circleInner, "inscribed in the ellipse"},
        {bsTriangleInRect, false, CDRect(1, 1, 3, 2), "as the triangle"},
        {bsTriangleInRect, true, box, "option: the whole rectangle"},
        {bsCircleInSquare, false, circleInner, "as the circle"},
        {bsCircleInSquare, true, box, "option: the whole rectangle"},
        {bsCircleInTriangle, false,
         CDRect(1.1835034190722737, 0.8619288125423017, 2.816496580927726, 1.804737854124365),
         "inscribed in the triangle's inscribed circle"},
        {bsCircleInTriangle, true, CDRect(1, 1, 3, 2), "option: the plain triangle"},
        {bsInvTriangleInRect, false, CDRect(1, 0, 3, 1), "over the apex, under the top"},
        {bsInvTriangleInRect, true, box, "option: unchanged"},
        {CZTShape::kCommentShape, false, CDRect(0.125, 0, 4, 2), "right of the pointer"},
    };
    for (const auto &c : cases) {
        const CZTShape &shape = CZTShape::ForCode(c.code);
        CDRect inner = box;
        shape.MakeInner(inner, c.option);
        EXPECT_EQ(inner, c.inner) << c.why << ": " << rectText(inner);
        // The outer rectangle is the inverse: it gives back the box.
        CDRect outer = inner;
        shape.MakeOuter(outer, c.option);
        EXPECT_EQ(outer, box) << c.why << ": " << rectText(outer);
    }
}

TEST(ShapeFamilies, InnerRectanglesInsetEveryEdgeByTheBorder)
{
    // Border width 0.1, adjust 0.02.
    const CDRect box(0, 0, 4, 2);
    const struct
    {
        std::int32_t code;
        CDRect rect;
        CDRect inner;
        const char *why;
    } cases[] = {
        {bsRectangle, box, CDRect(0.08, 0.08, 3.92, 1.92), "deflated by width - adjust"},
        {bsTriangle, box, CDRect(0.1379941687988084, 0.09599428780291434, 3.8620058312011913, 1.92),
         "the triangle inset by 0.04 on every edge"},
        {bsTriangle, CDRect(0, 1, 4, 1), CDRect(0.04, 1.04, 3.96, 0.96),
         "flat triangle: only deflated"},
        {bsTriangle, CDRect(2, 0, 2, 2), CDRect(2.04, 0.04, 1.96, 1.96),
         "thin triangle: only deflated"},
        {bsTriangleInRect, box,
         CDRect(0.15886144257056228, 0.19452428364431035, 3.8411385574294377, 1.9),
         "the triangle inside the framed rectangle"},
        {bsInvTriangleInRect, box,
         CDRect(0.15886144257056228, 0.1, 3.8411385574294377, 1.8054757163556898), "apex down"},
        {bsTriangleInRect, CDRect(0, 0, 0.1, 2), CDRect(0.1, 0.14, 0, 1.9),
         "no width left: only deflated"},
        {bsCircleInSquare, box, CDRect(0.18, 0.18, 3.82, 1.82), "both borders"},
        {bsCircleInTriangle, box, CDRect(0.9830344885397108, 0.78, 3.016965511460289, 1.82),
         "the circle box of the framed rectangle"},
    };
    for (const auto &c : cases) {
        CDRect inner;
        CZTShape::GetInnerGraphicRect(c.code, c.rect, inner, 0.1, 0.02);
        EXPECT_EQ(inner, c.inner) << c.why << ": " << rectText(inner);
        CanvasPath path;
        CZTShape::GetInnerGraphicPath(c.code, c.rect, path, 0.1, 0.02);
        ASSERT_FALSE(path.isEmpty()) << c.why;
        EXPECT_TRUE(path.isFinite()) << c.why;
    }
    // The triangles' interior paths are triangles on the inner rectangle.
    CanvasPath path;
    CZTShape::GetInnerGraphicPath(bsTriangleInRect, box, path, 0.1, 0.02);
    ASSERT_EQ(path.figures().size(), 1u);
    const auto &points = path.figures()[0].points;
    ASSERT_EQ(points.size(), 3u);
    EXPECT_NEAR(points[1].x, 2, kNear);
    EXPECT_NEAR(points[1].y, 0.19452428364431035, kNear);
}

TEST(ShapeFamilies, RoundRectangleCornersScaleWithTheUnit)
{
    const double dpi = CChartUnits::GetDCResolution().cy;
    const struct
    {
        CDRect rect;
        PageUnit unit;
        double radius;
        const char *why;
    } cases[] = {
        {CDRect(0, 0, 1, 0.1), PageUnit::Inch, 0.05, "limited to half the height"},
        {CDRect(0, 0, 4, 2), PageUnit::Inch, 0.125, "inches"},
        {CDRect(0, 0, 400, 200), PageUnit::Pixel, 0.125 * dpi, "pixels at the screen's resolution"},
        {CDRect(0, 0, 400, 200), PageUnit::Point, 9, "points"},
    };
    for (const auto &c : cases) {
        CanvasPath path;
        CZTShape::GetGraphicPath(bsRoundRect, c.rect, path, c.unit);
        ASSERT_EQ(path.figures().size(), 1u) << c.why;
        const auto &points = path.figures()[0].points;
        EXPECT_TRUE(path.figures()[0].closed) << c.why;
        // The first corner runs from the left side at T + r to the top at L + r.
        EXPECT_NEAR(points.front().x, c.rect.left, kNear) << c.why;
        EXPECT_NEAR(points.front().y, c.rect.top + c.radius, kNear) << c.why;
        const bool reachesTop = std::any_of(points.begin(), points.end(), [&](const PointF &p) {
            return std::fabs(p.x - (c.rect.left + c.radius)) < kNear &&
                   std::fabs(p.y - c.rect.top) < kNear;
        });
        EXPECT_TRUE(reachesTop) << c.why;
        EXPECT_EQ(path.bounds(),
                  (zt::gfx::RectF{c.rect.left, c.rect.top, c.rect.Width(), c.rect.Height()}))
            << c.why;
        // Every point of the first corner lies on its circle.
        for (std::size_t i = 0; i < points.size() && points[i].x < c.rect.left + c.radius; ++i)
            EXPECT_NEAR(std::hypot(points[i].x - (c.rect.left + c.radius),
                                   points[i].y - (c.rect.top + c.radius)),
                        c.radius, 1e-9 * c.radius + kNear)
                << c.why;
    }
}

TEST(ShapeFamilies, BoxTextAreasAddTheBorderRoomToTheOutline)
{
    // A quadruple-and-single border takes 7 points; a composite outline without its shape
    // option takes it twice (the inner figure has the border too).
    const double corner = 1 - 1 / std::numbers::sqrt2;
    const struct
    {
        std::int32_t shape;
        std::uint8_t option;
        double room;
        bool circle;
        const char *why;
    } cases[] = {
        {bsCircleInSquare, 0, 14.0 / 72, true, "composite: twice the room, the circle's area"},
        {bsCircleInSquare, 1, 7.0 / 72, false, "option: the whole rectangle, the room once"},
        {bsCircle, 0, 7.0 / 72, true, "plain circle: the room once"},
        {bsTriangleInRect, 1, 7.0 / 72, false, "option: the whole rectangle"},
    };
    const CDRect box(0, 0, 4, 2);
    for (const auto &c : cases) {
        CBoxStyle style(CBoxStyle::AllMembers);
        style.m_shape = c.shape;
        style.m_borderStyle = brSingleQuad;
        style.m_outerFigure = c.option;
        CDRect expected = box;
        expected.DeflateRect(c.room, c.room);
        if (c.circle)
            expected.DeflateRect(expected.Width() / 2 * corner, expected.Height() / 2 * corner);
        const CDRect inner = CZTShape::GetInnerRect(style, box);
        EXPECT_EQ(inner, expected) << c.why << ": " << rectText(inner);
        EXPECT_EQ(CZTShape::GetOuterRect(style, inner), box) << c.why;
    }
}

TEST(ShapeFamilies, EveryOutlineStaysInItsBoxOverASweepOfBoxes)
{
    // Boxes from a fixed seed, from a tenth of an inch to several inches on each side, some
    // much narrower or lower than the round corners.
    std::mt19937 random(20261219);
    std::uniform_real_distribution<double> side(0.05, 5.0), place(-10.0, 10.0), part(0.0, 1.0);
    const std::int32_t codes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 100, 101, 102};
    for (int round = 0; round < 200; ++round) {
        const double left = place(random), top = place(random);
        const CDRect box(left, top, left + side(random), top + side(random));
        const double y = box.top + part(random) * box.Height();
        const double x = box.left + part(random) * box.Width();
        for (std::int32_t code : codes) {
            const std::string what = std::to_string(code) + " " + rectText(box);
            const CZTShape &shape = CZTShape::ForCode(code);
            CanvasPath path;
            shape.GetGraphicPath(box, path, PageUnit::Inch);
            const zt::gfx::RectF bounds = path.bounds();
            // The balloon's pointer hangs below a box lower than the pointer's place, and its
            // body starts right of a box narrower than the pointer.
            if (code != CZTShape::kCommentShape ||
                (box.Height() >= 0.75 && box.Width() >= 0.125)) {
                EXPECT_GE(bounds.x, box.left - kNear) << what;
                EXPECT_GE(bounds.y, box.top - kNear) << what;
                EXPECT_LE(bounds.right(), box.right + kNear) << what;
                EXPECT_LE(bounds.bottom(), box.bottom + kNear) << what;
            }
            double first = 0, second = 0;
            ASSERT_TRUE(shape.GetHorzBoundIntersect(box, y, first, second)) << what;
            EXPECT_LE(first, second + kNear) << what;
            EXPECT_GE(first, box.left - kNear) << what;
            EXPECT_LE(second, box.right + kNear) << what;
            ASSERT_TRUE(shape.GetVertBoundIntersect(box, x, first, second)) << what;
            EXPECT_LE(first, second + kNear) << what;
            EXPECT_GE(first, box.top - kNear) << what;
            EXPECT_LE(second, box.bottom + kNear) << what;
            const CDPoint offset = shape.GetSymbolPointOffset(false, box, 0.05, CDSize(0.1, 0.1));
            EXPECT_LE(offset.x, -0.05 + kNear) << what;
            EXPECT_LE(offset.y, -0.05 + kNear) << what;
            for (bool option : {false, true}) {
                CDRect inner = box;
                shape.MakeInner(inner, option);
                EXPECT_GE(inner.left, box.left - kNear) << what;
                EXPECT_GE(inner.top, box.top - kNear) << what;
                EXPECT_LE(inner.right, box.right + kNear) << what;
                EXPECT_LE(inner.bottom, box.bottom + kNear) << what;
                CDRect outer = inner;
                shape.MakeOuter(outer, option);
                EXPECT_EQ(outer, box) << what << " option " << option;
            }
        }
    }
}

} // namespace kvx::test::ShapeFamiliesTest
