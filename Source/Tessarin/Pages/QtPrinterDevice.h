#pragma once
// The system's printer (through Qt's print support): one named printer, or the default one,
// with the page layout a page setup last asked for.

#include "Tessarin/Pages/PrinterDevice.h"

#include <QString>

#include <memory>

class QPageLayout;

namespace kvx {

class CQtPrinterDevice final : public IPrinterDevice
{
public:
    /// The printer of that name; an empty name is the system's default printer.
    explicit CQtPrinterDevice(const QString &printerName = {});
    ~CQtPrinterDevice() override;

    /// The printer's name; empty for the system's default printer.
    const QString &PrinterName() const { return m_printerName; }
    /// Whether such a printer exists now.
    bool IsAvailable() const;
    /// The name the system gives the printer now (the default printer's for an empty name);
    /// empty when there is no such printer.
    QString SystemName() const;
    /// The system's default printer, else the first printer that tells its page; none when
    /// the system has no such printer.
    static std::unique_ptr<CQtPrinterDevice> FindInstalled();

    /// Paper, minimum margins and resolution as the printer gives them for the asked page
    /// layout. False without the printer.
    bool ReadProfile(CPrinterProfile &profile) const override;
    /// Keeps the orientation and paper for the following reads; false without the printer or
    /// for an unknown code or a size of no extent.
    bool WriteSetup(bool landscape, short paperId, int widthTenthMm, int heightTenthMm) override;
    /// The page sizes the printer supports; false without the printer.
    bool ListPapers(std::vector<CPrinterPaper> &papers) const override;
    /// The same printer with the same asked page layout.
    std::unique_ptr<IPrinterDevice> Clone() const override;

private:
    QString m_printerName;
    std::unique_ptr<QPageLayout> m_layout; ///< the asked layout; none until a setup is written
};

} // namespace kvx
