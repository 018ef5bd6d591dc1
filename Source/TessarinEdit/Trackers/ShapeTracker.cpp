#include "TessarinEdit/Trackers/ShapeTracker.h"

namespace kvx {

bool CShapeTracker::IsRectAllowed(zt::platform::Rect &rect, bool strict)
{
    if (!strict) {
        ClampRect(rect, false);
        return true;
    }
    zt::platform::Rect clamped = rect;
    ClampRect(clamped, false);
    return clamped == rect;
}

zt::platform::Rect CShapeTracker::ConstrainRect(const zt::platform::Rect &rect) const
{
    zt::platform::Rect clamped = rect;
    ClampRect(clamped, false);
    return clamped;
}

} // namespace kvx
