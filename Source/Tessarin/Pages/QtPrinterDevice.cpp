#include "Tessarin/Pages/QtPrinterDevice.h"

#include "Tessarin/Pages/PaperSizes.h"
#include "Tessarin/Pages/PrinterProfile.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>
#include <vector>

namespace kvx {

namespace {
constexpr double kTenthMmPerMm = 10.0;

QPrinterInfo findPrinter(const QString &name)
{
    return name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
}
} // namespace

CQtPrinterDevice::CQtPrinterDevice(const QString &printerName)
    : m_printerName(printerName)
{}

CQtPrinterDevice::~CQtPrinterDevice() = default;

bool CQtPrinterDevice::IsAvailable() const
{
    return !findPrinter(m_printerName).isNull();
}

QString CQtPrinterDevice::SystemName() const
{
    const QPrinterInfo info = findPrinter(m_printerName);
    return info.isNull() ? QString() : info.printerName();
}

std::unique_ptr<CQtPrinterDevice> CQtPrinterDevice::FindInstalled()
{
    auto device = std::make_unique<CQtPrinterDevice>();
    CPrinterProfile profile;
    if (device->IsAvailable() && device->ReadProfile(profile))
        return device;
    for (const QPrinterInfo &info : QPrinterInfo::availablePrinters()) {
        device = std::make_unique<CQtPrinterDevice>(info.printerName());
        if (device->ReadProfile(profile))
            return device;
    }
    return nullptr;
}

bool CQtPrinterDevice::ReadProfile(CPrinterProfile &profile) const
{
    const QPrinterInfo info = findPrinter(m_printerName);
    if (info.isNull())
        return false;
    QPrinter printer(info, QPrinter::HighResolution);
    if (m_layout) {
        printer.setPageSize(m_layout->pageSize());
        printer.setPageOrientation(m_layout->orientation());
    }
    const QPageLayout layout = printer.pageLayout();
    const QRectF sheet = layout.fullRect(QPageLayout::Inch);
    const int dpi = printer.resolution();
    if (sheet.width() <= 0 || sheet.height() <= 0 || dpi <= 0)
        return false;
    QPageLayout inches = layout;
    inches.setUnits(QPageLayout::Inch);
    const QMarginsF border = inches.minimumMargins();
    profile.m_paperSize = CDSize(sheet.width(), sheet.height());
    profile.m_paperId = CPaperSizes::PaperIdOf(layout.pageSize().id());
    profile.m_minMargins = CDRect(border.left(), border.top(), border.right(), border.bottom());
    profile.m_resolution = zt::platform::Size{dpi, dpi};
    profile.m_landscape = layout.orientation() == QPageLayout::Landscape;
    return true;
}

bool CQtPrinterDevice::WriteSetup(bool landscape, short paperId, int widthTenthMm,
                                  int heightTenthMm)
{
    if (!IsAvailable())
        return false;
    QPageSize size;
    if (paperId == CPaperSizes::CustomPaper) {
        if (widthTenthMm <= 0 || heightTenthMm <= 0)
            return false;
        size = QPageSize(QSizeF(widthTenthMm / kTenthMmPerMm, heightTenthMm / kTenthMmPerMm),
                         QPageSize::Millimeter);
    } else if (const auto id = CPaperSizes::PageSizeOf(paperId)) {
        size = QPageSize(*id);
    } else {
        return false;
    }
    m_layout = std::make_unique<QPageLayout>(
        size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
    return true;
}

bool CQtPrinterDevice::ListPapers(std::vector<CPrinterPaper> &papers) const
{
    const QPrinterInfo info = findPrinter(m_printerName);
    if (info.isNull())
        return false;
    papers.clear();
    for (const QPageSize &size : info.supportedPageSizes())
        papers.push_back({CPaperSizes::PaperIdOf(size.id()), size.name()});
    return true;
}

std::unique_ptr<IPrinterDevice> CQtPrinterDevice::Clone() const
{
    auto copy = std::make_unique<CQtPrinterDevice>(m_printerName);
    if (m_layout)
        copy->m_layout = std::make_unique<QPageLayout>(*m_layout);
    return copy;
}

} // namespace kvx
