#pragma once

// The outline engine's integer geometry: layout units of 1/144 inch, y growing downwards.
// Rectangles keep the platform's rules (right and bottom one past the inside).

#include "Platform/Gdi/Geometry.h"

#include <cmath>
#include <limits>

namespace kvx::nsLayout {

using CRect = zt::platform::Rect;
using CPoint = zt::platform::Point;
using CSize = zt::platform::Size;

inline constexpr int unitsPerInch = 144;
/// The cap of a connector end that meets another piece of its chain.
inline constexpr int capRound = 512;

/// Inches to layout units, to the nearest unit (halves upwards). Every maker rounds a dozen
/// values a pass: the floor is taken on the truncated integer (without SSE4.1 std::floor is a
/// long sequence), which gives int(std::floor(v)) for every v an int holds.
inline int ToUnits(double inches)
{
    const double v = inches * unitsPerInch + 0.5;
    const int truncated = int(v);
    // Without branches: the sign of the values follows no pattern a predictor could learn.
    const bool above = (double(truncated) > v) & (truncated != std::numeric_limits<int>::min());
    return truncated - int(above);
}
inline double ToInches(int units)
{
    return double(units) / unitsPerInch;
}

} // namespace kvx::nsLayout
