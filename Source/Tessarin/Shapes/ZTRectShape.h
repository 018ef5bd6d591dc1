#pragma once

// CRectShape: the rectangle outline (codes 0 and 1, and every code without an outline of its
// own). Its text area is the rectangle itself.

#include "Tessarin/Shapes/ZTShape.h"

namespace kvx {

class CRectShape : public CZTShape
{
public:
    void GetGraphicPath(const CDRect &rect, zt::gfx::CanvasPath &path,
                        zt::gfx::PageUnit unit) const override;
    /// Fills and strokes the rectangle itself (no path to build).
    void FillShape(zt::gfx::Canvas &canvas, const CDRect &rect,
                   const zt::gfx::Brush &brush) const override;
    void DrawShape(zt::gfx::GdiDc &dc, const CDRect &rect) const override;
    void DrawShape(zt::gfx::Canvas &canvas, const CDRect &rect, const zt::gfx::Pen &pen,
                   double width) const override;
    bool IsEnableDCDrawShape() const override { return true; }
    void MakeInner(CDRect &, bool) const override {}
    void MakeOuter(CDRect &, bool) const override {}
    std::uint32_t GetNameID() const override;
    std::uint32_t GetIconID() const override;
};

} // namespace kvx
