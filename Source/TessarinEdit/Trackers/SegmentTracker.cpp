#include "TessarinEdit/Trackers/SegmentTracker.h"

#include <algorithm>

namespace kvx {

CSegmentTracker::CSegmentTracker(ITrackerOwner *owner, const CDRect &segment)
    : CLineTracker(owner)
    , m_segment(std::min(segment.left, segment.right), std::min(segment.top, segment.bottom),
                std::max(segment.left, segment.right), std::max(segment.top, segment.bottom))
{
    // The end a drag leaves where it was keeps its exact place in the final logical rectangle.
    SetLogicalRect(m_segment);
    SetDeviceRect(GetSegmentRect());
}

zt::platform::Rect CSegmentTracker::GetSegmentRect() const
{
    if (!GetOwner())
        return {};
    return ToDeviceRect(m_segment);
}

bool CSegmentTracker::TrackMove(zt::platform::Point point, bool allowInvert)
{
    m_moveMode = true;
    const bool moved = TrackRubberBand(point, allowInvert);
    m_moveMode = false;
    return moved;
}

zt::platform::Rect CSegmentTracker::ConstrainRect(const zt::platform::Rect &rect) const
{
    return ConstrainCommon(rect);
}

zt::platform::Rect CSegmentTracker::ConstrainCommon(const zt::platform::Rect &rect) const
{
    zt::platform::Rect r = rect;
    ClampLine(r, false);
    if (m_moveMode)
        return r;
    // A dragged end does not pass the segment's other end.
    const zt::platform::Rect s = GetSegmentRect();
    r.left = std::min(r.left, s.right);
    r.right = std::max(r.right, s.left);
    r.top = std::min(r.top, s.bottom);
    r.bottom = std::max(r.bottom, s.top);
    return r;
}

} // namespace kvx
