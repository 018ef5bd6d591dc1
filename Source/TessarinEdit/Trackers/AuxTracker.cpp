#include "TessarinEdit/Trackers/AuxTracker.h"

namespace kvx {

CAuxTracker::CAuxTracker(ITrackerOwner *owner, double lowerLimit, double upperLimit,
                         bool horizontal, const CDPoint &first, const CDPoint &second)
    : CZTTracker(owner)
    , m_horizontal(horizontal)
    , m_first(first)
    , m_second(second)
{
    if (!owner)
        return;
    const double c = horizontal ? first.y : first.x;
    if (lowerLimit != noLowerLimit)
        m_lower = ToDeviceSize({c - lowerLimit, 0}).cx;
    if (upperLimit != noUpperLimit)
        m_upper = ToDeviceSize({upperLimit - c, 0}).cx;
}

int CAuxTracker::GetOffset() const
{
    const zt::platform::Rect r = GetFinalRect();
    const zt::platform::Point s1 = ToDevicePoint(m_first);
    return m_horizontal ? r.bottom - s1.y : r.right - s1.x;
}

zt::platform::Rect CAuxTracker::ConstrainRect(const zt::platform::Rect &rect) const
{
    zt::platform::Rect r = rect;
    ClampRect(r, false);
    const zt::platform::Point s1 = ToDevicePoint(m_first);
    int32_t &moved = m_horizontal ? r.bottom : r.right;
    const int32_t from = m_horizontal ? s1.y : s1.x;
    if (from + m_upper < moved)
        moved = from + m_upper;
    else if (moved < from - m_lower)
        moved = from - m_lower;
    return r;
}

void CAuxTracker::DrawTrackerRect(const zt::platform::Rect &rect)
{
    const zt::platform::Rect r = ConstrainRect(rect);
    const zt::platform::Point s1 = ToDevicePoint(m_first);
    const zt::platform::Point s2 = ToDevicePoint(m_second);
    CTrackerFigure figure;
    if (m_horizontal)
        figure.Polyline({s1, {s1.x, r.bottom}, {s2.x, r.bottom}, s2});
    else
        figure.Polyline({s1, {r.right, s1.y}, {r.right, s2.y}, s2});
    ToggleFigure(rect, std::move(figure));
}

} // namespace kvx
