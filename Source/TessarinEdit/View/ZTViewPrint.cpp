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
#include "TessarinEdit/View/ZTViewPrint.h"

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

CZTView &CZTViewPrint::View()
{
    return static_cast<CZTView &>(*this);
}

bool CZTViewPrint::GetPageSettings(CPageSettings *settings)
{
    CTessarin *chart = View().GetTessarin();
    return chart && settings && chart->GetPageSettings(settings);
}

int CZTViewPrint::GetCountPages()
{
    return View().GetPageCount();
}

void CZTViewPrint::OnPrepareDC(QPainter &painter, CPrintInfo *printInfo)
{
    if (!printInfo)
        return;
    // The printer's page as it is: device pixels from the printable area's corner.
    painter.resetTransform();
    painter.setClipping(false);
}

void CZTViewPrint::OnPrint(QPainter &painter, CPrintInfo *printInfo)
{
    if (!printInfo)
        return;
    CZTView &view = View();
    view.SetPageNumber(int(printInfo->m_nCurPage) - 1);
    view.DrawContent(painter, printInfo, nullptr);
    view.SetPageNumber(0);
}

bool CZTViewPrint::PrintPages(QPrinter &printer, int from, int to)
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
            CZTPrintPaper::PlaceOnLayoutPaper(printer, View().GetRenderElement(page - 1));
    };
    const int shown = View().GetPageNumber();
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
    View().SetPageNumber(shown);
    CZTPrintPaper::Reset87();
    return printed;
}

bool CZTViewPrint::ApplyPrintChoices(CViewInfo &info, bool printing)
{
    CTessarin *chart = View().GetTessarin();
    const CDataInterfaceHolder &holder = View().GetZTPubAdvancedDataInterface();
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
