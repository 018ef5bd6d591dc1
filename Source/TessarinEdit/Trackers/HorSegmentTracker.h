#pragma once
// CHorSegmentTracker: a horizontal segment: a dragged end moves along its level with a tick
// across each end; moved whole, the segment keeps its extent and follows the pointer up and
// down.

#include "TessarinEdit/Trackers/SegmentTracker.h"

namespace kvx {

class CHorSegmentTracker : public CSegmentTracker
{
public:
    using CSegmentTracker::CSegmentTracker;

    zt::platform::Rect ConstrainRect(const zt::platform::Rect &rect) const override;
    void DrawLine(CTrackerFigure &figure, const zt::platform::Rect &rect) override;
    /// The height the segment was moved by.
    double GetLength() const override;
};

} // namespace kvx
