#pragma once

// CPairLineRow: a row of a line of one pair (a line down the middle, a box left of it and
// one right of it) put below the rows above it. The row's outline is the line with its boxes'
// rectangles absorbed, absorbed in turn into the outline of the rows above; merged in the
// bounds' nodes, each box costs two walks over the row, although a left box's right side and
// a right box's left side are beaten by the line, and what is left of the sides lies one
// below the other in height order.
//
// For a row of two boxes of one top (or a left box alone) standing beside the line, the row's
// segments follow from the rectangles alone: on the left the line above the left box, the
// box's left side and the line below it; on the right the same with the right box. They go
// below the end of the rows above by appends, with the same segments, the same joins and the
// same rectangle as the merges give. Any other row is answered false, changing nothing.

#include "Tessarin/Layout/LayoutUnits.h"

namespace kvx::nsLayout {

class CLayoutRects;

class CPairLineRow
{
public:
    /// What `rows.Absorb(row)` makes of `rows`, where `row` is an outline of `rows`' pool set
    /// to the line `line` (x 0) and then absorbing the rectangle `left` and, when `right` is
    /// given, the rectangle `right` (each as an outline of the one rectangle, nodes of that
    /// pool); false, changing nothing, where the row is not of the simple form.
    static bool Append(CLayoutRects &rows, const CRect &line, const CRect &left,
                       const CRect *right);
};

} // namespace kvx::nsLayout
