#include "Panovex/PageSetup/MrgSettingsImp.h"

#include "Tessarin/Pages/PageSettings.h"

#include <cmath>

namespace kvx {

namespace {

bool mrgSettingsDiffer(const CDRect &a, const CDRect &b)
{
    constexpr double tolerance = 0.000001;
    return std::fabs(a.left - b.left) > tolerance || std::fabs(a.top - b.top) > tolerance ||
           std::fabs(a.right - b.right) > tolerance || std::fabs(a.bottom - b.bottom) > tolerance;
}

} // namespace

void CMrgSettingsImp::getPgSize(CDSize &size) const
{
    if (m_settings)
        size = m_settings->m_paperSize;
}

void CMrgSettingsImp::getMinMargins(CDRect &margins) const
{
    if (m_settings)
        margins = m_settings->m_minMargins;
}

void CMrgSettingsImp::getMaxMargins(CDRect &margins) const
{
    if (!m_settings)
        return;
    const CDSize &page = m_settings->m_paperSize;
    margins = CDRect(page.cx / 3, page.cy / 3, page.cx / 3, page.cy / 3);
}

void CMrgSettingsImp::getMargins(CDRect &margins) const
{
    if (m_settings)
        margins = isUseMinMargins() ? m_settings->m_minMargins : m_settings->m_margins;
}

void CMrgSettingsImp::setMargins(const CDRect &margins)
{
    if (m_settings)
        m_settings->m_margins = margins;
}

bool CMrgSettingsImp::isUseMinMargins() const
{
    // The page setup keeps the choice of the printer's minimum margins in this flag.
    return m_settings && m_settings->m_additionalPageFlag;
}

void CMrgSettingsImp::setUseMinMargins(bool use)
{
    if (!m_settings)
        return;
    m_settings->m_additionalPageFlag = use;
    if (use && mrgSettingsDiffer(m_settings->m_margins, m_settings->m_minMargins))
        m_settings->m_margins = m_settings->m_minMargins;
}

} // namespace kvx
