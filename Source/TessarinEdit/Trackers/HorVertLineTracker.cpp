#include "TessarinEdit/Trackers/HorVertLineTracker.h"

#include <cstdlib>

namespace kvx {

zt::platform::Rect CHorVertLineTracker::ConstrainRect(const zt::platform::Rect &rect) const
{
    zt::platform::Rect line = rect;
    if (std::llabs(line.height()) < std::llabs(line.width()))
        line.bottom = line.top;
    else
        line.right = line.left;
    ClampLine(line, false);
    return line;
}

} // namespace kvx
