#include "Tessarin/Shapes/ZTTriangleShape.h"

#include "Platform/Canvas/CanvasPath.h"
#include "Platform/Canvas/GdiDc.h"
#include "Tessarin/Resources/TessarinResources.h"
#include "Tessarin/Shapes/ShapeGeometry.h"
#include "Tessarin/Shapes/ShapeIcons.h"

#include <cmath>

namespace kvx {

namespace sg = shapegeometry;

namespace {

using zt::gfx::PointF;

struct TriangleVertices
{
    PointF a; ///< bottom left
    PointF b; ///< bottom right
    PointF c; ///< apex
};

TriangleVertices triangleVertices(const CDRect &rect)
{
    return {{rect.left, rect.bottom}, {rect.right, rect.bottom}, {sg::centreX(rect), rect.top}};
}

} // namespace

const CTriangleShape &CTriangleShape::Instance()
{
    static const CTriangleShape *const object = new CTriangleShape;
    return *object;
}

void CTriangleShape::GetGraphicPath(const CDRect &rect, zt::gfx::CanvasPath &path,
                                    zt::gfx::PageUnit) const
{
    const TriangleVertices v = triangleVertices(rect);
    sg::addFigure(path, {v.a, v.c, v.b});
}

void CTriangleShape::GetInnerGraphicRect(const CDRect &rect, CDRect &out, double borderWidth,
                                         double adjust) const
{
    const double c = borderWidth - adjust;
    out = rect;
    out.DeflateRect(c / 2.0, c / 2.0);
    const double e = out.Height();
    const double f = out.Width() / 2.0;
    // The edges' inset needs the slopes: a rectangle without area has none, and stays
    // merely deflated.
    if (!(e > 0.0) || !(f > 0.0))
        return;
    const double g = std::sqrt(e * e + f * f);
    const double k = c / 2.0;
    const double side = (f + g) * k / e;
    const double apex = g * k / f;
    out.left += side;
    out.right -= side;
    out.top += apex;
    out.bottom -= k;
}

bool CTriangleShape::ReshapedTarget(const CDRect &source, const CDRect &target, CDRect &reshaped)
{
    if (!(source.Width() > 0.0))
        return false;
    reshaped = target;
    reshaped.top = target.bottom - target.Width() * source.Height() / source.Width();
    return true;
}

void CTriangleShape::GetShrinkedShapePath(const CDRect &source, const CDRect &target,
                                          zt::gfx::CanvasPath &path, zt::gfx::PageUnit unit) const
{
    CDRect reshaped;
    if (ReshapedTarget(source, target, reshaped))
        CTriangleShape::GetGraphicPath(reshaped, path, unit);
}

void CTriangleShape::GetMovePath(const CDRect &source, const CDRect &target,
                                 zt::gfx::CanvasPath &path, zt::gfx::PageUnit) const
{
    if (!sg::hasArea(source) || !sg::hasArea(target))
        return;
    const TriangleVertices v1 = triangleVertices(source);
    const TriangleVertices v2 = triangleVertices(target);
    // The band joins the pair of vertices whose paths bound the swept area: the right base
    // corner and the apex unless the apex or the right corner lies between the other
    // vertices' paths.
    PointF p1 = v1.b, p2 = v2.b, q1 = v1.c, q2 = v2.c;
    if ((sg::sideOf(v1.a, v2.a, v1.c) > 0) != (sg::sideOf(v1.b, v2.b, v1.c) > 0)) {
        q1 = v1.a;
        q2 = v2.a;
    } else if ((sg::sideOf(v1.a, v2.a, v1.b) > 0) != (sg::sideOf(v1.c, v2.c, v1.b) > 0)) {
        p1 = v1.a;
        p2 = v2.a;
    }
    sg::addFigure(path, {p1, p2, q2, q1});
}

void CTriangleShape::GetShrinkPath(const CDRect &source, const CDRect &target,
                                   zt::gfx::CanvasPath &path, zt::gfx::PageUnit unit) const
{
    CDRect reshaped;
    if (ReshapedTarget(source, target, reshaped))
        CTriangleShape::GetMovePath(source, reshaped, path, unit);
}

void CTriangleShape::GetEnlargePath(const CDRect &source, const CDRect &target,
                                    zt::gfx::CanvasPath &path, zt::gfx::PageUnit) const
{
    if (!sg::hasArea(source) || !sg::hasArea(target))
        return;
    const double h1 = source.Width() / 2.0;
    std::vector<PointF> points{{target.left + h1, target.top}};
    if (target.top > source.top)
        points.push_back({sg::centreX(source), source.top});
    points.push_back({target.right - h1, target.top});
    const PointF rightBase{target.right, target.bottom};
    const PointF sourceRight{source.right, source.bottom};
    if (target.bottom < source.bottom) {
        points.push_back(rightBase);
        points.push_back(sourceRight);
        points.push_back({source.left, source.bottom});
        points.push_back({target.left, target.bottom});
    } else if (sg::sideOf(points.back(), rightBase, sourceRight) >= 0) {
        points.push_back(rightBase);
        points.push_back({target.left, target.bottom});
    } else {
        points.push_back(sourceRight);
        points.push_back(rightBase);
        points.push_back({target.left, target.bottom});
        points.push_back({source.left, source.bottom});
    }
    sg::addFigure(path, points);
}

void CTriangleShape::DrawShape(zt::gfx::GdiDc &dc, const CDRect &rect) const
{
    const zt::platform::Rect r(rect);
    dc.polygon({{r.left, r.bottom}, {(r.left + r.right) / 2, r.top}, {r.right, r.bottom}});
}

bool CTriangleShape::GetHorzBoundIntersect(const CDRect &rect, double y, double &left,
                                           double &right) const
{
    if (rect.bottom == rect.top) {
        left = right = sg::centreX(rect);
    } else {
        const double a = (rect.bottom - y) * (rect.Width() / 2.0) / rect.Height();
        left = rect.left + a;
        right = rect.right - a;
    }
    return true;
}

bool CTriangleShape::GetVertBoundIntersect(const CDRect &rect, double x, double &top,
                                           double &bottom) const
{
    bottom = rect.bottom;
    if (rect.right == rect.left) {
        top = rect.bottom;
    } else {
        const double run = rect.left + rect.right < 2.0 * x ? rect.right - x : x - rect.left;
        top = rect.bottom - 2.0 * (rect.Height() / rect.Width()) * run;
    }
    return true;
}

CDPoint CTriangleShape::GetSymbolPointOffset(bool, const CDRect &rect, double size,
                                             const CDSize &symbolSize) const
{
    // The symbol's upper right corner stays left of the slanted right edge; a flat triangle
    // has no edge to keep left of.
    const double h = rect.Height();
    if (!(h > 0.0))
        return {-size, -size};
    return {-(size + rect.Width() / (2.0 * h) * (size + symbolSize.cy)), -size};
}

void CTriangleShape::MakeInner(CDRect &rect, bool) const
{
    rect.DeflateRect(rect.Width() / 4.0, rect.Height() / 2.0, rect.Width() / 4.0, 0.0);
}

void CTriangleShape::MakeOuter(CDRect &rect, bool) const
{
    rect.InflateRect(rect.Width() / 2.0, rect.Height(), rect.Width() / 2.0, 0.0);
}

std::uint32_t CTriangleShape::GetNameID() const
{
    return IDS_TS_TRIANGLE;
}

std::uint32_t CTriangleShape::GetIconID() const
{
    return IDI_TS_TRIANGLE;
}

} // namespace kvx
