#pragma once
// CZoomTracker: the rectangle of the zoom-rectangle tool: kept inside the chart with its
// margins, and shown so while it is dragged, as it will zoom.

#include "TessarinEdit/Trackers/ZTTracker.h"

namespace kvx {

class CZoomTracker : public CZTTracker
{
public:
    using CZTTracker::CZTTracker;

    /// Shows the normalised rectangle as the chart allows it.
    void DrawTrackerRect(const zt::platform::Rect &rect) override;
    zt::platform::Rect ConstrainRect(const zt::platform::Rect &rect) const override;
};

} // namespace kvx
