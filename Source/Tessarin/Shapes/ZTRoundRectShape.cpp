#include "Tessarin/Shapes/ZTRoundRectShape.h"

#include "Platform/Canvas/CanvasPath.h"
#include "Platform/Canvas/GdiDc.h"
#include "Tessarin/Resources/TessarinResources.h"
#include "Tessarin/Shapes/ShapeGeometry.h"
#include "Tessarin/Shapes/ShapeIcons.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kvx {

namespace sg = shapegeometry;

namespace {

/// How far a quarter-circle corner of radius 1 lies inside the rectangle's corner along
/// each side at 45 degrees: 1 - 1/sqrt 2.
constexpr double kRoundCornerDepth = 1.0 - 1.0 / std::numbers::sqrt2;

/// Below this radius (half a point) the corners are too small to move a connector.
constexpr double kSmallestCrossingRadius = 1.0 / 144.0;

/// How far a line at `level` inside the corner zone of `radius` starting at `edge` (and
/// running `inwards`, +1 or -1) stays off the straight side: r (1 - sin(acos t)).
double cornerInset(double level, double edge, double radius, double inwards)
{
    const double depth = (level - edge) * inwards;
    if (!(radius > 0.0) || depth < 0.0 || depth >= radius)
        return 0.0;
    const double t = (radius - depth) / radius;
    return radius * (1.0 - std::sqrt(std::max(0.0, 1.0 - t * t)));
}

/// The radius the crossings use: the one the outline is drawn with, limited to half the
/// width and half the height, so that lines attach to what is drawn and never outside a
/// narrow or low box.
double crossingRadius(double radius, const CDRect &rect)
{
    return std::max(0.0, std::min({radius, rect.Width() / 2.0, rect.Height() / 2.0}));
}

} // namespace

const CRoundRectShape &CRoundRectShape::Instance()
{
    static const CRoundRectShape *const object = new CRoundRectShape;
    return *object;
}

void CRoundRectShape::GetGraphicPath(const CDRect &rect, zt::gfx::CanvasPath &path,
                                     zt::gfx::PageUnit unit) const
{
    double r = sg::inchesInUnit(GetRadius(), unit);
    r = std::min({r, rect.Width() / 2.0, rect.Height() / 2.0});
    if (!(r > 0.0)) {
        sg::addRectangle(path, rect);
        return;
    }
    const double d = 2.0 * r;
    const double l = rect.left, t = rect.top, ri = rect.right, b = rect.bottom;
    std::vector<zt::gfx::PointF> points;
    sg::appendArc(points, CDRect(l, t, l + d, t + d), 180, 90);
    sg::appendArc(points, CDRect(ri - d, t, ri, t + d), 270, 90);
    sg::appendArc(points, CDRect(ri - d, b - d, ri, b), 0, 90);
    sg::appendArc(points, CDRect(l, b - d, l + d, b), 90, 90);
    sg::addFigure(path, points);
}

void CRoundRectShape::GetMovePath(const CDRect &source, const CDRect &target,
                                  zt::gfx::CanvasPath &path, zt::gfx::PageUnit unit) const
{
    if (!sg::hasArea(source) || !sg::hasArea(target))
        return;
    const double a = sg::inchesInUnit(GetRadius() * kRoundCornerDepth, unit);
    CDRect from = source, to = target;
    from.DeflateRect(a, a);
    to.DeflateRect(a, a);
    sg::addRectangleSweepBand(path, from, to);
}

void CRoundRectShape::DrawShape(zt::gfx::GdiDc &dc, const CDRect &rect) const
{
    const int d = int(GetRadius() * sg::screenDpiY() * 2.0);
    dc.polygon(sg::gdiRoundRectPoints(zt::platform::Rect(rect), d, d));
}

bool CRoundRectShape::GetHorzBoundIntersect(const CDRect &rect, double y, double &left,
                                            double &right) const
{
    if (!CZTShape::GetHorzBoundIntersect(rect, y, left, right))
        return false;
    const double radius = GetRadius();
    if (radius < kSmallestCrossingRadius)
        return true;
    const double r = crossingRadius(radius, rect);
    const double inset =
        std::max(cornerInset(y, rect.top, r, 1.0), cornerInset(y, rect.bottom, r, -1.0));
    left += inset;
    right -= inset;
    return true;
}

bool CRoundRectShape::GetVertBoundIntersect(const CDRect &rect, double x, double &top,
                                            double &bottom) const
{
    if (!CZTShape::GetVertBoundIntersect(rect, x, top, bottom))
        return false;
    const double radius = GetRadius();
    if (radius < kSmallestCrossingRadius)
        return true;
    const double r = crossingRadius(radius, rect);
    const double inset =
        std::max(cornerInset(x, rect.left, r, 1.0), cornerInset(x, rect.right, r, -1.0));
    top += inset;
    bottom -= inset;
    return true;
}

CDPoint CRoundRectShape::GetSymbolPointOffset(bool deviceUnits, const CDRect &, double size,
                                              const CDSize &) const
{
    double a = GetRadius() / (2.0 + std::numbers::sqrt2);
    if (deviceUnits)
        a *= sg::screenDpiY();
    return {-(a + size), -(a + size)};
}

void CRoundRectShape::MakeInner(CDRect &rect, bool) const
{
    const double depth = GetRadius() * kRoundCornerDepth;
    rect.DeflateRect(depth, depth);
}

void CRoundRectShape::MakeOuter(CDRect &rect, bool) const
{
    const double depth = GetRadius() * kRoundCornerDepth;
    rect.InflateRect(depth, depth);
}

std::uint32_t CRoundRectShape::GetNameID() const
{
    return IDS_TS_ROUND_RECTANGLE;
}

std::uint32_t CRoundRectShape::GetIconID() const
{
    return IDI_TS_ROUND_RECTANGLE;
}

} // namespace kvx
