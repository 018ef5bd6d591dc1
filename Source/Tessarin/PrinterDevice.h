#pragma once
// A printer as the print-setup layer sees it: it reports the page it prints on and takes the
// orientation and paper a page setup asks for. The real one asks the system's printers; tests
// and machines without a printer use a fake of fixed answers.

namespace kvx {

struct CPrinterProfile;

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
};

} // namespace kvx
