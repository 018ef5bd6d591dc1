#pragma once

// CZTBoxMarginsTable: the margins boxes keep, each value once for the process, so that a box
// keeps a 16-bit number for its margins instead of their four sides (CZTBox::GetMargins). A
// chart's boxes take their margins from a few box layouts, raised by a few of their fields'
// widths, so that a table of a few entries holds every value. Entries are never changed nor
// given back; any thread may ask.

#include "Corvalin/Styles/StyleGeometry.h"

#include <cstdint>

namespace kvx {

class CZTBoxMarginsTable
{
public:
    /// The number of the plain zero margins (every side 0.0, its sign bit clear).
    static constexpr std::uint16_t zeroIndex = 0;
    /// What Find answers once the table is full: the box keeps its margins itself.
    static constexpr std::uint16_t noIndex = 0xFFFF;

    /// The number of `margins` (the same value to the bit), made at its first ask; noIndex
    /// when the table has no room left.
    static std::uint16_t Find(const CDRect &margins);
    /// The margins of `index` (a number Find answered, not noIndex).
    static const CDRect &At(std::uint16_t index)
    {
        return index == zeroIndex ? zero() : entry(index);
    }

private:
    static const CDRect &zero()
    {
        static constexpr CDRect none;
        return none;
    }
    static const CDRect &entry(std::uint16_t index);
};

} // namespace kvx
