#include "Tessarin/Layout/PairLineRow.h"

#include "Tessarin/Layout/LayoutRects.h"

#include <algorithm>

namespace kvx::nsLayout {

namespace {

/// Whether `bound` ends, with a segment of height, at or above `y` (Absorb then hands what
/// starts at y over by joining or appending, as InsertBelowEnd puts it in).
bool pairLineRowEndsAbove(const CLayoutBound &bound, int y)
{
    if (bound.IsEmpty())
        return false;
    const SBoundSegment end = bound.Last();
    return end.top < end.bottom && end.bottom <= y;
}

} // namespace

bool CPairLineRow::Append(CLayoutRects &rows, const CRect &line, const CRect &left,
                          const CRect *right)
{
    // The form: a line of height from at or above the boxes' top to at least that top; boxes
    // of height from that top, the left one left of the line and the right one right of it.
    const int from = line.top, to = line.bottom, top = left.top;
    if (line.left != 0 || line.right != 0 || from >= to || from > top || to < top)
        return false;
    if (left.bottom <= top || left.left > left.right || left.right >= 0)
        return false;
    const int leftBottom = left.bottom;
    // Without a right box the right bound is the line. Each box's inner side is beaten by
    // the line and the other box's outer side as far down as they reach; the part of it below
    // them stays, after the pieces of the other side.
    int rightX = 0, rightBottom = to;
    if (right) {
        if (right->top != top || right->bottom <= top || right->left > right->right ||
            right->left <= 0)
            return false;
        rightX = right->right;
        rightBottom = right->bottom;
    }
    const bool empty = rows.IsEmpty();
    if (!empty && (!pairLineRowEndsAbove(rows.LeftBound(), from) ||
                   !pairLineRowEndsAbove(rows.RightBound(), from)))
        return false;

    // Left: the line above the box, the box's left side, the line below it; right alike (the
    // line alone without a right box). Pieces of one x that touch join, as the merges join
    // them; the row's rectangle is the span of its pieces.
    if (from < top)
        rows.AddRect({0, from, 0, top});
    const int both = std::min(leftBottom, rightBottom);
    if (both > top) // else no right box and the line ends at the top: no right side here
        rows.AddRect({left.left, top, rightX, both});
    if (leftBottom > both)
        rows.AddSide({left.left, both, left.left, leftBottom}, true);
    if (rightBottom > both)
        rows.AddSide({rightX, both, rightX, rightBottom}, false);
    const bool leftLine = leftBottom < to, rightLine = rightBottom < to;
    if (leftLine && rightLine && leftBottom == rightBottom) {
        rows.AddRect({0, leftBottom, 0, to});
    } else {
        if (leftLine)
            rows.AddSide({0, leftBottom, 0, to}, true);
        if (rightLine)
            rows.AddSide({0, rightBottom, 0, to}, false);
    }
    const int leftReach = std::max(leftBottom, to), rightReach = std::max(rightBottom, to);
    if (right && right->bottom > leftReach)
        rows.AddSide({right->left, leftReach, right->left, right->bottom}, true);
    if (leftBottom > rightReach)
        rows.AddSide({left.right, rightReach, left.right, leftBottom}, false);
    return true;
}

} // namespace kvx::nsLayout
