#pragma once
// CShapeTracker: the tracker that creates shapes and drawings and resizes boxes, drawings
// and pictures: all eight handles always, the rectangle kept inside the chart (without its
// margins), and a follower that would leave the chart stops where it is.

#include "TessarinEdit/Trackers/ZTTracker.h"

namespace kvx {

class CShapeTracker : public CZTTracker
{
public:
    using CZTTracker::CZTTracker;

    unsigned GetHandleMask() const override { return 0xFF; }
    /// Strict (a follower): true only when the chart leaves it as it is; otherwise it is
    /// clamped into the chart and allowed.
    bool IsRectAllowed(zt::platform::Rect &rect, bool strict) override;
    zt::platform::Rect ConstrainRect(const zt::platform::Rect &rect) const override;
};

} // namespace kvx
