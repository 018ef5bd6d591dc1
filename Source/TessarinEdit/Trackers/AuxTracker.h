#pragma once
// CAuxTracker: drags the middle leg of a bracket-shaped line between its two fixed end legs:
// a horizontal leg up and down, a vertical one left and right, within the limits the line
// allows (chart units; -1e38 and 1e38 for none, which leave 3000 pixels either way). Read
// with GetOffset: how far the leg went, in pixels, from the first point.

#include "TessarinEdit/Trackers/ZTTracker.h"

namespace kvx {

class CAuxTracker : public CZTTracker
{
public:
    static constexpr double noLowerLimit = -1e38;
    static constexpr double noUpperLimit = 1e38;
    static constexpr int unlimitedAllowance = 3000;

    CAuxTracker(ITrackerOwner *owner, double lowerLimit, double upperLimit, bool horizontal,
                const CDPoint &first, const CDPoint &second);

    /// The leg's distance from the first point across its axis, in pixels.
    int GetOffset() const;
    int GetLowerAllowance() const { return m_lower; }
    int GetUpperAllowance() const { return m_upper; }

    void DrawTrackerRect(const zt::platform::Rect &rect) override;
    zt::platform::Rect ConstrainRect(const zt::platform::Rect &rect) const override;

private:
    bool m_horizontal;
    int m_lower = unlimitedAllowance;
    int m_upper = unlimitedAllowance;
    CDPoint m_first;
    CDPoint m_second;
};

} // namespace kvx
