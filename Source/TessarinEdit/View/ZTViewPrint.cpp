// Printing from a chart view: the page settings and page count a print job asks for, the
// print loop that prints the view's book onto a print job page by page (each page on the
// application's printer's page), the hooks the loop calls for each page, and the print
// choices of the chart (comments, margins) that a drawing for the printer takes.

#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Pages/PrintHelper.h"
#include "Tessarin/Pages/ZTPrintElem.h"
#include "Tessarin/Pages/ZTPrintInfo.h"
#include "Tessarin/Views/PubDataInterface.h"
#include "Tessarin/Views/ViewInfo.h"
#include "TessarinEdit/View/ZTPrintPaper.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>

#include <algorithm>

namespace kvx {

namespace {
/// The publishing option that leaves comments out of printed pages.
constexpr int kNoCommentsOption = 1048;

/// Whether `holder` holds a run that prints pages.
bool ztViewPrintIsPrintRun(const CDataInterfaceHolder &holder)
{
    return holder && holder->GetPublishTarget() == iptPrinter;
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
            CZTPrintPaper::PlaceOnLayoutPaper(printer, GetRenderElement(page - 1));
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
    CZTPrintPaper::Reset87();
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
