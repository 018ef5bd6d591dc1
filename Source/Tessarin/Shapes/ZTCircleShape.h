#pragma once

// CCircleShape: the ellipse filling the rectangle (code 5). Its text area is the rectangle
// inscribed in the ellipse; a shadow copy narrowed or widened keeps the ellipse's ends and
// cuts out or adds a band in the middle. Bands between rectangles without area, and the
// tangent band of two ellipses with one centre, are empty.

#include "Tessarin/Shapes/ZTShape.h"

namespace kvx {

class CCircleShape : public CZTShape
{
public:
    static const CCircleShape &Instance();

    void GetGraphicPath(const CDRect &rect, zt::gfx::CanvasPath &path,
                        zt::gfx::PageUnit unit) const override;
    /// The source's ellipse narrowed to the target's width by cutting out a vertical band.
    void GetShrinkedShapePath(const CDRect &source, const CDRect &target, zt::gfx::CanvasPath &path,
                              zt::gfx::PageUnit unit) const override;
    /// The source's ellipse widened into a stadium of the target's width.
    void GetEnlargedShapePath(const CDRect &source, const CDRect &target, zt::gfx::CanvasPath &path,
                              zt::gfx::PageUnit unit) const override;
    /// The band between the tangents parallel to the motion.
    void GetMovePath(const CDRect &source, const CDRect &target, zt::gfx::CanvasPath &path,
                     zt::gfx::PageUnit unit) const override;
    void GetShrinkPath(const CDRect &source, const CDRect &target, zt::gfx::CanvasPath &path,
                       zt::gfx::PageUnit unit) const override;
    void GetEnlargePath(const CDRect &source, const CDRect &target, zt::gfx::CanvasPath &path,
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
    bool IsNeedClipForGrid() const override { return true; }
    void MakeInner(CDRect &rect, bool option) const override;
    void MakeOuter(CDRect &rect, bool option) const override;
    std::uint32_t GetNameID() const override;
    std::uint32_t GetIconID() const override;

private:
    /// The shrink (narrowed) or enlarge band towards the target's end circles.
    static void AddSideBand(const CDRect &source, const CDRect &target, bool shrink,
                            zt::gfx::CanvasPath &path);
};

} // namespace kvx
