#pragma once

// CTriangleInRectangleShape: the rectangle with an apex-up triangle drawn inside (code 6).
// The outline is the rectangle; the triangle is the inner figure, so the border counts
// twice, and the text area is the triangle's unless the style's shape option gives it the
// whole rectangle.

#include "Tessarin/Shapes/ZTShape.h"

namespace kvx {

class CTriangleInRectangleShape : public CZTShape
{
public:
    static const CTriangleInRectangleShape &Instance();

    void GetGraphicPath(const CDRect &rect, zt::gfx::CanvasPath &path,
                        zt::gfx::PageUnit unit) const override;
    /// The triangle of the interior rectangle.
    void GetInnerGraphicPath(const CDRect &rect, zt::gfx::CanvasPath &path, double borderWidth,
                             double adjust) const override;
    void GetInnerGraphicRect(const CDRect &rect, CDRect &out, double borderWidth,
                             double adjust) const override;
    void MakeInner(CDRect &rect, bool option) const override;
    void MakeOuter(CDRect &rect, bool option) const override;
    bool IsInternalShape() const override { return true; }
    void DrawInternalShape(zt::gfx::Canvas &canvas, const CDRect &rect, double width,
                           const zt::gfx::Pen &pen) const override;
    std::uint32_t GetNameID() const override;
    std::uint32_t GetIconID() const override;
};

} // namespace kvx
