#pragma once
// A printer of fixed answers for tests and for machines without a printer: it prints on the
// paper last asked for, with the minimum margins and resolution it was made with, and offers
// the papers it was given (letter, legal, A4 and A3 unless told otherwise).

#include "Tessarin/Pages/PrinterDevice.h"
#include "Tessarin/Pages/PrinterProfile.h"

#include <utility>
#include <vector>

namespace kvx {

class CFakePrinterDevice final : public IPrinterDevice
{
public:
    /// An A4 portrait printer of 600 dpi with a quarter inch it cannot print on each side.
    CFakePrinterDevice();
    /// A printer that prints on `profile` now; its border is taken as that of its orientation.
    explicit CFakePrinterDevice(const CPrinterProfile &profile);

    bool ReadProfile(CPrinterProfile &profile) const override;
    /// Takes the orientation and the paper: a known code gives that paper's size, a custom
    /// size is taken as given (in whole tenths of a millimetre, as a printer holds it); an
    /// unknown code or a size of no extent is refused and nothing changes.
    bool WriteSetup(bool landscape, short paperId, int widthTenthMm, int heightTenthMm) override;
    bool ListPapers(std::vector<CPrinterPaper> &papers) const override;
    std::unique_ptr<IPrinterDevice> Clone() const override;

    /// The papers offered from now on.
    void SetPapers(std::vector<CPrinterPaper> papers) { m_papers = std::move(papers); }

    /// The setup writes this printer was asked for so far.
    int WriteCount() const { return m_writes; }
    const CPrinterProfile &Profile() const { return m_profile; }

private:
    CPrinterProfile m_profile;
    CDRect m_portraitBorder; ///< the unprintable border of the sheet upright
    int m_writes = 0;
    std::vector<CPrinterPaper> m_papers;
};

} // namespace kvx
