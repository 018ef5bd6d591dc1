#include "TessarinEdit/Trackers/HorLineTracker.h"

namespace kvx {

zt::platform::Rect CHorLineTracker::ConstrainRect(const zt::platform::Rect &rect) const
{
    zt::platform::Rect line = rect;
    line.top = line.bottom = GetOwner() ? ToDevicePoint({0, m_level}).y : 0;
    ClampLine(line, false);
    return line;
}

} // namespace kvx
