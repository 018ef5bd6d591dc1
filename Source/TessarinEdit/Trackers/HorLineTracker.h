#pragma once
// CHorLineTracker: a line held at one level (chart units): only its ends move across.

#include "TessarinEdit/Trackers/HorVertLineTracker.h"

namespace kvx {

class CHorLineTracker : public CHorVertLineTracker
{
public:
    CHorLineTracker(ITrackerOwner *owner, double level)
        : CHorVertLineTracker(owner)
        , m_level(level)
    {}

    zt::platform::Rect ConstrainRect(const zt::platform::Rect &rect) const override;

private:
    double m_level;
};

} // namespace kvx
