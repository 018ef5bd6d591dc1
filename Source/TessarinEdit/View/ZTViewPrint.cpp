// Printing from a chart view: the page settings and page count a print job asks for, the
// print loop that prints the view's book onto a print job page by page (each page on the
// application's printer's page), the hooks the loop calls for each page, and the print
// choices of the chart (comments, margins) that a drawing for the printer takes.

#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Pages/PrintHelper.h"
#include "Tessarin/Pages/PrinterPaperTable.h"
#include "Tessarin/Pages/ZTPrintElem.h"
#include "Tessarin/Pages/ZTPrintInfo.h"
#include "Tessarin/Views/PubDataInterface.h"
#include "Tessarin/Views/ViewInfo.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>

#include <algorithm>
#include <cfenv>

namespace kvx {

namespace {
/// The publishing option that leaves comments out of printed pages.
constexpr int kNoCommentsOption = 1048;

/// Whether `holder` holds a run that prints pages.
bool ztViewPrintIsPrintRun(const CDataInterfaceHolder &holder)
{
    return holder && holder->GetPublishTarget() == iptPrinter;
}

/// Without a printer: the page `element` was laid out for (its paper, orientation and the
/// minimum margins its placement starts from). False when it has none.
bool ztViewPrintPlaceOnLayoutPaper(QPrinter &printer, CZTPrintElem *element)
{
    const CZTPrintInfo *info = element ? element->GetZTPrintInfo(false) : nullptr;
    if (!info || !(info->m_paperSize.cx > 0) || !(info->m_paperSize.cy > 0))
        return false;
    const CDSize sheet =
        info->m_landscape ? CDSize(info->m_paperSize.cy, info->m_paperSize.cx) : info->m_paperSize;
    const CDRect &b = info->m_minMargins;
    const QPageLayout layout(
        QPageSize(QSizeF(sheet.cx, sheet.cy), QPageSize::Inch, QString(), QPageSize::FuzzyMatch),
        info->m_landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(b.left, b.top, b.right, b.bottom), QPageLayout::Inch);
    printer.setFullPage(false);
    return layout.isValid() && printer.setPageLayout(layout);
}
} // namespace

bool CZTView::GetPageSettings(CPageSettings *settings)
{
    CTessarin *chart = GetTessarin();
    return chart && settings && chart->GetPageSettings(settings);
}

int CZTView::GetCountPages()
{
    return GetPageCount();
}

CDSize CZTView::GetPrinterPageSize(short paperId)
{
    return CPrinterPaperTable::SizeOf(paperId);
}

void CZTView::Reset87()
{
    std::fesetenv(FE_DFL_ENV);
}

void CZTView::OnPrepareDC(QPainter &painter, CPrintInfo *printInfo)
{
    if (!printInfo)
        return;
    // The printer's page as it is: device pixels from the printable area's corner.
    painter.resetTransform();
    painter.setClipping(false);
}

void CZTView::OnPrint(QPainter &painter, CPrintInfo *printInfo)
{
    if (!printInfo)
        return;
    SetPageNumber(int(printInfo->m_nCurPage) - 1);
    DrawContent(painter, printInfo, nullptr);
    SetPageNumber(0);
}

bool CZTView::PlaceOnLayoutPaper(QPrinter &printer, CZTPrintElem *element)
{
    return ztViewPrintPlaceOnLayoutPaper(printer, element);
}

bool CZTView::PrintPages(QPrinter &printer, int from, int to)
{
    const int count = GetCountPages();
    if (count <= 0)
        return false;
    from = std::max(1, from);
    to = to <= 0 ? count : std::min(to, count);
    if (from > to)
        return false;
    const CPrintHelper helper;
    auto placePage = [&](int page) {
        if (!helper.ResetDCW(printer))
            ztViewPrintPlaceOnLayoutPaper(printer, GetRenderElement(page - 1));
    };
    const int shown = GetPageNumber();
    placePage(from);
    QPainter painter;
    bool printed = painter.begin(&printer);
    for (int page = from; printed && page <= to; ++page) {
        if (page > from) {
            placePage(page);
            printed = printer.newPage();
            if (!printed)
                break;
        }
        CPrintInfo info;
        info.m_nCurPage = unsigned(page);
        painter.save();
        OnPrepareDC(painter, &info);
        OnPrint(painter, &info);
        painter.restore();
    }
    if (painter.isActive() && !painter.end())
        printed = false;
    SetPageNumber(shown);
    Reset87();
    return printed;
}

bool CZTView::ApplyPrintChoices(CViewInfo &info, bool printing)
{
    CTessarin *chart = GetTessarin();
    const CDataInterfaceHolder &holder = GetZTPubAdvancedDataInterface();
    const bool printRun = ztViewPrintIsPrintRun(holder);
    if (!chart || !(printing || printRun))
        return false;
    if (printRun && !holder->IsPublishOptionOff(kNoCommentsOption)) {
        info.m_drawComments = false;
    } else {
        const CPageSettings *settings = chart->GetPageSettings(false, nullptr);
        info.m_drawComments = settings && settings->m_printCommentsAsDisplayed;
    }
    return true;
}

} // namespace kvx
