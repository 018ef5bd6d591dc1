#pragma once
// CPgMarginsTracker: drags one page margin of the page-layout view as a line across the
// chart area: from the page's minimum margin up to a third of the paper's width (left,
// right) or height (top, bottom), measured from the chart area's edge. Read with GetMargins.

#include "TessarinEdit/Trackers/LineTracker.h"

namespace kvx {

class CPgMarginsTracker : public CLineTracker
{
public:
    enum ESide : int { left = 0, top = 1, bottom = 2, right = 3 };

    CPgMarginsTracker(ITrackerOwner *owner, int side)
        : CLineTracker(owner)
        , m_side(side)
    {}

    /// The dragged margin's width in pixels from the chart area's edge.
    int GetMarginWidth() const;
    /// The owner's current margins (left, top, right, bottom widths in pixels) with the
    /// dragged side's replaced by GetMarginWidth (never negative); `out` unchanged when the
    /// owner shows no margins.
    void GetMargins(zt::platform::Rect &out) const;

    zt::platform::Rect ConstrainRect(const zt::platform::Rect &rect) const override;

private:
    int m_side;
};

} // namespace kvx
