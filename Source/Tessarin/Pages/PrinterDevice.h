#pragma once
// A printer as the print-setup layer sees it: it reports the page it prints on and takes the
// orientation and paper a page setup asks for. The real one asks the system's printers; tests
// and machines without a printer use a fake of fixed answers.

#include <QString>

#include <memory>
#include <vector>

namespace kvx {

struct CPrinterProfile;

/// One paper a printer offers: its code (0 for a paper without one) and its name.
struct CPrinterPaper
{
    short m_paperId = 0;
    QString m_name;
};

class IPrinterDevice
{
public:
    virtual ~IPrinterDevice() = default;

    /// Fills the profile of the page the printer prints on now; false (profile untouched)
    /// when the printer cannot tell.
    virtual bool ReadProfile(CPrinterProfile &profile) const = 0;
    /// Asks for an orientation and a paper: by its code, or with code 0 by its size in tenths
    /// of a millimetre (width, height, portrait). False when the printer takes no settings.
    virtual bool WriteSetup(bool landscape, short paperId, int widthTenthMm, int heightTenthMm) = 0;
    /// The papers the printer offers, in its order, into `papers`; false (nothing filled) when
    /// it cannot tell, which a printer that does not say answers.
    virtual bool ListPapers(std::vector<CPrinterPaper> &papers) const
    {
        (void)papers;
        return false;
    }
    /// A printer of the same settings that the caller owns (a dialog works on such a copy);
    /// none for a printer that cannot be copied.
    virtual std::unique_ptr<IPrinterDevice> Clone() const { return nullptr; }
};

} // namespace kvx
