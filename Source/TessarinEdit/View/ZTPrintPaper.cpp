// The paper a chart view prints on: the sizes of the printer paper codes, the floating-point
// environment after a printer driver, and the page a page source was laid out for.

#include "TessarinEdit/View/ZTPrintPaper.h"

#include "Tessarin/Pages/PrinterPaperTable.h"
#include "Tessarin/Pages/ZTPrintElem.h"
#include "Tessarin/Pages/ZTPrintInfo.h"

#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrinter>

#include <cfenv>

namespace kvx {

CDSize CZTPrintPaper::GetPrinterPageSize(short paperId)
{
    return CPrinterPaperTable::SizeOf(paperId);
}

void CZTPrintPaper::Reset87()
{
    std::fesetenv(FE_DFL_ENV);
}

bool CZTPrintPaper::PlaceOnLayoutPaper(QPrinter &printer, CZTPrintElem *element)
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

} // namespace kvx
