#pragma once

// COverlappedRect: where an aux line runs along (or butts against) a reporting line or
// another aux line, so that painting can leave the place out of the clip and fill it with a
// mix of the two colours. Kept in one chart-wide list
// (CChartLineOverlaps::GetOverlappedRects).

#include "Corvalin/Styles/StyleGeometry.h"

#include <cstdint>

namespace kvx {

struct COverlappedRect
{
    /// Inches, chart coordinates.
    CDRect rect;
    /// The colour of the other line, as its line style holds it.
    std::uint32_t otherColor = 0;
    /// The colour of the aux line the overlap was found for.
    std::uint32_t lineColor = 0;
};

} // namespace kvx
