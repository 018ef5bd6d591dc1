#include "TessarinEdit/Trackers/MoveRectTracker.h"

#include "Tessarin/Elements/ChartGeometry.h"
#include "Tessarin/Elements/ChartItems.h"
#include "Tessarin/Elements/ElementHost.h"
#include "TessarinEdit/Trackers/TrackerOwner.h"

#include <cstdlib>

namespace kvx {

zt::platform::Size CMoveRectTracker::GetOffset(const zt::platform::Rect &r) const
{
    zt::platform::Size v{int32_t(r.width()), int32_t(r.height())};
    ITrackerOwner *owner = GetOwner();
    IElementHost *chart = owner ? owner->GetChartHost() : nullptr;
    if (!chart)
        return v;
    const zt::platform::Rect c = CRectTracker::Normalised(ToDeviceRect(m_content));
    const CDSize size = chart->Geometry().GetSize();
    const CDRect body(0, chart->Items().GetHeaderHeight(false) + chart->Items().GetTitleHeight(false),
                      size.cx,
                      size.cy - owner->GetFooterHeight());
    const zt::platform::Rect b = ToDeviceRect(body);
    // Content larger than the body: the second test wins.
    if (c.left + v.cx < b.left)
        v.cx = b.left - c.left;
    if (b.right < c.right + v.cx)
        v.cx = b.right - c.right;
    if (c.top + v.cy < b.top)
        v.cy = b.top - c.top;
    if (b.bottom < c.bottom + v.cy)
        v.cy = b.bottom - c.bottom;
    return v;
}

void CMoveRectTracker::DrawMovedRect(const zt::platform::Rect &r, CTrackerFigure &figure) const
{
    if (!GetOwner())
        return;
    zt::platform::Rect moved = ToDeviceRect(m_content);
    const zt::platform::Size offset = GetOffset(r);
    moved.left += offset.cx, moved.right += offset.cx;
    moved.top += offset.cy, moved.bottom += offset.cy;
    figure.Rectangle(moved);
}

CTrackerFigure CMoveRectTracker::FigureOf(const zt::platform::Rect &rect) const
{
    CTrackerFigure figure;
    DrawMovedRect(rect, figure);
    return figure;
}

void CMoveRectTracker::DrawTrackerRect(const zt::platform::Rect &rect)
{
    ToggleFigure(rect, FigureOf(rect));
}

void CMoveRectTracker::AdjustRect(int handle, zt::platform::Rect &rect)
{
    CRectTracker::AdjustRect(handle, rect);
    ITrackerOwner *owner = GetOwner();
    if (owner)
        owner->SnapRectToGrid(handle, rect);
    if (std::llabs(rect.height()) > moveThreshold || std::llabs(rect.width()) > moveThreshold)
        m_moved = true;
    if (owner)
        owner->ShowTrackInfo(&rect, this);
}

} // namespace kvx
