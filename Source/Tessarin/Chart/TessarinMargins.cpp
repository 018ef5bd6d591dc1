// CTessarin's margin removal for the time of an output: the view margin (and the print
// margins) come out of the page margins and go back in.

#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Pages/PageSettings.h"

namespace kvx {

namespace {

/// The print margins that come off with the view margin: the page settings' margins when
/// the chart has page settings and includes print margins, else none.
CDRect removablePrintMargins(const CPageSettings *settings, bool included)
{
    return settings && included ? settings->m_margins : CDRect();
}

} // namespace

void CTessarin::RemoveViewMargins()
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

void CTessarin::RestoreViewMargins()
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

void CTessarin::RemoveViewAndPrintMargins()
{
    if (m_viewMarginsRemoved)
        return;
    const CDRect print =
        removablePrintMargins(GetPageSettingsCache(), !GetAttributes().m_removeSpaces);
    m_savedViewMargin = m_viewMargin;
    m_pageMargins.left -= m_viewMargin.cx + print.left;
    m_pageMargins.right -= m_viewMargin.cx + print.right;
    m_pageMargins.top -= m_viewMargin.cy + print.top;
    m_pageMargins.bottom -= m_viewMargin.cy + print.bottom;
    m_viewMargin = CDSize(0, 0);
    m_viewMarginsRemoved = true;
}

void CTessarin::RestoreViewAndPrintMargins()
{
    if (!m_viewMarginsRemoved)
        return;
    const CDRect print =
        removablePrintMargins(GetPageSettingsCache(), !GetAttributes().m_removeSpaces);
    m_viewMargin = m_savedViewMargin;
    m_pageMargins.left += m_viewMargin.cx + print.left;
    m_pageMargins.right += m_viewMargin.cx + print.right;
    m_pageMargins.top += m_viewMargin.cy + print.top;
    m_pageMargins.bottom += m_viewMargin.cy + print.bottom;
    m_viewMarginsRemoved = false;
}

} // namespace kvx
