#include "Tessarin/Shapes/ZTInvTriangleInRectangleShape.h"

#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/CanvasPath.h"
#include "Tessarin/Resources/TessarinResources.h"
#include "Tessarin/Shapes/ShapeGeometry.h"
#include "Tessarin/Shapes/ShapeIcons.h"

namespace kvx {

namespace sg = shapegeometry;

const CInvTriangleInRectangleShape &CInvTriangleInRectangleShape::Instance()
{
    static const CInvTriangleInRectangleShape *const object = new CInvTriangleInRectangleShape;
    return *object;
}

void CInvTriangleInRectangleShape::GetGraphicPath(const CDRect &rect, zt::gfx::CanvasPath &path,
                                                  zt::gfx::PageUnit) const
{
    sg::addRectangle(path, rect);
}

void CInvTriangleInRectangleShape::GetInnerGraphicPath(const CDRect &rect,
                                                       zt::gfx::CanvasPath &path,
                                                       double borderWidth, double adjust) const
{
    CDRect out;
    GetInnerGraphicRect(rect, out, borderWidth, adjust);
    sg::addFigure(path,
                  {{out.left, out.top}, {sg::centreX(out), out.bottom}, {out.right, out.top}});
}

void CInvTriangleInRectangleShape::GetInnerGraphicRect(const CDRect &rect, CDRect &out,
                                                       double borderWidth, double adjust) const
{
    out = sg::innerTriangleInRectangle(rect, borderWidth, adjust, true);
}

void CInvTriangleInRectangleShape::MakeInner(CDRect &rect, bool option) const
{
    if (option)
        return;
    rect.DeflateRect(rect.Width() / 4.0, 0.0, rect.Width() / 4.0, rect.Height() / 2.0);
}

void CInvTriangleInRectangleShape::MakeOuter(CDRect &rect, bool option) const
{
    if (option)
        return;
    rect.InflateRect(rect.Width() / 2.0, 0.0, rect.Width() / 2.0, rect.Height());
}

void CInvTriangleInRectangleShape::DrawInternalShape(zt::gfx::Canvas &canvas, const CDRect &rect,
                                                     double width, const zt::gfx::Pen &pen) const
{
    canvas.drawLines(pen, sg::innerTrianglePolyline(rect, width, true));
}

std::uint32_t CInvTriangleInRectangleShape::GetNameID() const
{
    return IDS_TS_INVERTED_TRIANGLE_IN_RECTANGLE;
}

std::uint32_t CInvTriangleInRectangleShape::GetIconID() const
{
    return IDI_TS_INVERTED_TRIANGLE_IN_RECTANGLE;
}

} // namespace kvx
