#pragma once
// CVertLineTracker: a line held at one position across (chart units): only its ends move up
// and down.

#include "TessarinEdit/Trackers/HorVertLineTracker.h"

namespace kvx {

class CVertLineTracker : public CHorVertLineTracker
{
public:
    CVertLineTracker(ITrackerOwner *owner, double position)
        : CHorVertLineTracker(owner)
        , m_position(position)
    {}

    zt::platform::Rect ConstrainRect(const zt::platform::Rect &rect) const override;

private:
    double m_position;
};

} // namespace kvx
