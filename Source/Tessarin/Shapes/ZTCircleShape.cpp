#include "Tessarin/Shapes/ZTCircleShape.h"

#include "Platform/Canvas/CanvasPath.h"
#include "Platform/Canvas/GdiDc.h"
#include "Tessarin/Resources/TessarinResources.h"
#include "Tessarin/Shapes/ShapeGeometry.h"
#include "Tessarin/Shapes/ShapeIcons.h"

#include <cmath>
#include <numbers>

namespace kvx {

namespace sg = shapegeometry;

namespace {

/// The part of each half side the inscribed rectangle leaves: 1 - 1/sqrt 2.
constexpr double kInscribedMargin = 1.0 - 1.0 / std::numbers::sqrt2;
/// The part of each half side the ellipse through the corners adds: sqrt 2 - 1.
constexpr double kCircumscribedMargin = std::numbers::sqrt2 - 1.0;
/// Narrower rectangles than this (inches) are not cut.
constexpr double kNarrowestShrinkedCircle = 0.00001;

/// Where a line at `level` across the extent [low, high] meets the ellipse of half width
/// `halfWidth` around `centre`: false, the outputs untouched, off the extent; both at the
/// centre on a flat extent.
bool ellipseCrossing(double level, double low, double high, double centre, double halfWidth,
                     double &first, double &second)
{
    if (!(level >= low && level <= high))
        return false;
    if (high == low) {
        first = second = centre;
        return true;
    }
    const double t = (2.0 * level - high - low) / (low - high);
    const double d = std::sqrt(std::max(0.0, 1.0 - t * t)) * halfWidth;
    first = centre - d;
    second = centre + d;
    return true;
}

} // namespace

const CCircleShape &CCircleShape::Instance()
{
    static const CCircleShape *const object = new CCircleShape;
    return *object;
}

void CCircleShape::GetGraphicPath(const CDRect &rect, zt::gfx::CanvasPath &path,
                                  zt::gfx::PageUnit) const
{
    sg::addEllipse(path, rect);
}

void CCircleShape::GetShrinkedShapePath(const CDRect &source, const CDRect &target,
                                        zt::gfx::CanvasPath &path, zt::gfx::PageUnit) const
{
    const double w1 = source.Width(), w2 = target.Width(), h2 = target.Height();
    if (!(w2 > kNarrowestShrinkedCircle) || !(w1 > kNarrowestShrinkedCircle))
        return;
    // Only a narrowing cuts a band out; a target as wide as the source or wider is the
    // target's own ellipse.
    if (w2 >= w1) {
        sg::addEllipse(path, target);
        return;
    }
    const double a = 1.0 - w2 / w1;
    const double c =
        std::atan2(w1 - w2, std::sqrt(std::max(0.0, 1.0 - a * a)) * h2) * 180.0 / std::numbers::pi;
    std::vector<zt::gfx::PointF> points;
    sg::appendArc(points, CDRect(target.left, target.top, target.left + w1, target.bottom),
                  c + 90.0, 180.0 - 2.0 * c);
    sg::appendArc(points, CDRect(target.right - w1, target.top, target.right, target.bottom),
                  c - 90.0, 180.0 - 2.0 * c);
    sg::addFigure(path, points, false);
}

void CCircleShape::GetEnlargedShapePath(const CDRect &source, const CDRect &target,
                                        zt::gfx::CanvasPath &path, zt::gfx::PageUnit) const
{
    if (!sg::hasArea(source) || !sg::hasArea(target)) {
        sg::addEllipse(path, target);
        return;
    }
    const double w1 = source.Width(), h1 = source.Height();
    sg::addPie(path, CDRect(target.right - w1, target.top, target.right, target.top + h1), -90.0,
               180.0);
    sg::addPie(path, CDRect(target.left, target.top, target.left + w1, target.top + h1), 90.0,
               180.0);
    sg::addRectangle(path, CDRect(target.left + w1 / 2.0, target.top,
                                  target.left + w1 / 2.0 + (target.Width() - w1), target.top + h1));
}

void CCircleShape::GetMovePath(const CDRect &source, const CDRect &target,
                               zt::gfx::CanvasPath &path, zt::gfx::PageUnit) const
{
    if (!sg::hasArea(source) || !sg::hasArea(target))
        return;
    const double w1 = source.Width();
    const double k = source.Height() / w1;
    const double cx1 = sg::centreX(source), cy1 = sg::centreY(source);
    const double cx2 = sg::centreX(target), cy2 = sg::centreY(target);
    const double d = cx2 - cx1;
    const double e = (cy2 - cy1) / k;
    const double s = std::sqrt(d * d + e * e);
    // Two ellipses with one centre give the motion no direction: no band.
    if (!(s > 0.0))
        return;
    const double g = w1 / (2.0 * s);
    const double v = g * k * d;
    const double u = g * e;
    sg::addFigure(path,
                  {{cx1 - u, cy1 + v}, {cx1 + u, cy1 - v}, {cx2 + u, cy2 - v}, {cx2 - u, cy2 + v}});
}

void CCircleShape::AddSideBand(const CDRect &source, const CDRect &target, bool shrink,
                               zt::gfx::CanvasPath &path)
{
    if (!sg::hasArea(source) || !sg::hasArea(target))
        return;
    const double w1 = source.Width(), h1 = source.Height();
    const double k = h1 / w1;
    const double a = w1 / 2.0, b = h1 / 2.0;
    const zt::gfx::PointF c1{source.left + a, source.top + b};
    const zt::gfx::PointF rc{target.right - a, target.top + b};
    const zt::gfx::PointF lc{target.left + a, target.top + b};
    const double d = rc.x - c1.x;
    const double e = (rc.y - c1.y) / k;
    const double s = std::sqrt(d * d + e * e);
    // The source's centre on the target's end circle: the copy does not move, no band.
    if (!(s > 0.0))
        return;
    const double g = w1 / (2.0 * s);
    double v = g * k * d;
    if (target.top < source.top)
        v = -v;
    const double u = std::fabs(g * e);
    std::vector<zt::gfx::PointF> points{{c1.x - u, c1.y - v}, {c1.x + u, c1.y - v}};
    // A narrowed copy whose right end circle lies left of the source's centre meets the
    // band in one point under the centre (d is then below zero).
    if (shrink && c1.x > rc.x + u) {
        points.push_back({c1.x, c1.y - v + u * (c1.y - rc.y) / d});
    } else {
        points.push_back({rc.x + u, rc.y - v});
        points.push_back({lc.x - u, lc.y - v});
    }
    sg::addFigure(path, points);
}

void CCircleShape::GetShrinkPath(const CDRect &source, const CDRect &target,
                                 zt::gfx::CanvasPath &path, zt::gfx::PageUnit) const
{
    AddSideBand(source, target, true, path);
}

void CCircleShape::GetEnlargePath(const CDRect &source, const CDRect &target,
                                  zt::gfx::CanvasPath &path, zt::gfx::PageUnit) const
{
    AddSideBand(source, target, false, path);
}

void CCircleShape::DrawShape(zt::gfx::GdiDc &dc, const CDRect &rect) const
{
    dc.polygon(sg::gdiEllipsePoints(zt::platform::Rect(rect)));
}

bool CCircleShape::GetHorzBoundIntersect(const CDRect &rect, double y, double &left,
                                         double &right) const
{
    return ellipseCrossing(y, rect.top, rect.bottom, sg::centreX(rect), rect.Width() / 2.0, left,
                           right);
}

bool CCircleShape::GetVertBoundIntersect(const CDRect &rect, double x, double &top,
                                         double &bottom) const
{
    return ellipseCrossing(x, rect.left, rect.right, sg::centreY(rect), rect.Height() / 2.0, top,
                           bottom);
}

CDPoint CCircleShape::GetSymbolPointOffset(bool, const CDRect &rect, double size,
                                           const CDSize &) const
{
    return {-(rect.Width() / 2.0 * kInscribedMargin + size),
            -(rect.Height() / 2.0 * kInscribedMargin + size)};
}

void CCircleShape::MakeInner(CDRect &rect, bool) const
{
    rect.DeflateRect(rect.Width() / 2.0 * kInscribedMargin, rect.Height() / 2.0 * kInscribedMargin);
}

void CCircleShape::MakeOuter(CDRect &rect, bool) const
{
    rect.InflateRect(rect.Width() / 2.0 * kCircumscribedMargin,
                     rect.Height() / 2.0 * kCircumscribedMargin);
}

std::uint32_t CCircleShape::GetNameID() const
{
    return IDS_TS_CIRCLE;
}

std::uint32_t CCircleShape::GetIconID() const
{
    return IDI_TS_CIRCLE;
}

} // namespace kvx
