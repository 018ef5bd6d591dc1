#pragma once

// COctagonShape: the rectangle with its four corners cut at 45 degrees (code 3); each cut is
// a quarter of the smaller side long on both edges.

#include "Tessarin/Shapes/ZTShape.h"

namespace kvx {

class COctagonShape : public CZTShape
{
public:
    static const COctagonShape &Instance();
    /// The length each corner cut takes from both edges: a quarter of the smaller side.
    static double DistToStagger(const CDSize &size);

    void GetGraphicPath(const CDRect &rect, zt::gfx::CanvasPath &path,
                        zt::gfx::PageUnit unit) const override;
    void GetMovePath(const CDRect &source, const CDRect &target, zt::gfx::CanvasPath &path,
                     zt::gfx::PageUnit unit) const override;
    using CZTShape::DrawShape;
    void DrawShape(zt::gfx::GdiDc &dc, const CDRect &rect) const override;
    bool IsEnableDCDrawShape() const override { return true; }
    bool GetHorzBoundIntersect(const CDRect &rect, double y, double &left,
                               double &right) const override;
    bool GetVertBoundIntersect(const CDRect &rect, double x, double &top,
                               double &bottom) const override;
    CDPoint GetSymbolPointOffset(bool deviceUnits, const CDRect &rect, double size,
                                 const CDSize &symbolSize) const override;
    bool IsRectangle() const override { return false; }
    void MakeInner(CDRect &rect, bool option) const override;
    void MakeOuter(CDRect &rect, bool option) const override;
    std::uint32_t GetNameID() const override;
    std::uint32_t GetIconID() const override;
};

} // namespace kvx
