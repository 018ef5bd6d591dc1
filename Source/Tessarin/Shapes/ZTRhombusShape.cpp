#include "Tessarin/Shapes/ZTRhombusShape.h"

#include "Platform/Canvas/CanvasPath.h"
#include "Tessarin/Resources/TessarinResources.h"
#include "Tessarin/Shapes/ShapeGeometry.h"
#include "Tessarin/Shapes/ShapeIcons.h"

namespace kvx {

namespace sg = shapegeometry;

namespace {

/// Whether the line through (x1, y1) and (x2, y2) passes above or below `rect` at the
/// rectangle's centre x, tested without division: with d = x1 - x2, the line's height times
/// d squared against the rectangle's top and bottom times d squared. Equal x never pass.
bool rhombusLineMissesCentre(double x1, double y1, double x2, double y2, const CDRect &rect)
{
    const double d = x1 - x2;
    const double scaled = ((y1 - y2) * sg::centreX(rect) + x1 * y2 - x2 * y1) * d;
    const double d2 = d * d;
    return scaled > rect.bottom * d2 || scaled < rect.top * d2;
}

} // namespace

const CRhombusShape &CRhombusShape::Instance()
{
    static const CRhombusShape *const object = new CRhombusShape;
    return *object;
}

void CRhombusShape::GetGraphicPath(const CDRect &rect, zt::gfx::CanvasPath &path,
                                   zt::gfx::PageUnit) const
{
    const double cx = sg::centreX(rect), cy = sg::centreY(rect);
    sg::addFigure(path, {{cx, rect.top}, {rect.left, cy}, {cx, rect.bottom}, {rect.right, cy}});
}

void CRhombusShape::GetMovePath(const CDRect &source, const CDRect &target,
                                zt::gfx::CanvasPath &path, zt::gfx::PageUnit) const
{
    if (!sg::hasArea(source) || !sg::hasArea(target))
        return;
    const double cx1 = sg::centreX(source), cy1 = sg::centreY(source);
    const double cx2 = sg::centreX(target), cy2 = sg::centreY(target);
    const double l1 = source.left, l2 = target.left, r1 = source.right, r2 = target.right;
    // The left line joins the two left vertices, the right line the two right ones; where a
    // line passes the other rectangle's centre outside it, that side's vertex bounds the
    // band, otherwise the bottom (left line) or top (right line) vertex does.
    const zt::gfx::PointF p1 = rhombusLineMissesCentre(l1, cy1, l2, cy2, source)
                                   ? zt::gfx::PointF{l1, cy1}
                                   : zt::gfx::PointF{cx1, source.bottom};
    const zt::gfx::PointF p2 = rhombusLineMissesCentre(l1, cy1, l2, cy2, target)
                                   ? zt::gfx::PointF{l2, cy2}
                                   : zt::gfx::PointF{cx2, target.bottom};
    const zt::gfx::PointF p3 = rhombusLineMissesCentre(r1, cy1, r2, cy2, target)
                                   ? zt::gfx::PointF{r2, cy2}
                                   : zt::gfx::PointF{cx2, target.top};
    const zt::gfx::PointF p4 = rhombusLineMissesCentre(r1, cy1, r2, cy2, source)
                                   ? zt::gfx::PointF{r1, cy1}
                                   : zt::gfx::PointF{cx1, source.top};
    sg::addFigure(path, {p1, p2, p3, p4});
}

CDPoint CRhombusShape::GetSymbolPointOffset(bool, const CDRect &rect, double size,
                                            const CDSize &) const
{
    return {-(rect.Width() / 4.0 + size), -(rect.Height() / 4.0 + size)};
}

void CRhombusShape::MakeInner(CDRect &rect, bool) const
{
    rect.DeflateRect(rect.Width() / 4.0, rect.Height() / 4.0);
}

void CRhombusShape::MakeOuter(CDRect &rect, bool) const
{
    rect.InflateRect(rect.Width() / 2.0, rect.Height() / 2.0);
}

std::uint32_t CRhombusShape::GetNameID() const
{
    return IDS_TS_RHOMBUS;
}

std::uint32_t CRhombusShape::GetIconID() const
{
    return IDI_TS_RHOMBUS;
}

} // namespace kvx
