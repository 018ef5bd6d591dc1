#pragma once

// CCommentShape: the comment balloon (code 100), a rectangle whose left side carries a
// pointer reaching a quarter of the pointer size to the left. The pointer size is half an
// inch (36 points, 48 pixels); the text area starts right of the pointer. Not offered to
// users: it has no name and no icon.

#include "Tessarin/Shapes/ZTShape.h"

#include <vector>

namespace kvx {

class CCommentShape : public CZTShape
{
public:
    static const CCommentShape &Instance();

    void GetGraphicPath(const CDRect &rect, zt::gfx::CanvasPath &path,
                        zt::gfx::PageUnit unit) const override;
    void GetMovePath(const CDRect &source, const CDRect &target, zt::gfx::CanvasPath &path,
                     zt::gfx::PageUnit unit) const override;
    void FillShape(zt::gfx::Canvas &canvas, const CDRect &rect,
                   const zt::gfx::Brush &brush) const override;
    void DrawShape(zt::gfx::GdiDc &dc, const CDRect &rect) const override;
    /// The balloon with every point moved half the pen width inwards.
    void DrawShape(zt::gfx::Canvas &canvas, const CDRect &rect, const zt::gfx::Pen &pen,
                   double width) const override;
    bool IsEnableDCDrawShape() const override { return true; }
    bool IsRectangle() const override { return false; }
    void MakeInner(CDRect &rect, bool option) const override;
    void MakeOuter(CDRect &rect, bool option) const override;
    std::uint32_t GetNameID() const override { return kNoShapeResource; }
    std::uint32_t GetIconID() const override { return kNoShapeResource; }

    /// The seven points of the balloon in `rect` in `unit`, moved inwards by penWidth / 2.
    static std::vector<zt::gfx::PointF> BalloonPoints(const CDRect &rect, double penWidth,
                                                      zt::gfx::PageUnit unit);
};

} // namespace kvx
