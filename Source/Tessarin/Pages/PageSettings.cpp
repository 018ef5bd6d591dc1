#include "Tessarin/Pages/PageSettings.h"

#include "Corvalin/Styles/SubChartStyles.h"
#include "Tessarin/Pages/PrintHelper.h"
#include "Tessarin/Pages/ZTPrintInfo.h"

#include <algorithm>

namespace kvx {

namespace {
constexpr double kPageOverlap = 1.0 / 6.0;
}

void CPageSettings::ReadFromSubChartStyle(const CSubChartStyle &style)
{
    const std::int32_t flags = style.m_pageFlags;
    m_fitToPages = !(flags & CSubChartStyle::pfScaled);
    m_overThenDown = !(flags & CSubChartStyle::pfDownThenOver);
    m_centerHorizontally = (flags & CSubChartStyle::pfPrintCentredHorz) != 0;
    m_centerVertically = (flags & CSubChartStyle::pfPrintCentredVert) != 0;
    m_additionalPageFlag = (flags & CSubChartStyle::pfMinimumMargins) != 0;
    m_uniformScaling = (flags & CSubChartStyle::pfUniformScaling) != 0;
    m_uniformMPScaling = (flags & CSubChartStyle::pfUniformMasterScale) != 0;
    m_printCommentsAsDisplayed = (flags & CSubChartStyle::pfCommentsAsDisplayed) != 0;
    m_pageOverlap = style.m_overlap != 0.0;
    m_landscape = style.m_orientation == CSubChartStyle::orientLandscape;
    m_paperSize = CDSize(style.m_paperSize[0], style.m_paperSize[1]);
    m_margins = CDRect(style.m_pageMargins[0], style.m_pageMargins[1], style.m_pageMargins[2],
                       style.m_pageMargins[3]);
    m_paperId = static_cast<short>(style.m_paperCode);
    m_pagesAcross = style.m_pagesAcross;
    m_pagesDown = style.m_pagesDown;
    m_scalePercent = static_cast<short>(style.m_printScale);
    if (m_uniformMPScaling)
        m_mpScalePercent = static_cast<short>(style.m_masterScale);
}

void CPageSettings::ReadFromSubChartStyle(const CSubChartStyle &style, bool updatePrinter,
                                          const CPageSettings *reference)
{
    ReadFromSubChartStyle(style);
    CPrintHelper helper;
    if (updatePrinter && !reference)
        helper.UpdateDevMode(*this);
    helper.UpdatePageSettings(*this, reference);
}

void CPageSettings::WriteToSubChartStyle(CSubChartStyle &style) const
{
    std::int32_t flags = 0;
    if (!m_fitToPages)
        flags |= CSubChartStyle::pfScaled;
    if (!m_overThenDown)
        flags |= CSubChartStyle::pfDownThenOver;
    if (m_centerHorizontally)
        flags |= CSubChartStyle::pfPrintCentredHorz;
    if (m_centerVertically)
        flags |= CSubChartStyle::pfPrintCentredVert;
    if (m_additionalPageFlag)
        flags |= CSubChartStyle::pfMinimumMargins;
    if (m_uniformScaling)
        flags |= CSubChartStyle::pfUniformScaling;
    if (m_uniformMPScaling)
        flags |= CSubChartStyle::pfUniformMasterScale;
    if (m_printCommentsAsDisplayed)
        flags |= CSubChartStyle::pfCommentsAsDisplayed;
    style.m_pageFlags = flags;
    style.m_overlap = m_pageOverlap ? kPageOverlap : 0.0;
    style.m_orientation =
        m_landscape ? CSubChartStyle::orientLandscape : CSubChartStyle::orientPortrait;
    style.m_paperSize = {m_paperSize.cx, m_paperSize.cy};
    style.m_pageMargins = {m_margins.left, m_margins.top, m_margins.right, m_margins.bottom};
    style.m_paperCode = m_paperId >= 256 ? 0 : m_paperId;
    style.m_pagesAcross = m_pagesAcross;
    style.m_pagesDown = m_pagesDown;
    style.m_printScale = m_scalePercent;
    style.m_masterScale = m_mpScalePercent;
    style.m_members |= StyleMembers;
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
