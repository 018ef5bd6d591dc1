#include "Tessarin/Shapes/ZTCircleInTriangleShape.h"

#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/CanvasPath.h"
#include "Tessarin/Resources/TessarinResources.h"
#include "Tessarin/Shapes/ShapeGeometry.h"
#include "Tessarin/Shapes/ShapeIcons.h"
#include "Tessarin/Shapes/ZTCircleShape.h"

#include <numbers>

namespace kvx {

namespace sg = shapegeometry;

const CCircleInTriangleShape &CCircleInTriangleShape::Instance()
{
    static const CCircleInTriangleShape *const object = new CCircleInTriangleShape;
    return *object;
}

CDRect CCircleInTriangleShape::CircleBox(const CDRect &rect)
{
    CDRect box = rect;
    const double side = rect.Width() / 2.0 * (1.0 - 1.0 / std::numbers::sqrt3);
    box.DeflateRect(side, rect.Height() / 3.0, side, 0.0);
    return box;
}

void CCircleInTriangleShape::GetInnerGraphicPath(const CDRect &rect, zt::gfx::CanvasPath &path,
                                                 double borderWidth, double adjust) const
{
    CDRect out;
    GetInnerGraphicRect(rect, out, borderWidth, adjust);
    sg::addEllipse(path, out);
}

void CCircleInTriangleShape::GetInnerGraphicRect(const CDRect &rect, CDRect &out,
                                                 double borderWidth, double adjust) const
{
    CDRect framed = rect;
    framed.DeflateRect(borderWidth, borderWidth);
    out = CircleBox(framed);
    out.DeflateRect(borderWidth - adjust, borderWidth - adjust);
}

void CCircleInTriangleShape::MakeInner(CDRect &rect, bool option) const
{
    if (option) {
        CTriangleShape::MakeInner(rect, option);
        return;
    }
    rect = CircleBox(rect);
    CCircleShape::Instance().MakeInner(rect, option);
}

void CCircleInTriangleShape::MakeOuter(CDRect &rect, bool option) const
{
    if (option) {
        CTriangleShape::MakeOuter(rect, option);
        return;
    }
    CCircleShape::Instance().MakeOuter(rect, option);
    const double side = rect.Width() / 2.0 * (std::numbers::sqrt3 - 1.0);
    rect.InflateRect(side, rect.Height() / 2.0, side, 0.0);
}

void CCircleInTriangleShape::DrawInternalShape(zt::gfx::Canvas &canvas, const CDRect &rect,
                                               double width, const zt::gfx::Pen &pen) const
{
    CDRect ellipse = CircleBox(rect);
    ellipse.DeflateRect(width / 2.0, width / 2.0);
    canvas.drawEllipse(pen, {ellipse.left, ellipse.top, ellipse.Width(), ellipse.Height()});
}

std::uint32_t CCircleInTriangleShape::GetNameID() const
{
    return IDS_TS_CIRCLE_IN_TRIANGLE;
}

std::uint32_t CCircleInTriangleShape::GetIconID() const
{
    return IDI_TS_CIRCLE_IN_TRIANGLE;
}

} // namespace kvx
