#include "Panovex/PageSetup/PagePropertiesDialog.h"

#include "Platform/Prompter/Prompter.h"
#include "Tessarin/Pages/PrintHelper.h"
#include "Tessarin/Pages/PrinterDevice.h"
#include "Tessarin/Pages/PrinterProfile.h"

#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPageSetupDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QWidget>

#include <cmath>

namespace kvx {

bool ShowPagePropertiesDialog(IPrinterDevice &copy, void *parent)
{
    CPrinterProfile profile;
    if (!copy.ReadProfile(profile))
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const double width = profile.m_landscape ? profile.m_paperSize.cy : profile.m_paperSize.cx;
    const double height = profile.m_landscape ? profile.m_paperSize.cx : profile.m_paperSize.cy;
    const QPageSize::PageSizeId known = QPageSize::id(int(profile.m_paperId));
    printer.setPageSize(known != QPageSize::Custom && profile.m_paperId != 0
                            ? QPageSize(known)
                            : QPageSize(QSizeF(width, height), QPageSize::Inch));
    printer.setPageOrientation(profile.m_landscape ? QPageLayout::Landscape
                                                   : QPageLayout::Portrait);
    QPageSetupDialog dialog(&printer, static_cast<QWidget *>(parent));
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return false;
    const QPageLayout layout = printer.pageLayout();
    const QSizeF millimetres = layout.pageSize().size(QPageSize::Millimeter);
    return copy.WriteSetup(
        layout.orientation() == QPageLayout::Landscape, short(layout.pageSize().windowsId()),
        int(std::lround(millimetres.width() * 10)), int(std::lround(millimetres.height() * 10)));
}

void InstallPagePropertiesDialog()
{
    const CPrintHelper::PropertiesDialog former =
        CPrintHelper::SetPropertiesDialog(&ShowPagePropertiesDialog);
    if (former)
        CPrintHelper::SetPropertiesDialog(former);
}

} // namespace kvx
