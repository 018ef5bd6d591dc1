#pragma once

// CCircleInSquareShape: the rectangle with an ellipse drawn inside (code 7). The outline is
// the rectangle; the ellipse is the inner figure, so the border counts twice, and the text
// area is the ellipse's unless the style's shape option gives it the whole rectangle.

#include "Tessarin/Shapes/ZTShape.h"

namespace kvx {

class CCircleInSquareShape : public CZTShape
{
public:
    static const CCircleInSquareShape &Instance();

    void GetGraphicPath(const CDRect &rect, zt::gfx::CanvasPath &path,
                        zt::gfx::PageUnit unit) const override;
    /// The ellipse of the interior rectangle.
    void GetInnerGraphicPath(const CDRect &rect, zt::gfx::CanvasPath &path, double borderWidth,
                             double adjust) const override;
    /// `rect` deflated by the outline's and the ellipse's border: 2 borderWidth - adjust.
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
