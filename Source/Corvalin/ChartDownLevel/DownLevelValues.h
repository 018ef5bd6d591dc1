#pragma once

// The value forms of the version 4.1 chart layout that its records share: lengths in
// down-level units (1/144 inch, whole numbers) and colours as three bytes red, blue, green.

#include <cstdint>

namespace ZTX {

class CFixedRecord;

/// Down-level units per inch.
inline constexpr double downLevelUnitsPerInch = 144.0;

/// `inches` in down-level units, rounded to the nearest unit (0.6 inch is 86). Lengths past
/// what 32 bits hold are clamped rather than wrapped.
std::int32_t ToDownLevelUnits(double inches);

/// A whole number of down-level units as 32 bits hold it: clamped to their range, 0 for
/// not a number.
std::int32_t DownLevelUnitsInRange(double units);

/// `colour` (red in the low byte, then green, then blue) as the layout's three bytes red,
/// blue, green at `at` of `record`.
void SetDownLevelColour(CFixedRecord &record, int at, std::uint32_t colour);

} // namespace ZTX
