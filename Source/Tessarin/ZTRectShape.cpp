#include "Tessarin/ZTRectShape.h"

#include "Platform/Canvas/CanvasPath.h"
#include "Platform/Canvas/GdiDc.h"
#include "Tessarin/Shapes/ShapeIcons.h"
#include "Tessarin/TessarinResources.h"

namespace kvx {

void CRectShape::GetGraphicPath(const CDRect &rect, zt::gfx::CanvasPath &path,
                                zt::gfx::PageUnit) const
{
    path.addRectangle({rect.left, rect.top, rect.Width(), rect.Height()});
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
