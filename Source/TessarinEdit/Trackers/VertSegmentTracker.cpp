#include "TessarinEdit/Trackers/VertSegmentTracker.h"

namespace kvx {

zt::platform::Rect CVertSegmentTracker::ConstrainRect(const zt::platform::Rect &rect) const
{
    const zt::platform::Rect s = GetSegmentRect();
    zt::platform::Rect r = rect;
    if (IsMoveMode()) {
        r.top = s.top;
        r.bottom = s.bottom;
    } else {
        r.left = r.right = s.left;
    }
    return ConstrainCommon(r);
}

void CVertSegmentTracker::DrawLine(CTrackerFigure &figure, const zt::platform::Rect &rect)
{
    const zt::platform::Rect r = ConstrainRect(rect);
    if (IsMoveMode()) {
        figure.MoveTo({r.right, r.top});
        figure.LineTo({r.right, r.bottom});
        return;
    }
    CLineTracker::DrawLine(figure, rect);
    figure.MoveTo({r.left - tickHalfLength, r.top});
    figure.LineTo({r.left + tickHalfLength, r.top});
    figure.MoveTo({r.left - tickHalfLength, r.bottom});
    figure.LineTo({r.left + tickHalfLength, r.bottom});
}

double CVertSegmentTracker::GetLength() const
{
    if (!GetOwner())
        return 0;
    zt::platform::Rect r = m_rect;
    ClampLine(r, false);
    return ToLogicalSize({int32_t(r.width()), 0}).cx;
}

} // namespace kvx
