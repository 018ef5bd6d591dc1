#include "Tessarin/Pages/PrintHelper.h"

#include "Tessarin/Pages/PageSettings.h"
#include "Tessarin/Pages/PaperSizes.h"
#include "Tessarin/Pages/PrinterDevice.h"
#include "Tessarin/Pages/PrinterPaperTable.h"
#include "Tessarin/Pages/PrinterProfile.h"
#include "Tessarin/Pages/QtPrinterDevice.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace kvx {

namespace {
std::atomic<IPrinterDevice *> g_applicationDevice{nullptr};
std::atomic<CPrintHelper::PropertiesDialog> g_propertiesDialog{nullptr};
std::atomic<bool> g_printerSearched{false};

std::unique_ptr<IPrinterDevice> printHelperFindSystemPrinter()
{
    return CQtPrinterDevice::FindInstalled();
}
std::atomic<CPrintHelper::PrinterFinder> g_printerFinder{&printHelperFindSystemPrinter};

/// The printer the search found, which the application names.
std::unique_ptr<IPrinterDevice> &printHelperFoundPrinter()
{
    static std::unique_ptr<IPrinterDevice> found;
    return found;
}

constexpr double kTenthMmPerInch = 254.0;

/// A length in inches as whole tenths of a millimetre; 0 for no length or one beyond the
/// printer's range (a printer refuses a size of 0).
int toTenthMm(double inches)
{
    const double tenths = std::trunc(inches * kTenthMmPerInch + 0.5);
    if (!(tenths > 0.0) || tenths > std::numeric_limits<short>::max())
        return 0;
    return static_cast<int>(tenths);
}

/// Reads what `device` tells of its page, when it tells a page that can be printed on: a
/// sheet of some size and a resolution of some dots. A printer that gives its resolution as 0
/// gives no margins that can be trusted (they are its unprintable dots over its dots per inch).
bool printHelperReadProfile(const IPrinterDevice &device, CPrinterProfile &profile)
{
    CPrinterProfile read;
    if (!device.ReadProfile(read))
        return false;
    const CDRect &border = read.m_minMargins;
    const bool usable = read.m_resolution.cx > 0 && read.m_resolution.cy > 0 &&
                        read.m_paperSize.cx > 0 && read.m_paperSize.cy > 0 &&
                        std::isfinite(read.m_paperSize.cx) && std::isfinite(read.m_paperSize.cy) &&
                        std::isfinite(border.left) && std::isfinite(border.top) &&
                        std::isfinite(border.right) && std::isfinite(border.bottom);
    if (!usable)
        return false;
    profile = read;
    return true;
}

/// Writes an orientation and a paper into `device`: by its code, or a custom paper (held in
/// its own orientation, `paperSize`) upright in tenths of a millimetre.
bool printHelperWriteSetup(IPrinterDevice &device, bool landscape, short paperId,
                           const CDSize &paperSize)
{
    if (paperId != CPaperSizes::CustomPaper)
        return device.WriteSetup(landscape, paperId, 0, 0);
    const CDSize upright = landscape ? CDSize(paperSize.cy, paperSize.cx) : paperSize;
    return device.WriteSetup(landscape, paperId, toTenthMm(upright.cx), toTenthMm(upright.cy));
}
} // namespace

CPrintHelper::CPrintHelper()
    : m_device(g_applicationDevice.load())
{}

IPrinterDevice *CPrintHelper::SetApplicationDevice(IPrinterDevice *device)
{
    return g_applicationDevice.exchange(device);
}

IPrinterDevice *CPrintHelper::ApplicationDevice()
{
    return g_applicationDevice.load();
}

bool CPrintHelper::IsPrinterInstalled()
{
    if (g_applicationDevice.load())
        return true;
    if (g_printerSearched.exchange(true))
        return false;
    const PrinterFinder finder = g_printerFinder.load();
    std::unique_ptr<IPrinterDevice> found = finder ? finder() : nullptr;
    if (!found)
        return false;
    // No application names the printer found before: it is not in use.
    printHelperFoundPrinter() = std::move(found);
    g_applicationDevice.store(printHelperFoundPrinter().get());
    return true;
}

CPrintHelper::PrinterFinder CPrintHelper::SetPrinterFinder(PrinterFinder finder)
{
    g_printerSearched.store(false);
    return g_printerFinder.exchange(finder);
}

bool CPrintHelper::UpdateDevMode(const CPageSettings &settings)
{
    if (!m_device)
        return false;
    return printHelperWriteSetup(*m_device, settings.m_landscape, settings.m_paperId,
                                 settings.m_paperSize);
}

bool CPrintHelper::UpdatePageSettings(CPageSettings &settings, const CPageSettings *reference)
{
    if (reference) {
        CopyPageSettings(settings, *reference);
        return true;
    }
    if (m_device) {
        CPrinterProfile profile;
        if (!printHelperReadProfile(*m_device, profile))
            return false;
        settings.m_printerResolution = profile.m_resolution;
        settings.m_paperSize = profile.m_paperSize;
        settings.m_minMargins = profile.m_minMargins;
        settings.m_landscape = profile.m_landscape;
        settings.m_paperId = profile.m_paperId;
        settings.UpdateMargins();
        return true;
    }
    // No printer: the paper of the code. A custom size has no entry to follow, so the size
    // the setup holds stays.
    if (settings.m_paperId != CPaperSizes::CustomPaper) {
        const CDSize portrait = CPrinterPaperTable::SizeOf(settings.m_paperId);
        settings.m_paperSize = settings.m_landscape ? CDSize(portrait.cy, portrait.cx) : portrait;
    }
    return false;
}

void CPrintHelper::CopyPageSettings(CPageSettings &to, const CPageSettings &from) const
{
    to.m_printerResolution = from.m_printerResolution;
    to.m_paperSize = from.m_paperSize;
    to.m_minMargins = from.m_minMargins;
    to.m_landscape = from.m_landscape;
    to.m_paperId = from.m_paperId;
    to.UpdateMargins();
}

bool CPrintHelper::GetPrinterPaperNames(std::vector<QString> &names) const
{
    std::vector<CPrinterPaper> papers;
    if (!m_device || !m_device->ListPapers(papers))
        return false;
    names.clear();
    names.reserve(papers.size());
    for (const CPrinterPaper &paper : papers) {
        QString name = paper.m_name;
        // The closing zero takes the last place; a surrogate pair is not split.
        qsizetype kept = std::min<qsizetype>(name.size(), PaperNameRoom - 1);
        if (kept < name.size() && kept > 0 && name.at(kept - 1).isHighSurrogate())
            --kept;
        name.truncate(kept);
        names.push_back(name);
    }
    return true;
}

bool CPrintHelper::GetPrinterPapers(std::vector<short> &codes) const
{
    std::vector<CPrinterPaper> papers;
    if (!m_device || !m_device->ListPapers(papers))
        return false;
    codes.clear();
    codes.reserve(papers.size());
    for (const CPrinterPaper &paper : papers)
        codes.push_back(paper.m_paperId);
    return true;
}

bool CPrintHelper::GetRealPageSize(CDSize &size) const
{
    CPrinterProfile profile;
    if (!m_device || !printHelperReadProfile(*m_device, profile))
        return false;
    const CDRect &border = profile.m_minMargins;
    size = CDSize(profile.m_paperSize.cx - border.left - border.right,
                  profile.m_paperSize.cy - border.top - border.bottom);
    return true;
}

bool CPrintHelper::ResetDCW(QPrinter &printer) const
{
    CPrinterProfile profile;
    if (!m_device || !printHelperReadProfile(*m_device, profile))
        return false;
    // The sheet upright, by its code where Qt knows it, else by its size.
    const CDSize sheet = profile.m_landscape
                             ? CDSize(profile.m_paperSize.cy, profile.m_paperSize.cx)
                             : profile.m_paperSize;
    const auto known = CPaperSizes::PageSizeOf(profile.m_paperId);
    const QPageSize size = known ? QPageSize(*known)
                                 : QPageSize(QSizeF(sheet.cx, sheet.cy), QPageSize::Inch, QString(),
                                             QPageSize::ExactMatch);
    const CDRect &b = profile.m_minMargins;
    const QPageLayout layout(size,
                             profile.m_landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF(b.left, b.top, b.right, b.bottom), QPageLayout::Inch);
    if (!layout.isValid())
        return false;
    printer.setFullPage(false);
    return printer.setPageLayout(layout);
}

bool CPrintHelper::NamePrinter(QPrinter &printer) const
{
    const auto *system = dynamic_cast<const CQtPrinterDevice *>(m_device);
    const QString name = system ? system->SystemName() : QString();
    if (name.isEmpty())
        return false;
    printer.setPrinterName(name);
    return printer.outputFormat() == QPrinter::NativeFormat && printer.printerName() == name;
}

std::unique_ptr<IPrinterDevice> CPrintHelper::GetPrintCopy(const IPrinterDevice *device)
{
    return device ? device->Clone() : nullptr;
}

std::unique_ptr<IPrinterDevice> CPrintHelper::GetAppPrintCopy()
{
    return GetPrintCopy(g_applicationDevice.load());
}

CPrintHelper::PropertiesDialog CPrintHelper::SetPropertiesDialog(PropertiesDialog dialog)
{
    return g_propertiesDialog.exchange(dialog);
}

bool CPrintHelper::ShowPrintProperties(void *parent)
{
    const PropertiesDialog dialog = g_propertiesDialog.load();
    std::unique_ptr<IPrinterDevice> copy = GetPrintCopy(m_device);
    if (!dialog || !copy || !dialog(*copy, parent))
        return false;
    // The choice goes into the printer as a page setup writes it: orientation and paper.
    CPrinterProfile chosen;
    if (!copy->ReadProfile(chosen))
        return false;
    return printHelperWriteSetup(*m_device, chosen.m_landscape, chosen.m_paperId,
                                 chosen.m_paperSize);
}

} // namespace kvx
