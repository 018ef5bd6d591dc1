#pragma once
// CVertSegmentTracker: a vertical segment: a dragged end moves along its line with a tick
// across each end; moved whole, the segment keeps its extent and follows the pointer left and
// right.

#include "TessarinEdit/Trackers/SegmentTracker.h"

namespace kvx {

class CVertSegmentTracker : public CSegmentTracker
{
public:
    using CSegmentTracker::CSegmentTracker;

    zt::platform::Rect ConstrainRect(const zt::platform::Rect &rect) const override;
    void DrawLine(CTrackerFigure &figure, const zt::platform::Rect &rect) override;
    /// The width the segment was moved by.
    double GetLength() const override;
};

} // namespace kvx
