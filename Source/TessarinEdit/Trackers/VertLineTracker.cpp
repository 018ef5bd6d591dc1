#include "TessarinEdit/Trackers/VertLineTracker.h"

namespace kvx {

zt::platform::Rect CVertLineTracker::ConstrainRect(const zt::platform::Rect &rect) const
{
    zt::platform::Rect line = rect;
    line.left = line.right = GetOwner() ? ToDevicePoint({m_position, 0}).x : 0;
    ClampLine(line, false);
    return line;
}

} // namespace kvx
