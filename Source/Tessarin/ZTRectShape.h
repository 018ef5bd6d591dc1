#pragma once

// CRectShape: the rectangle outline (codes 0 and 1, and every code without an outline of its
// own). Its text area is the rectangle itself.

#include "Tessarin/ZTShape.h"

namespace kvx {

class CRectShape : public CZTShape
{
public:
    void GetGraphicPath(const CDRect &rect, zt::gfx::CanvasPath &path,
                        zt::gfx::PageUnit unit) const override;
    using CZTShape::DrawShape;
    void DrawShape(zt::gfx::GdiDc &dc, const CDRect &rect) const override;
    bool IsEnableDCDrawShape() const override { return true; }
    void MakeInner(CDRect &, bool) const override {}
    void MakeOuter(CDRect &, bool) const override {}
    std::uint32_t GetNameID() const override;
    std::uint32_t GetIconID() const override;
};

} // namespace kvx
