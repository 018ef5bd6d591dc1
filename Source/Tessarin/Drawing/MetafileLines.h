#pragma once

// CMetafileLines: lines bound for an enhanced metafile drawn with GDI, so that dashes, dots
// and arrow heads reach the file as GDI records: the canvas's points (in pixels) mapped to
// device units, the rectangles excluded while the metafile is written left out, a geometric
// pen of the line kind (or the translucent pattern of a blended line) and filled heads.

#include "Corvalin/Styles/StyleGeometry.h"

#include <cstdint>

namespace zt::gfx {
class Canvas;
struct PointF;
}

namespace kvx {

class CLineStyle;
class CViewInfo;

class CMetafileLines
{
public:
    /// The polyline of `count` points (fewer than two draw nothing) in the canvas's page
    /// units, `width` in the same units. With `blend` the colour is the average of the line
    /// colour and the low 24 bits of `blendColor` and the pen dashes 3-1-3-1-1-1.
    static void DrawLinesInMetafile(zt::gfx::Canvas *graphics, CViewInfo *viewInfo,
                                    const CLineStyle &style, double width,
                                    const zt::gfx::PointF *points, int count, bool blend,
                                    std::uint32_t blendColor);
    /// The two-point polyline.
    static void DrawLineInMetafile(zt::gfx::Canvas *graphics, CViewInfo *viewInfo,
                                   const CLineStyle &style, double width, CDPoint start,
                                   CDPoint end, bool blend, std::uint32_t blendColor);
};

} // namespace kvx
