#pragma once

// CTriangleShape: the isosceles triangle with its apex at the top centre and its base on the
// bottom side (code 4; also the outline of the circle in a triangle). Its interior, sweep
// paths and crossings follow the slanted edges; its text area is the rectangle under the
// apex that the edges leave free.

#include "Tessarin/Shapes/ZTShape.h"

namespace kvx {

class CTriangleShape : public CZTShape
{
public:
    static const CTriangleShape &Instance();

    void GetGraphicPath(const CDRect &rect, zt::gfx::CanvasPath &path,
                        zt::gfx::PageUnit unit) const override;
    /// The rectangle whose triangle is this one's triangle inset by (borderWidth - adjust) / 2
    /// on every edge; a rectangle without area is only deflated.
    void GetInnerGraphicRect(const CDRect &rect, CDRect &out, double borderWidth,
                             double adjust) const override;
    /// The triangle of the target reshaped to the source's proportions, its base kept.
    void GetShrinkedShapePath(const CDRect &source, const CDRect &target, zt::gfx::CanvasPath &path,
                              zt::gfx::PageUnit unit) const override;
    void GetMovePath(const CDRect &source, const CDRect &target, zt::gfx::CanvasPath &path,
                     zt::gfx::PageUnit unit) const override;
    void GetShrinkPath(const CDRect &source, const CDRect &target, zt::gfx::CanvasPath &path,
                       zt::gfx::PageUnit unit) const override;
    void GetEnlargePath(const CDRect &source, const CDRect &target, zt::gfx::CanvasPath &path,
                        zt::gfx::PageUnit unit) const override;
    using CZTShape::DrawShape;
    void DrawShape(zt::gfx::GdiDc &dc, const CDRect &rect) const override;
    bool IsEnableDCDrawShape() const override { return true; }
    /// Levels outside the triangle are not limited: the slanted edges' lines answer.
    bool GetHorzBoundIntersect(const CDRect &rect, double y, double &left,
                               double &right) const override;
    bool GetVertBoundIntersect(const CDRect &rect, double x, double &top,
                               double &bottom) const override;
    CDPoint GetSymbolPointOffset(bool deviceUnits, const CDRect &rect, double size,
                                 const CDSize &symbolSize) const override;
    bool IsRectangle() const override { return false; }
    bool IsNeedClipForGrid() const override { return true; }
    /// Round, so the apex stays pointed without a miter's overshoot.
    zt::gfx::LineJoin GetLineJoin() const override { return zt::gfx::LineJoin::Round; }
    void MakeInner(CDRect &rect, bool option) const override;
    void MakeOuter(CDRect &rect, bool option) const override;
    std::uint32_t GetNameID() const override;
    std::uint32_t GetIconID() const override;

protected:
    /// The target with the source's proportions and the target's width and bottom; false
    /// (nothing to draw) for a source without width.
    static bool ReshapedTarget(const CDRect &source, const CDRect &target, CDRect &reshaped);
};

} // namespace kvx
