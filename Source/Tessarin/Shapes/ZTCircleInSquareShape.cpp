#include "Tessarin/Shapes/ZTCircleInSquareShape.h"

#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/CanvasPath.h"
#include "Tessarin/Resources/TessarinResources.h"
#include "Tessarin/Shapes/ShapeGeometry.h"
#include "Tessarin/Shapes/ShapeIcons.h"
#include "Tessarin/Shapes/ZTCircleShape.h"

namespace kvx {

namespace sg = shapegeometry;

const CCircleInSquareShape &CCircleInSquareShape::Instance()
{
    static const CCircleInSquareShape *const object = new CCircleInSquareShape;
    return *object;
}

void CCircleInSquareShape::GetGraphicPath(const CDRect &rect, zt::gfx::CanvasPath &path,
                                          zt::gfx::PageUnit) const
{
    sg::addRectangle(path, rect);
}

void CCircleInSquareShape::GetInnerGraphicPath(const CDRect &rect, zt::gfx::CanvasPath &path,
                                               double borderWidth, double adjust) const
{
    CDRect out;
    GetInnerGraphicRect(rect, out, borderWidth, adjust);
    sg::addEllipse(path, out);
}

void CCircleInSquareShape::GetInnerGraphicRect(const CDRect &rect, CDRect &out, double borderWidth,
                                               double adjust) const
{
    out = rect;
    out.DeflateRect(2.0 * borderWidth - adjust, 2.0 * borderWidth - adjust);
}

void CCircleInSquareShape::MakeInner(CDRect &rect, bool option) const
{
    if (!option)
        CCircleShape::Instance().MakeInner(rect, option);
}

void CCircleInSquareShape::MakeOuter(CDRect &rect, bool option) const
{
    if (!option)
        CCircleShape::Instance().MakeOuter(rect, option);
}

void CCircleInSquareShape::DrawInternalShape(zt::gfx::Canvas &canvas, const CDRect &rect,
                                             double width, const zt::gfx::Pen &pen) const
{
    CDRect ellipse = rect;
    ellipse.DeflateRect(width / 2.0, width / 2.0);
    canvas.drawEllipse(pen, {ellipse.left, ellipse.top, ellipse.Width(), ellipse.Height()});
}

std::uint32_t CCircleInSquareShape::GetNameID() const
{
    return IDS_TS_CIRCLE_IN_RECTANGLE;
}

std::uint32_t CCircleInSquareShape::GetIconID() const
{
    return IDI_TS_CIRCLE_IN_RECTANGLE;
}

} // namespace kvx
