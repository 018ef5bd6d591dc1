#pragma once
// The 69 colours of the fourth-version chart format, and the mapping of any colour to the
// nearest of them, for the reader of such files.
//
// Stands for a logical GDI palette and its nearest-entry rule: the entry with the smallest
// squared distance in red, green and blue wins, and of equally near entries the one with
// the lowest index.

#include <cstdint>

namespace sm {

/// A colour as the chart formats store it: 0x00BBGGRR.
using ColorRef = std::uint32_t;

constexpr ColorRef rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return ColorRef(red) | (ColorRef(green) << 8) | (ColorRef(blue) << 16);
}

class CZT4SEColor
{
public:
    static constexpr int kColourCount = 69;

    /// Replaces colour with the nearest table colour and answers its index (0 to 68). Only
    /// the red, green and blue bytes of colour are looked at. The table is built in, so
    /// there is no failure to answer (a palette that could not be made answered -1).
    short GetZT4SEColor(ColorRef &colour) const;

    /// The table colour at index, or 0 (black) for an index out of range.
    static ColorRef tableColour(int index);
};

} // namespace sm
