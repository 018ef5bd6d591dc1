#pragma once

// The arithmetic of drawing rectangles: the engine's tolerance for stored distances and the
// rectangle a picture keeps when its format keeps the picture's proportions.

#include "Corvalin/Styles/StyleGeometry.h"

namespace kvx {

/// Two stored distances (inches) are equal when |a - b| * 144 <= 2^-23.
bool DrawingNearlyEqual(double a, double b);
bool DrawingRectsNearlyEqual(const CDRect &a, const CDRect &b);

/// The rectangle with the top-left corner and area of `rect` and the proportions of a picture
/// of natural size (cx, cy). A picture without a usable natural size (zero, negative or not a
/// number) or a rectangle without area keeps `rect` as it is.
CDRect DrawingAspectRect(const CDRect &rect, double cx, double cy);

} // namespace kvx
