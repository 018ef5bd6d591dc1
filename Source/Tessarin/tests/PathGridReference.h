#pragma once

// The routing grid's questions answered by walking its stored verges one by one: the
// reference the grid's ordered index is compared with.

#include "Tessarin/Routing/PathConstructInfo.h"

#include <algorithm>

namespace kvx::test::PathGridReference {

using Utils::Path::CPathConstructInfo;
using Utils::Path::IsLineVertical;

// The plain walks over the stored verges, as the grid answered before it had an index.

inline int scanLinePrice(const CPathConstructInfo &grid, const CDPoint &p1, const CDPoint &p2,
                  double width)
{
    if (!grid.WasInit())
        return 0;
    const bool vertical = IsLineVertical(p1, p2);
    const auto &verges = vertical ? grid.GetHorizontalVerges() : grid.GetVerticalVerges();
    const double lo = vertical ? std::min(p1.y, p2.y) : std::min(p1.x, p2.x);
    const double hi = vertical ? std::max(p1.y, p2.y) : std::max(p1.x, p2.x);
    const double c = vertical ? p1.x : p1.y;
    if (lo == hi)
        return 0;
    int sum = 0;
    for (auto at = verges.lower_bound(lo); at != verges.end() && !(at->first > hi); ++at) {
        if (at->second.high >= c - width / 2 && at->second.low < c + width / 2)
            sum += at->second.price;
    }
    return sum;
}

inline bool scanNextPoint(const CPathConstructInfo &grid, const CDPoint &point, int direction,
                   CDPoint *out, int *price)
{
    if (!out)
        return false;
    const bool alongY = (direction & 0x1000) != 0;
    const auto &verges = alongY ? grid.GetHorizontalVerges() : grid.GetVerticalVerges();
    const double k = alongY ? point.y : point.x;
    auto next = verges.end();
    if (direction & 0x100) {
        auto at = verges.lower_bound(k);
        if (at == verges.end() || at == verges.begin())
            return false;
        --at;
        next = verges.lower_bound(at->first);
    } else {
        next = verges.upper_bound(k);
    }
    if (next == verges.end())
        return false;
    *out = point;
    const double key = next->first;
    const double step = CPathConstructInfo::GetFindStep();
    (alongY ? out->y : out->x) = (direction & 0x100) ? key - step : key + step;
    if (price) {
        *price = 0;
        const double other = alongY ? point.x : point.y;
        for (auto at = next; at != verges.end() && at->first == key; ++at) {
            if (at->second.low < other && at->second.high >= other) {
                *price = at->second.price;
                break;
            }
        }
    }
    return true;
}

} // namespace kvx::test::PathGridReference
