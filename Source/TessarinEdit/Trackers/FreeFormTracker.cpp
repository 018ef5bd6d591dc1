#include "TessarinEdit/Trackers/FreeFormTracker.h"

#include <cstdlib>

namespace kvx {

void CFreeFormTracker::AdjustRect(int handle, zt::platform::Rect &rect)
{
    if (GetModifiers().testFlag(Qt::ShiftModifier)) {
        // One axis only: the one the drag went further along.
        if (std::llabs(rect.width()) < std::llabs(rect.height()))
            rect.right = rect.left;
        else
            rect.bottom = rect.top;
    }
    CMoveRectTracker::AdjustRect(handle, rect);
}

} // namespace kvx
