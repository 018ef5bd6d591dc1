// The chart's size and margins and the rectangles derived from them, and the margins taken
// out for the time of an output. All lengths are inches.

#include "Tessarin/Chart/ChartGeometry.h"

#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Pages/PageSettings.h"

#include <cmath>

namespace kvx {

namespace {
constexpr double kOnePoint = 1.0 / 72.0;
constexpr double kHiMetricPerInch = 2540.0;

/// The print margins that come off with the view margin: the page settings' margins when
/// the chart has page settings and includes print margins, else none.
CDRect removablePrintMargins(const CPageSettings *settings, bool included)
{
    return settings && included ? settings->m_margins : CDRect();
}
} // namespace

CDSize CChartGeometry::GetSize(bool logical) const
{
    return logical ? m_chart.ABStoLP(m_size) : m_size;
}

CDSize CChartGeometry::GetExtSize(bool logical) const
{
    return logical ? m_chart.ABStoLP(m_extSize) : m_extSize;
}

CDRect CChartGeometry::GetChartRect(bool logical) const
{
    const CDRect rect(CDPoint(), m_size);
    return logical ? m_chart.ABStoLP(rect) : rect;
}

CDSize CChartGeometry::GetViewMargin(bool logical) const
{
    return logical ? m_chart.ABStoLP(m_viewMargin) : m_viewMargin;
}

CDPoint CChartGeometry::GetLeftTopPageMargin(bool logical) const
{
    const CDPoint margin(m_pageMargins.left, m_pageMargins.top);
    if (!logical)
        return margin;
    const CDSize scaled = m_chart.ABStoLP(CDSize(margin.x, margin.y));
    return {scaled.cx, scaled.cy};
}

CDPoint CChartGeometry::GetOrigin() const
{
    return {-m_pageMargins.left, -m_pageMargins.top};
}

CDSize CChartGeometry::GetSizeWithMargins(bool logical) const
{
    const CDSize size(m_pageMargins.left + m_pageMargins.right + m_size.cx,
                      m_pageMargins.top + m_pageMargins.bottom + m_size.cy);
    return logical ? m_chart.ABStoLP(size) : size;
}

CDSize CChartGeometry::GetSizeWithoutViewMargins(bool logical) const
{
    CDSize size = GetSizeWithMargins(false);
    size -= CDSize(2 * m_viewMargin.cx, 2 * m_viewMargin.cy);
    return logical ? m_chart.ABStoLP(size) : size;
}

CDSize CChartGeometry::GetSizeWithoutPrintMargins(bool logical) const
{
    CDSize size = GetSizeWithoutViewMargins(false);
    const CPageSettings *pageSettings = m_chart.GetPageSettingsCache();
    if (!m_chart.GetAttributes().m_removeSpaces && pageSettings) {
        const CDRect &margins = pageSettings->m_margins;
        size -= CDSize(margins.left + margins.right, margins.top + margins.bottom);
    }
    return logical ? m_chart.ABStoLP(size) : size;
}

CDRect CChartGeometry::GetBackgroundRect(bool logical) const
{
    CDRect rect(GetOrigin(), GetSizeWithMargins(false));
    rect.DeflateRect(m_viewMargin.cx, m_viewMargin.cy);
    return logical ? m_chart.ABStoLP(rect) : rect;
}

CDPoint CChartGeometry::GetBackgroundOrigin(bool logical) const
{
    CDPoint origin = GetOrigin();
    origin += CDPoint(m_viewMargin.cx, m_viewMargin.cy);
    return logical ? m_chart.ABStoLP(origin) : origin;
}

zt::platform::Size CChartGeometry::GetHiMetricSize() const
{
    const CDRect background = GetBackgroundRect(false);
    return {static_cast<std::int32_t>(background.Width() * kHiMetricPerInch),
            static_cast<std::int32_t>(background.Height() * kHiMetricPerInch)};
}

double CChartGeometry::GetSingleLineWidth() const
{
    return m_chart.GetXSubChart() ? kOnePoint / 2 : kOnePoint;
}

void CChartGeometry::CorrectRect(CDRect &rect) const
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

void CChartGeometry::RemoveViewMargins()
{
    // A second removal would save the cleared margin over the kept one and lose it.
    if (m_viewMarginsRemoved)
        return;
    m_savedViewMargin = m_viewMargin;
    m_pageMargins.left -= m_viewMargin.cx;
    m_pageMargins.right -= m_viewMargin.cx;
    m_pageMargins.top -= m_viewMargin.cy;
    m_pageMargins.bottom -= m_viewMargin.cy;
    m_viewMargin = CDSize(0, 0);
    m_viewMarginsRemoved = true;
}

void CChartGeometry::RestoreViewMargins()
{
    if (!m_viewMarginsRemoved)
        return;
    m_viewMargin = m_savedViewMargin;
    m_pageMargins.left += m_viewMargin.cx;
    m_pageMargins.right += m_viewMargin.cx;
    m_pageMargins.top += m_viewMargin.cy;
    m_pageMargins.bottom += m_viewMargin.cy;
    m_viewMarginsRemoved = false;
}

void CChartGeometry::RemoveViewAndPrintMargins()
{
    if (m_viewMarginsRemoved)
        return;
    const CDRect print = removablePrintMargins(m_chart.GetPageSettingsCache(),
                                               !m_chart.GetAttributes().m_removeSpaces);
    m_savedViewMargin = m_viewMargin;
    m_pageMargins.left -= m_viewMargin.cx + print.left;
    m_pageMargins.right -= m_viewMargin.cx + print.right;
    m_pageMargins.top -= m_viewMargin.cy + print.top;
    m_pageMargins.bottom -= m_viewMargin.cy + print.bottom;
    m_viewMargin = CDSize(0, 0);
    m_viewMarginsRemoved = true;
}

void CChartGeometry::RestoreViewAndPrintMargins()
{
    if (!m_viewMarginsRemoved)
        return;
    const CDRect print = removablePrintMargins(m_chart.GetPageSettingsCache(),
                                               !m_chart.GetAttributes().m_removeSpaces);
    m_viewMargin = m_savedViewMargin;
    m_pageMargins.left += m_viewMargin.cx + print.left;
    m_pageMargins.right += m_viewMargin.cx + print.right;
    m_pageMargins.top += m_viewMargin.cy + print.top;
    m_pageMargins.bottom += m_viewMargin.cy + print.bottom;
    m_viewMarginsRemoved = false;
}

} // namespace kvx
