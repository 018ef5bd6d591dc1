#pragma once
// CLineTracker: drags a line rather than a rectangle: the tracked rectangle read as the line
// from its start (left, top) to its end (right, bottom), never normalised, with its two ends
// as the only handles. The line is kept inside the chart, each end that leaves it sliding
// along the line onto the border; the feedback is the line itself (DrawLine), which the line
// trackers derived from it draw their own way.

#include "TessarinEdit/Trackers/ZTTracker.h"

namespace kvx {

class CLineTracker : public CZTTracker
{
public:
    using CZTTracker::CZTTracker;

    /// Shows (or takes away) the figure DrawLine gives for `rect`.
    void DrawTrackerRect(const zt::platform::Rect &rect) override;
    /// The start and the end: top-left and bottom-right.
    unsigned GetHandleMask() const override { return 0x05; }
    zt::platform::Rect ConstrainRect(const zt::platform::Rect &rect) const override;
    /// The feedback for `rect`: the line of its constrained rectangle.
    virtual void DrawLine(CTrackerFigure &figure, const zt::platform::Rect &rect);
};

} // namespace kvx
