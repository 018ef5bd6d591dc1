#include "TessarinEdit/Trackers/LineTracker.h"

namespace kvx {

void CLineTracker::DrawTrackerRect(const zt::platform::Rect &rect)
{
    CTrackerFigure figure;
    DrawLine(figure, rect);
    ToggleFigure(rect, std::move(figure));
}

zt::platform::Rect CLineTracker::ConstrainRect(const zt::platform::Rect &rect) const
{
    zt::platform::Rect line = rect;
    ClampLine(line, false);
    return line;
}

void CLineTracker::DrawLine(CTrackerFigure &figure, const zt::platform::Rect &rect)
{
    const zt::platform::Rect r = ConstrainRect(rect);
    figure.MoveTo({r.left, r.top});
    figure.LineTo({r.right, r.bottom});
}

} // namespace kvx
