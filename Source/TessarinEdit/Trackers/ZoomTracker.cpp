#include "TessarinEdit/Trackers/ZoomTracker.h"

namespace kvx {

void CZoomTracker::DrawTrackerRect(const zt::platform::Rect &rect)
{
    CZTTracker::DrawTrackerRect(ConstrainRect(CRectTracker::Normalised(rect)));
}

zt::platform::Rect CZoomTracker::ConstrainRect(const zt::platform::Rect &rect) const
{
    zt::platform::Rect clamped = rect;
    ClampRect(clamped, true);
    return clamped;
}

} // namespace kvx
