// The chart's derived geometry: the rectangles derived from the size and margins. All lengths
// are inches.

#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Pages/PageSettings.h"

#include <cmath>

namespace kvx {

namespace {
constexpr double kOnePoint = 1.0 / 72.0;
constexpr double kHiMetricPerInch = 2540.0;
} // namespace

CDSize CTessarin::GetSize(bool logical) const
{
    return logical ? ABStoLP(m_size) : m_size;
}

CDSize CTessarin::GetExtSize(bool logical) const
{
    return logical ? ABStoLP(m_extSize) : m_extSize;
}

CDSize CTessarin::GetViewMargin(bool logical) const
{
    return logical ? ABStoLP(m_viewMargin) : m_viewMargin;
}

CDPoint CTessarin::GetLeftTopPageMargin(bool logical) const
{
    const CDPoint margin(m_pageMargins.left, m_pageMargins.top);
    if (!logical)
        return margin;
    const CDSize scaled = ABStoLP(CDSize(margin.x, margin.y));
    return {scaled.cx, scaled.cy};
}

CDPoint CTessarin::GetOrigin() const
{
    return {-m_pageMargins.left, -m_pageMargins.top};
}

CDSize CTessarin::GetSizeWithMargins(bool logical) const
{
    const CDSize size(m_pageMargins.left + m_pageMargins.right + m_size.cx,
                      m_pageMargins.top + m_pageMargins.bottom + m_size.cy);
    return logical ? ABStoLP(size) : size;
}

CDSize CTessarin::GetSizeWithoutViewMargins(bool logical) const
{
    CDSize size = GetSizeWithMargins(false);
    size -= CDSize(2 * m_viewMargin.cx, 2 * m_viewMargin.cy);
    return logical ? ABStoLP(size) : size;
}

CDSize CTessarin::GetSizeWithoutPrintMargins(bool logical) const
{
    CDSize size = GetSizeWithoutViewMargins(false);
    const CPageSettings *pageSettings = GetPageSettingsCache();
    if (!m_attributes.m_removeSpaces && pageSettings) {
        const CDRect &margins = pageSettings->m_margins;
        size -= CDSize(margins.left + margins.right, margins.top + margins.bottom);
    }
    return logical ? ABStoLP(size) : size;
}

CDRect CTessarin::GetBackgroundRect(bool logical) const
{
    CDRect rect(GetOrigin(), GetSizeWithMargins(false));
    rect.DeflateRect(m_viewMargin.cx, m_viewMargin.cy);
    return logical ? ABStoLP(rect) : rect;
}

CDPoint CTessarin::GetBackgroundOrigin(bool logical) const
{
    CDPoint origin = GetOrigin();
    origin += CDPoint(m_viewMargin.cx, m_viewMargin.cy);
    return logical ? ABStoLP(origin) : origin;
}

zt::platform::Size CTessarin::GetHiMetricSize() const
{
    const CDRect background = GetBackgroundRect(false);
    return {static_cast<std::int32_t>(background.Width() * kHiMetricPerInch),
            static_cast<std::int32_t>(background.Height() * kHiMetricPerInch)};
}

double CTessarin::GetSingleLineWidth() const
{
    return m_subChart ? kOnePoint / 2 : kOnePoint;
}

void CTessarin::CorrectRect(CDRect &rect) const
{
    auto clamp = [](double &value, double limit) {
        if (value < 0)
            value = 0;
        if (value > limit)
            value = limit;
    };
    clamp(rect.left, m_size.cx);
    clamp(rect.right, m_size.cx);
    clamp(rect.top, m_size.cy);
    clamp(rect.bottom, m_size.cy);
}

} // namespace kvx
