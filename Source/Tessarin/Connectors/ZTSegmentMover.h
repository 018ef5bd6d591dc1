#pragma once

// CZTSegmentMover: what moves one connector segment, or one end of it, when a user drags it.
// A segment has up to three movers: one for the segment itself and one at each end. The
// chart keeps no route of its own for a reporting line: a vertical tree places the line
// under a manager by the manager's spacing (the drop from the box down to the bar is its top
// spacing, the rise from the bar to each subordinate its bottom spacing), so the one thing a
// mover moves is that bar, across, and it stores the move as the manager's spacing. A mover
// may not move where that rule does not place the segment (another branch style, one
// subordinate, a spacing the layout widened).

#include "Corvalin/Styles/BranchStyles.h"

namespace kvx {

class CZTConnectorSegment;
class CZTGroupBox;
class XChPosition;

class CZTSegmentMover
{
public:
    /// Which mover of a segment: its own, the one at its start, the one at its end.
    enum class EWhich { Segment, Start, End };

    /// The mover `which` of `segment` in the chart it was laid out in (one that may not
    /// move when there is none).
    static CZTSegmentMover Of(CZTConnectorSegment *segment, EWhich which);

    /// Whether the mover may move.
    bool MayMove() const { return m_manager != nullptr; }
    /// The position whose spacing the move changes (null when it may not move).
    XChPosition *Position() const { return m_position; }
    /// The spacing (top and bottom, inches) that moves the bar under the manager by
    /// `offset` (chart units, down positive), each kept at 0 or more; false when the move
    /// comes to nothing.
    bool SpacingFor(double offset, CSpacingStyle &spacing) const;
    /// The bar's level, and the stored top and bottom spacing the layout placed it by.
    double BarLevel() const { return m_barY; }
    double TopSpacing() const { return m_top; }
    double BottomSpacing() const { return m_bottom; }

private:
    CZTGroupBox *m_manager = nullptr;
    XChPosition *m_position = nullptr;
    double m_barY = 0;
    double m_top = 0;
    double m_bottom = 0;
};

} // namespace kvx
