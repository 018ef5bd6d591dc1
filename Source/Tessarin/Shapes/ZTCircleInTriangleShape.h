#pragma once

// CCircleInTriangleShape: the triangle with its inscribed ellipse drawn inside (code 8). The
// outline, sweep paths, crossings and symbol place are the triangle's; the ellipse is the
// inner figure, so the border counts twice, and the text area is the ellipse's unless the
// style's shape option gives it the triangle's.

#include "Tessarin/Shapes/ZTTriangleShape.h"

namespace kvx {

class CCircleInTriangleShape : public CTriangleShape
{
public:
    static const CCircleInTriangleShape &Instance();
    /// The box of the triangle's inscribed circle: left and right moved in by
    /// (w/2)(1 - 1/sqrt 3), the top down by h/3, the bottom kept.
    static CDRect CircleBox(const CDRect &rect);

    void GetInnerGraphicPath(const CDRect &rect, zt::gfx::CanvasPath &path, double borderWidth,
                             double adjust) const override;
    void GetInnerGraphicRect(const CDRect &rect, CDRect &out, double borderWidth,
                             double adjust) const override;
    bool IsEnableDCDrawShape() const override { return false; }
    void MakeInner(CDRect &rect, bool option) const override;
    void MakeOuter(CDRect &rect, bool option) const override;
    bool IsInternalShape() const override { return true; }
    void DrawInternalShape(zt::gfx::Canvas &canvas, const CDRect &rect, double width,
                           const zt::gfx::Pen &pen) const override;
    std::uint32_t GetNameID() const override;
    std::uint32_t GetIconID() const override;
};

} // namespace kvx
