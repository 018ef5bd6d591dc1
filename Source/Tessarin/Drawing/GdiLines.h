#pragma once

// CGdiLines: lines and frames drawn with GDI on a canvas's device context (page lines, debug
// frames), and one styled line drawn on a device context through a canvas: the GDI pen takes
// the width, colour and dash of the canvas pen; coordinates become whole device pixels.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Platform/Gdi/Geometry.h"

#include <cstdint>

namespace zt::gfx {
class Canvas;
class GdiDc;
struct Pen;
}

namespace kvx {

class CLineStyle;
class CShadowStyle;
class CViewInfo;

class CGdiLines
{
public:
    /// A line with the pen's width, colour and dash (dashes and dots kept, anything else
    /// solid), its ends clamped into `clip` (device pixels) when one is given.
    static void DrawGDILine(zt::gfx::Canvas *graphics, const zt::gfx::Pen &pen, CDPoint start,
                            CDPoint end, const zt::platform::Rect *clip);
    /// An unfilled rectangle, cut to `clip` when one is given.
    static void DrawGDIRectangle(zt::gfx::Canvas *graphics, const zt::gfx::Pen &pen,
                                 const CDRect &rect, const zt::platform::Rect *clip);
    /// The outline of a rectangle in one device pixel of `color` (a COLORREF).
    static void DrawRect(zt::gfx::GdiDc *dc, const zt::platform::Rect &rect, std::uint32_t color);
    /// Draws nothing (a frame for debugging layouts).
    static void DrawDebugRect(zt::gfx::GdiDc *dc, const zt::platform::Rect &rect,
                              std::uint32_t color);
    /// A styled line on a device context; with `inPixels` the points are device pixels and
    /// are turned into inches in place.
    static void DrawLineGdiplus(zt::gfx::GdiDc *dc, CViewInfo *viewInfo, CDPoint &start,
                                CDPoint &end, const CLineStyle &style, const CShadowStyle *shadow,
                                bool inPixels);
};

} // namespace kvx
