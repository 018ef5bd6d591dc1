#pragma once

// CZTBorderPen: the pen, colour and line widths every border painter of a box style shares.
// The widths follow the canvas: a CZTBoxStyle on an inch page unit draws with its measured
// widths in inches; any other style, or any other page unit, with the border style's points
// taken as device units. Two lines are one compound pen: outer line, two points of gap, inner
// line.

#include "Platform/Canvas/CanvasTypes.h"

#include <cstdint>

namespace zt::gfx {
class Canvas;
} // namespace zt::gfx

namespace kvx {

class CBoxStyle;
class CViewInfo;

class CZTBorderPen
{
public:
    struct Widths
    {
        double whole = 0.0;
        double outer = 0.0;
        double inner = 0.0;
    };

    /// The widths of `style` on `canvas` (see above); all 0 when the style ignores its
    /// border width.
    static Widths SelectWidths(const zt::gfx::Canvas &canvas, const CBoxStyle &style);
    /// The widths of a border style in points, whole = outer + inner (+ 2 for two lines),
    /// over 72 when `inches`.
    static Widths PointWidths(std::int32_t borderStyle, bool inches);
    /// A border colour as drawn in this pass: opaque, or dimmed while an intermediate box is
    /// drawn (opaque grey on metafiles and printers, alpha 32 elsewhere).
    static zt::gfx::Color BorderColor(std::uint32_t colorRef, const CViewInfo *view);
    /// The pen of `widths` in `color` with the dash of `pattern`; compound for two lines.
    static zt::gfx::Pen Make(zt::gfx::Color color, const Widths &widths, std::int32_t pattern,
                             zt::gfx::LineJoin join);
    /// The smoothing a border needs: high quality for two lines, hairlines and dashes (and
    /// the rounded outline's curves when `rounded`), the chart's default otherwise.
    static zt::gfx::SmoothingMode Smoothing(const Widths &widths, const zt::gfx::Pen &pen,
                                            bool rounded);
};

} // namespace kvx
