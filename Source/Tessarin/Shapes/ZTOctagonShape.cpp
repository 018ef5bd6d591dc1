#include "Tessarin/Shapes/ZTOctagonShape.h"

#include "Platform/Canvas/CanvasPath.h"
#include "Platform/Canvas/GdiDc.h"
#include "Tessarin/Resources/TessarinResources.h"
#include "Tessarin/Shapes/ShapeGeometry.h"
#include "Tessarin/Shapes/ShapeIcons.h"

#include <algorithm>

namespace kvx {

namespace sg = shapegeometry;

namespace {

double octagonSmallerSide(const CDRect &rect)
{
    return std::min(rect.Width(), rect.Height());
}

/// How far a line at `level` in the cut of length `cut` at `edge` (running `inwards`, +1 or
/// -1) stays off the straight side.
double cutInset(double level, double edge, double cut, double inwards)
{
    const double depth = (level - edge) * inwards;
    if (depth < 0.0 || depth >= cut)
        return 0.0;
    return cut - depth;
}

} // namespace

const COctagonShape &COctagonShape::Instance()
{
    static const COctagonShape *const object = new COctagonShape;
    return *object;
}

double COctagonShape::DistToStagger(const CDSize &size)
{
    return std::min(size.cx, size.cy) / 4.0;
}

void COctagonShape::GetGraphicPath(const CDRect &rect, zt::gfx::CanvasPath &path,
                                   zt::gfx::PageUnit) const
{
    const double c = DistToStagger(rect.Size());
    const double l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    sg::addFigure(path, {{l + c, t},
                         {r - c, t},
                         {r, t + c},
                         {r, b - c},
                         {r - c, b},
                         {l + c, b},
                         {l, b - c},
                         {l, t + c}});
}

void COctagonShape::GetMovePath(const CDRect &source, const CDRect &target,
                                zt::gfx::CanvasPath &path, zt::gfx::PageUnit) const
{
    if (!sg::hasArea(source) || !sg::hasArea(target))
        return;
    CDRect from = source, to = target;
    const double c1 = DistToStagger(source.Size());
    const double c2 = DistToStagger(target.Size());
    from.DeflateRect(0, c1);
    to.DeflateRect(0, c2);
    sg::addRectangleSweepBand(path, from, to);
}

void COctagonShape::DrawShape(zt::gfx::GdiDc &dc, const CDRect &rect) const
{
    const zt::platform::Rect r(rect);
    const int c = std::min(r.right - r.left, r.bottom - r.top) / 4;
    dc.polygon({{r.left + c, r.top},
                {r.right - c, r.top},
                {r.right, r.top + c},
                {r.right, r.bottom - c},
                {r.right - c, r.bottom},
                {r.left + c, r.bottom},
                {r.left, r.bottom - c},
                {r.left, r.top + c}});
}

bool COctagonShape::GetHorzBoundIntersect(const CDRect &rect, double y, double &left,
                                          double &right) const
{
    if (!CZTShape::GetHorzBoundIntersect(rect, y, left, right))
        return false;
    const double c = DistToStagger(rect.Size());
    const double inset = std::max(cutInset(y, rect.top, c, 1.0), cutInset(y, rect.bottom, c, -1.0));
    left += inset;
    right -= inset;
    return true;
}

bool COctagonShape::GetVertBoundIntersect(const CDRect &rect, double x, double &top,
                                          double &bottom) const
{
    if (!CZTShape::GetVertBoundIntersect(rect, x, top, bottom))
        return false;
    const double c = DistToStagger(rect.Size());
    const double inset = std::max(cutInset(x, rect.left, c, 1.0), cutInset(x, rect.right, c, -1.0));
    top += inset;
    bottom -= inset;
    return true;
}

CDPoint COctagonShape::GetSymbolPointOffset(bool, const CDRect &rect, double size,
                                            const CDSize &) const
{
    const double a = octagonSmallerSide(rect) / 8.0;
    return {-(a + size), -(a + size)};
}

void COctagonShape::MakeInner(CDRect &rect, bool) const
{
    const double a = octagonSmallerSide(rect) / 8.0;
    rect.DeflateRect(a, a);
}

void COctagonShape::MakeOuter(CDRect &rect, bool) const
{
    const double a = octagonSmallerSide(rect) / 6.0;
    rect.InflateRect(a, a);
}

std::uint32_t COctagonShape::GetNameID() const
{
    return IDS_TS_OCTAGON;
}

std::uint32_t COctagonShape::GetIconID() const
{
    return IDI_TS_OCTAGON;
}

} // namespace kvx
