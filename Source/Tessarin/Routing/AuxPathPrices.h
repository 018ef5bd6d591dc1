#pragma once

// The six points of a routed aux line and the prices the routing weighs a path by: its bends
// and reversals, its crossings of rectangle sides, and its length.

#include "Corvalin/Styles/StyleGeometry.h"

#include <array>

namespace kvx::Utils::Path {

/// Attach point on the first box, end of its stub, the two bends of the middle segment, end
/// of the second stub, attach point on the second box.
using lst_auxpoints = std::array<CDPoint, 6>;

/// How segments p1-p2 and p3-p4 lie: 1 on one line, 0 parallel, 4 not meeting, 2 meeting at
/// an end of either, 3 crossing inside both.
enum ESegmentRelation : int {
    srParallel = 0,
    srCollinear = 1,
    srTouching = 2,
    srCrossing = 3,
    srApart = 4,
};

inline constexpr int bendPrice = 50;
inline constexpr int reversalPrice = 100;
inline constexpr int crossingPrice = 200;

ESegmentRelation ClassifySegments(const CDPoint &p1, const CDPoint &p2, const CDPoint &p3,
                                  const CDPoint &p4);
/// Points within 1e-6 in x and in y count as one.
bool IsSamePathPoint(const CDPoint &a, const CDPoint &b);
/// A bend price for every corner and a reversal price for every turn back along the path,
/// repeated points skipped.
int GetBendPrice(const lst_auxpoints &path);
/// The crossing price for every side of `rect` (top, right, bottom, left) that a segment of
/// the path touches or crosses.
int GetCrossingPrice(const lst_auxpoints &path, const CDRect &rect);
/// The sum of the Euclidean lengths of the five segments.
double GetPathLength(const lst_auxpoints &path);

} // namespace kvx::Utils::Path
