#pragma once

// CRoundRectShape: the rectangle with quarter-circle corners (code 2). The corner radius is
// in inches (GetRadius); paths in pixels or points scale it to their unit, and the corners
// never take more than half the width or height. Its text area keeps clear of the corners
// by the radius's corner depth, r (1 - 1/sqrt 2), on every side.

#include "Tessarin/Shapes/ZTShape.h"

namespace kvx {

class CRoundRectShape : public CZTShape
{
public:
    /// The radius of the common round rectangle, inches.
    static constexpr double m_radius = 0.125;
    static double GetCommonRadius() { return m_radius; }
    /// The one object of the class.
    static const CRoundRectShape &Instance();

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

    /// The corner radius in inches.
    virtual double GetRadius() const { return m_radius; }
};

} // namespace kvx
