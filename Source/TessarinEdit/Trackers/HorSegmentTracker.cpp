#include "TessarinEdit/Trackers/HorSegmentTracker.h"

namespace kvx {

zt::platform::Rect CHorSegmentTracker::ConstrainRect(const zt::platform::Rect &rect) const
{
    const zt::platform::Rect s = GetSegmentRect();
    zt::platform::Rect r = rect;
    if (IsMoveMode()) {
        r.left = s.left;
        r.right = s.right;
    } else {
        r.top = r.bottom = s.top;
    }
    return ConstrainCommon(r);
}

void CHorSegmentTracker::DrawLine(CTrackerFigure &figure, const zt::platform::Rect &rect)
{
    const zt::platform::Rect r = ConstrainRect(rect);
    if (IsMoveMode()) {
        figure.MoveTo({r.left, r.bottom});
        figure.LineTo({r.right, r.bottom});
        return;
    }
    CLineTracker::DrawLine(figure, rect);
    figure.MoveTo({r.left, r.bottom - tickHalfLength});
    figure.LineTo({r.left, r.bottom + tickHalfLength});
    figure.MoveTo({r.right, r.bottom - tickHalfLength});
    figure.LineTo({r.right, r.bottom + tickHalfLength});
}

double CHorSegmentTracker::GetLength() const
{
    if (!GetOwner())
        return 0;
    // The rubber band of the move runs from the press to the pointer, kept in the chart:
    // its height is how far the segment went.
    zt::platform::Rect r = m_rect;
    ClampLine(r, false);
    return ToLogicalSize({0, int32_t(r.height())}).cy;
}

} // namespace kvx
