#pragma once

// CArrowHeads: the filled heads GDI output puts at the ends of a segment (metafiles), and the
// sizes of the arrow caps the canvas puts on line ends (screen and pictures). An arrow head
// is an equilateral triangle of side 5w with its tip on the end point; a square head is a
// square of side 2w that starts at the end point and lies along the line.

#include "Platform/Gdi/Geometry.h"

#include <cstdint>

namespace zt::gfx {
class GdiDc;
struct CustomCap;
}

namespace kvx {

class CArrowHeads
{
public:
    enum EFlag : int {
        ahArrowAtFirst = 1,
        ahArrowAtSecond = 2,
        ahSquareAtFirst = 4,
        ahSquareAtSecond = 8,
    };

    /// Filled heads at either end of the segment from `first` to `second` (device units) in
    /// `color` (a COLORREF), `width` the line's width in device units. With `limitToLength`
    /// a head is at most a third of the segment long, and a segment of no length gets none.
    static void DrawArrows(zt::gfx::GdiDc *dc, zt::platform::Point first,
                           zt::platform::Point second, double width, std::uint32_t color,
                           int flags, bool limitToLength);

    /// The arrow cap of a line end: `length` the capped segment's |dx| + |dy| and `width` the
    /// line width, both in drawing units; height and width in line widths.
    static zt::gfx::CustomCap ArrowCap(double length, double width);
    /// The square cap: a square of two line widths from the end point back along the line.
    static zt::gfx::CustomCap SquareCap();
};

} // namespace kvx
