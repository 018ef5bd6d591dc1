#pragma once

// CRhombusShape: the diamond through the midpoints of the four sides (code 101). It has no
// GDI drawing of its own, so metafile borders of it are drawn with GDI+.

#include "Tessarin/Shapes/ZTShape.h"

namespace kvx {

class CRhombusShape : public CZTShape
{
public:
    static const CRhombusShape &Instance();

    void GetGraphicPath(const CDRect &rect, zt::gfx::CanvasPath &path,
                        zt::gfx::PageUnit unit) const override;
    /// The band between the vertices that bound the swept area.
    void GetMovePath(const CDRect &source, const CDRect &target, zt::gfx::CanvasPath &path,
                     zt::gfx::PageUnit unit) const override;
    CDPoint GetSymbolPointOffset(bool deviceUnits, const CDRect &rect, double size,
                                 const CDSize &symbolSize) const override;
    bool IsRectangle() const override { return false; }
    bool IsNeedClipForGrid() const override { return true; }
    void MakeInner(CDRect &rect, bool option) const override;
    void MakeOuter(CDRect &rect, bool option) const override;
    std::uint32_t GetNameID() const override;
    std::uint32_t GetIconID() const override;
};

} // namespace kvx
