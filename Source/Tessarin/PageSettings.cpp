#include "Tessarin/PageSettings.h"

#include "Tessarin/ZTPrintInfo.h"

#include <algorithm>

namespace kvx {

namespace {
constexpr double kPageOverlap = 1.0 / 6.0;
}

void CPageSettings::UpdateMargins()
{
    m_margins.left = std::max(m_margins.left, m_minMargins.left);
    m_margins.right = std::max(m_margins.right, m_minMargins.right);
    m_margins.top = std::max(m_margins.top, m_minMargins.top);
    m_margins.bottom = std::max(m_margins.bottom, m_minMargins.bottom);
    const double across = m_paperSize.cx / 3;
    const double down = m_paperSize.cy / 3;
    m_margins.left = std::min(m_margins.left, across);
    m_margins.right = std::min(m_margins.right, across);
    m_margins.top = std::min(m_margins.top, down);
    m_margins.bottom = std::min(m_margins.bottom, down);
}

void CPageSettings::FillZTPrintInfo(CZTPrintInfo &info) const
{
    info.m_landscape = m_landscape;
    info.m_splitMode = m_fitToPages ? CZTPrintInfo::smFitToPages : CZTPrintInfo::smScaled;
    info.m_paperSize = m_paperSize;
    info.m_minMargins = m_minMargins;
    // Without a printer the description keeps its own resolution.
    if (m_printerResolution.cx > 0 && m_printerResolution.cy > 0)
        info.m_printerResolution = m_printerResolution;
    info.m_margins = m_margins;
    info.m_pagesAcross = m_pagesAcross;
    info.m_pagesDown = m_pagesDown;
    info.m_scale = m_fitToPages ? 1.0 : m_scalePercent / 100.0;
    info.m_overThenDown = m_overThenDown;
    info.m_centerHorizontally = m_centerHorizontally;
    info.m_centerVertically = m_centerVertically;
    info.m_overlap = m_pageOverlap ? kPageOverlap : 0.0;
}

} // namespace kvx
