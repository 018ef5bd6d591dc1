#pragma once

// The outline engine's integer geometry: layout units of 1/144 inch, y growing downwards.
// Rectangles keep the platform's rules (right and bottom one past the inside).

#include "Platform/Gdi/Geometry.h"

#include <cmath>

namespace kvx::nsLayout {

using CRect = zt::platform::Rect;
using CPoint = zt::platform::Point;
using CSize = zt::platform::Size;

inline constexpr int unitsPerInch = 144;
/// The cap of a connector end that meets another piece of its chain.
inline constexpr int capRound = 512;

/// Inches to layout units, to the nearest unit (halves upwards).
inline int ToUnits(double inches)
{
    return int(std::floor(inches * unitsPerInch + 0.5));
}
inline double ToInches(int units)
{
    return double(units) / unitsPerInch;
}

} // namespace kvx::nsLayout
