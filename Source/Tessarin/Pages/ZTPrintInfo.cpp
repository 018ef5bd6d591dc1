#include "Tessarin/Pages/ZTPrintInfo.h"

#include "Tessarin/Pages/ZTPrintElem.h"
#include "Tessarin/Views/PubDataInterface.h"

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {
/// Keeps an exact fit from spilling onto another page.
constexpr double kFitTolerance = 1e-6;

/// The pages needed for `extent` on pages of `room` that overlap by `overlap`, at least one.
int pagesFor(double extent, double room, double overlap)
{
    const double pages = std::ceil((extent - overlap) / (room - overlap) - kFitTolerance);
    if (!(pages >= 1.0))
        return 1;
    return pages >= CZTPrintInfo::MaxPagesPerSide ? CZTPrintInfo::MaxPagesPerSide
                                                  : static_cast<int>(pages);
}

int requestedPages(int pages)
{
    return std::clamp(pages, 1, CZTPrintInfo::MaxPagesPerSide);
}
} // namespace

CZTPrintInfo::CZTPrintInfo(const CDataInterfaceHolder &holder)
{
    InitFromWizard(holder);
}

void CZTPrintInfo::InitFromWizard(const CDataInterfaceHolder &holder)
{
    m_splitMode = smOnePage;
    if (IZTPubAdvancedDataInterface *data = holder.Get()) {
        m_landscape = data->IsLandscape();
        switch (data->GetPublishTarget()) {
        case iptPrinter:
            data->FillPrintInfo(*this);
            break;
        case iptWordProcessor:
        case iptPresentation:
            m_paperSize = m_landscape ? CDSize(11.0, 8.5) : CDSize(8.5, 11.0);
            m_margins = CDRect();
            break;
        case iptPdf: {
            CDSize paper;
            if (data->GetPaperSize(paper))
                m_paperSize = paper;
            CDRect margins;
            if (data->GetMargins(margins))
                m_margins = margins;
            break;
        }
        default:
            break;
        }
    }
    if (m_splitMode == smOnePage)
        m_pagesAcross = m_pagesDown = 1;
}

CDSize CZTPrintInfo::GetRealPrintSize() const
{
    return {m_paperSize.cx - m_margins.left - m_margins.right,
            m_paperSize.cy - m_margins.top - m_margins.bottom};
}

CDSize CZTPrintInfo::GetMaxPrintSize() const
{
    return {m_paperSize.cx - m_minMargins.left - m_minMargins.right,
            m_paperSize.cy - m_minMargins.top - m_minMargins.bottom};
}

void CZTPrintInfo::SplitIntoPages(const CDSize &chartSize)
{
    m_chartSize = chartSize;
    const CDSize real = GetRealPrintSize();
    const double rw = real.cx;
    const double rh = real.cy;
    const double cw = chartSize.cx;
    const double ch = chartSize.cy;
    const double ov = m_overlap;
    // Every division below is by one of these; without room there is one page.
    const bool degenerate = !(cw > 0) || !(ch > 0) || !(rw - ov > 0) || !(rh - ov > 0);

    if (m_splitMode == smOnePage) {
        m_pagesAcross = m_pagesDown = 1;
        return;
    }
    if (m_splitMode == smFitToPages) {
        const int across = requestedPages(m_pagesAcross);
        const int down = requestedPages(m_pagesDown);
        m_pagesAcross = across;
        m_pagesDown = down;
        if (degenerate) {
            m_pagesAcross = m_pagesDown = 1;
            return;
        }
        const double sx = (across * rw - ov * (across - 1)) / cw;
        const double sy = (down * rh - ov * (down - 1)) / ch;
        if (sy > sx)
            m_pagesDown = std::min(down, pagesFor(sx * ch, rh, ov));
        else if (sy < sx)
            m_pagesAcross = std::min(across, pagesFor(sy * cw, rw, ov));
        return;
    }

    m_splitMode = smScaled;
    if (degenerate || !(m_scale > 0)) {
        m_pagesAcross = m_pagesDown = 1;
        return;
    }
    m_pagesAcross = pagesFor(cw * m_scale, rw, ov);
    m_pagesDown = pagesFor(ch * m_scale, rh, ov);
}

} // namespace kvx
