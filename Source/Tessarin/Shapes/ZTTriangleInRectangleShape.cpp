#include "Tessarin/Shapes/ZTTriangleInRectangleShape.h"

#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/CanvasPath.h"
#include "Tessarin/Resources/TessarinResources.h"
#include "Tessarin/Shapes/ShapeGeometry.h"
#include "Tessarin/Shapes/ShapeIcons.h"

namespace kvx {

namespace sg = shapegeometry;

const CTriangleInRectangleShape &CTriangleInRectangleShape::Instance()
{
    static const CTriangleInRectangleShape *const object = new CTriangleInRectangleShape;
    return *object;
}

void CTriangleInRectangleShape::GetGraphicPath(const CDRect &rect, zt::gfx::CanvasPath &path,
                                               zt::gfx::PageUnit) const
{
    sg::addRectangle(path, rect);
}

void CTriangleInRectangleShape::GetInnerGraphicPath(const CDRect &rect, zt::gfx::CanvasPath &path,
                                                    double borderWidth, double adjust) const
{
    CDRect out;
    GetInnerGraphicRect(rect, out, borderWidth, adjust);
    sg::addFigure(path,
                  {{out.left, out.bottom}, {sg::centreX(out), out.top}, {out.right, out.bottom}});
}

void CTriangleInRectangleShape::GetInnerGraphicRect(const CDRect &rect, CDRect &out,
                                                    double borderWidth, double adjust) const
{
    out = sg::innerTriangleInRectangle(rect, borderWidth, adjust, false);
}

void CTriangleInRectangleShape::MakeInner(CDRect &rect, bool option) const
{
    if (option)
        return;
    rect.DeflateRect(rect.Width() / 4.0, rect.Height() / 2.0, rect.Width() / 4.0, 0.0);
}

void CTriangleInRectangleShape::MakeOuter(CDRect &rect, bool option) const
{
    if (option)
        return;
    rect.InflateRect(rect.Width() / 2.0, rect.Height(), rect.Width() / 2.0, 0.0);
}

void CTriangleInRectangleShape::DrawInternalShape(zt::gfx::Canvas &canvas, const CDRect &rect,
                                                  double width, const zt::gfx::Pen &pen) const
{
    canvas.drawLines(pen, sg::innerTrianglePolyline(rect, width, false));
}

std::uint32_t CTriangleInRectangleShape::GetNameID() const
{
    return IDS_TS_TRIANGLE_IN_RECTANGLE;
}

std::uint32_t CTriangleInRectangleShape::GetIconID() const
{
    return IDI_TS_TRIANGLE_IN_RECTANGLE;
}

} // namespace kvx
