#include "TessarinEdit/Trackers/ZTSelectTracker.h"

namespace kvx {

void CZTSelectTracker::AdjustRect(int handle, zt::platform::Rect &rect)
{
    AdjustRectPlain(handle, rect);
}

} // namespace kvx
