#include "TessarinEdit/Trackers/HeaderCellTracker.h"

#include "Tessarin/Elements/ChartItems.h"
#include "Tessarin/Elements/ElementHost.h"
#include "TessarinEdit/Trackers/TrackerOwner.h"

#include <algorithm>

namespace kvx {

int CHeaderCellTracker::BandPixels(bool header) const
{
    ITrackerOwner *owner = GetOwner();
    IElementHost *chart = owner ? owner->GetChartHost() : nullptr;
    if (!chart)
        return 0;
    double height = header ? chart->Items().GetHeaderHeight(false) : owner->GetFooterHeight();
    if (height == 0)
        height = minimumBandHeight;
    return ToDeviceSize({height, 0}).cx;
}

int CHeaderCellTracker::GetHeaderHeightPixels() const
{
    return BandPixels(true);
}

int CHeaderCellTracker::GetFooterHeightPixels() const
{
    return BandPixels(false);
}

zt::platform::Rect CHeaderCellTracker::ConstrainRect(const zt::platform::Rect &rect) const
{
    zt::platform::Rect r = rect;
    ClampRect(r, false);
    zt::platform::Rect c;
    if (!GetChartDeviceRect(c, false, false))
        c = {};
    const int32_t mid = (c.left + c.right) / 2;
    if (m_cell == headerLeft || m_cell == footerLeft)
        r.right = std::min(r.right, mid);
    else if (m_cell == headerRight || m_cell == footerRight)
        r.right = std::max(r.right, mid);
    r.left = r.right;
    if (m_cell == headerLeft || m_cell == headerRight) {
        r.top = c.top;
        r.bottom = c.top + GetHeaderHeightPixels();
    } else if (m_cell == footerLeft || m_cell == footerRight) {
        r.bottom = c.bottom;
        r.top = c.bottom - GetFooterHeightPixels();
    }
    return r;
}

int CHeaderCellTracker::GetCellWidth() const
{
    const zt::platform::Rect r = GetFinalRect();
    zt::platform::Rect c;
    if (!GetChartDeviceRect(c, false, false))
        c = {};
    if (m_cell == headerLeft || m_cell == footerLeft)
        return r.right - c.left;
    if (m_cell == headerRight || m_cell == footerRight)
        return c.right - r.right;
    return 0;
}

} // namespace kvx
