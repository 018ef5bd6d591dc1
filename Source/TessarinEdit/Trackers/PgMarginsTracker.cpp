#include "TessarinEdit/Trackers/PgMarginsTracker.h"

#include "Tessarin/Pages/PageSettings.h"
#include "TessarinEdit/Trackers/TrackerOwner.h"

#include <algorithm>

namespace kvx {

zt::platform::Rect CPgMarginsTracker::ConstrainRect(const zt::platform::Rect &rect) const
{
    zt::platform::Rect r = rect;
    ClampRect(r, true);
    zt::platform::Rect c;
    if (!GetChartDeviceRect(c, false, true))
        return r;
    ITrackerOwner *owner = GetOwner();
    const CPageSettings *page = owner ? owner->GetPageSettings() : nullptr;
    if (!page)
        return r;
    const zt::platform::Size p = ToDeviceSize(page->m_paperSize);
    const auto across = [this](double margin) { return ToDeviceSize({margin, 0}).cx; };
    switch (m_side) {
    case left:
        r.right = std::min(r.right, c.left + p.cx / 3);
        r.right = std::max(r.right, c.left + across(page->m_minMargins.left));
        break;
    case top:
        r.bottom = std::min(r.bottom, c.top + p.cy / 3);
        r.bottom = std::max(r.bottom, c.top + across(page->m_minMargins.top));
        break;
    case bottom:
        r.bottom = std::max(r.bottom, c.bottom - p.cy / 3);
        r.bottom = std::min(r.bottom, c.bottom - across(page->m_minMargins.bottom));
        break;
    case right:
        r.right = std::max(r.right, c.right - p.cx / 3);
        r.right = std::min(r.right, c.right - across(page->m_minMargins.right));
        break;
    default: return r;
    }
    if (m_side == left || m_side == right)
        return {r.right, c.top, r.right, c.bottom};
    return {c.left, r.bottom, c.right, r.bottom};
}

int CPgMarginsTracker::GetMarginWidth() const
{
    const zt::platform::Rect r = GetFinalRect();
    zt::platform::Rect c;
    if (!GetChartDeviceRect(c, false, true))
        c = {};
    switch (m_side) {
    case left: return r.right - c.left;
    case top: return r.bottom - c.top;
    case bottom: return c.bottom - r.bottom;
    case right: return c.right - r.right;
    default: return 0;
    }
}

void CPgMarginsTracker::GetMargins(zt::platform::Rect &out) const
{
    const int width = std::max(0, GetMarginWidth());
    ITrackerOwner *owner = GetOwner();
    zt::platform::Rect margins;
    if (!owner || !owner->GetCurrentMargins(margins))
        return;
    switch (m_side) {
    case left: margins.left = width; break;
    case top: margins.top = width; break;
    case bottom: margins.bottom = width; break;
    case right: margins.right = width; break;
    default: break;
    }
    out = margins;
}

} // namespace kvx
