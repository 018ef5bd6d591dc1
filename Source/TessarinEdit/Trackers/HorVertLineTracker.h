#pragma once
// CHorVertLineTracker: draws a new line that is either horizontal or vertical, whichever the
// drag is nearer to: horizontal at the start's level when it went further across than down,
// else vertical (equal ways too).

#include "TessarinEdit/Trackers/LineTracker.h"

namespace kvx {

class CHorVertLineTracker : public CLineTracker
{
public:
    using CLineTracker::CLineTracker;

    zt::platform::Rect ConstrainRect(const zt::platform::Rect &rect) const override;
};

} // namespace kvx
