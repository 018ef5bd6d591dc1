#include "Tessarin/Shapes/ZTRectShape.h"

#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/CanvasPath.h"
#include "Platform/Canvas/GdiDc.h"
#include "Tessarin/Resources/TessarinResources.h"
#include "Tessarin/Shapes/ShapeIcons.h"

namespace kvx {

void CRectShape::GetGraphicPath(const CDRect &rect, zt::gfx::CanvasPath &path,
                                zt::gfx::PageUnit) const
{
    path.addRectangle({rect.left, rect.top, rect.Width(), rect.Height()});
}

void CRectShape::FillShape(zt::gfx::Canvas &canvas, const CDRect &rect,
                           const zt::gfx::Brush &brush) const
{
    canvas.fillRectangle(brush, {rect.left, rect.top, rect.Width(), rect.Height()});
}

void CRectShape::DrawShape(zt::gfx::Canvas &canvas, const CDRect &rect, const zt::gfx::Pen &pen,
                           double width) const
{
    CDRect outline = rect;
    outline.DeflateRect(width / 2.0, width / 2.0);
    canvas.drawRectangle(pen, {outline.left, outline.top, outline.Width(), outline.Height()});
}

void CRectShape::DrawShape(zt::gfx::GdiDc &dc, const CDRect &rect) const
{
    dc.rectangle(zt::platform::Rect(rect));
}

std::uint32_t CRectShape::GetNameID() const
{
    return IDS_TS_RECTANGLE;
}

} // namespace kvx

namespace kvx {

std::uint32_t CRectShape::GetIconID() const
{
    return IDI_TS_RECTANGLE;
}

} // namespace kvx
