#pragma once

// CInvTriangleInRectangleShape: the rectangle with an apex-down triangle drawn inside (code
// 9); the mirror of the triangle in a rectangle, its text area under the top side.

#include "Tessarin/Shapes/ZTShape.h"

namespace kvx {

class CInvTriangleInRectangleShape : public CZTShape
{
public:
    static const CInvTriangleInRectangleShape &Instance();

    void GetGraphicPath(const CDRect &rect, zt::gfx::CanvasPath &path,
                        zt::gfx::PageUnit unit) const override;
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
