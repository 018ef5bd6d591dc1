#pragma once
// Keeps a page setup and the printer in step: writes the setup's orientation and paper into
// the printer's settings and reads the printer's real paper, unprintable border and
// resolution back; lists the printer's papers and makes copies of a printer for the dialogs
// that work on one. Lives for one operation; it never owns the printer it works on.

#include "Corvalin/Styles/StyleGeometry.h"

#include <QString>

class QPrinter;

#include <memory>
#include <vector>

namespace kvx {

class CPageSettings;
class IPrinterDevice;

class CPrintHelper
{
public:
    /// Works on the application's printer (none until the application names one).
    CPrintHelper();
    /// Works on the given printer; none means no printer.
    explicit CPrintHelper(IPrinterDevice *device)
        : m_device(device)
    {}

    /// Names the application's printer, which helpers made without a printer use; answers
    /// the one named before. The caller keeps it alive while it is named; none means the
    /// application has no printer.
    static IPrinterDevice *SetApplicationDevice(IPrinterDevice *device);
    static IPrinterDevice *ApplicationDevice();
    /// Whether the application has a printer. The first time this is asked while the
    /// application names none, the printers are searched (the system's default printer, else
    /// the first that tells its page) and the one found becomes the application's, kept for the
    /// process; no further search is made after that first one.
    static bool IsPrinterInstalled();
    /// How the printers are searched: answers the printer found, or none.
    using PrinterFinder = std::unique_ptr<IPrinterDevice> (*)();
    /// Names the search (the system's printers by default) and allows one more; answers the
    /// search named before.
    static PrinterFinder SetPrinterFinder(PrinterFinder finder);

    IPrinterDevice *Device() const { return m_device; }

    /// Writes the orientation and the paper (its code, or with code 0 its size in tenths of a
    /// millimetre, rounded) into the printer's settings. False without a printer or when the
    /// printer refuses them.
    bool UpdateDevMode(const CPageSettings &settings);
    /// With a reference, copies the printer facts from it and answers true. Otherwise takes
    /// paper size, paper code, minimum margins, resolution and orientation from the printer
    /// and fits the margins, answering true; a printer that cannot tell leaves the settings
    /// unchanged and answers false (so does one that gives a resolution of 0 or a sheet of no
    /// size: its margins cannot be trusted). Without a printer the paper size follows the
    /// paper code (the printers' published size of the code, CPrinterPaperTable, turned for
    /// landscape; a custom size is kept) and the answer is false.
    bool UpdatePageSettings(CPageSettings &settings, const CPageSettings *reference);
    /// Copies resolution, paper size, minimum margins, orientation and paper code from
    /// `from`, then fits the margins of `to`.
    void CopyPageSettings(CPageSettings &to, const CPageSettings &from) const;

    /// The room of a paper name, its closing zero included.
    static constexpr int PaperNameRoom = 64;
    /// The names of the printer's papers in its order, each cut to the room of a name (63
    /// characters, never inside a character); false, `names` untouched, without a printer or
    /// when it cannot tell.
    bool GetPrinterPaperNames(std::vector<QString> &names) const;
    /// The codes of the printer's papers in the order of their names (0 for a paper without
    /// a code); false, `codes` untouched, without a printer or when it cannot tell.
    bool GetPrinterPapers(std::vector<short> &codes) const;
    /// The printable size of the page the printer prints on now: the sheet less its
    /// unprintable border. False, `size` untouched, without a printer or when it cannot tell
    /// (as UpdatePageSettings).
    bool GetRealPageSize(CDSize &size) const;

    /// Gives `printer` (a print job between its pages) the page the printer prints on now: its
    /// sheet, orientation and unprintable border, painted from the printable area's corner.
    /// False, `printer` unchanged, without a printer, when it cannot tell, or when `printer`
    /// refuses the page.
    bool ResetDCW(QPrinter &printer) const;
    /// Points `printer` at the system's printer the helper's printer is (the default printer
    /// for the system's default); whether `printer` prints there now. False, `printer` left
    /// alone, without a printer, for one that is not a printer of the system, or when the
    /// system has no such printer now.
    bool NamePrinter(QPrinter &printer) const;

    /// A copy of `device` that the caller owns, for a dialog to work on; none without a
    /// printer or for one that cannot be copied.
    static std::unique_ptr<IPrinterDevice> GetPrintCopy(const IPrinterDevice *device);
    /// A copy of the application's printer (GetPrintCopy).
    static std::unique_ptr<IPrinterDevice> GetAppPrintCopy();

    /// The printer's own properties dialog as the application shows it (the layout code shows
    /// no windows): it lets the user change `copy` over `parent` and answers whether the user
    /// confirmed.
    using PropertiesDialog = bool (*)(IPrinterDevice &copy, void *parent);
    /// Names the dialog the helpers show; answers the one named before. None: no dialog.
    static PropertiesDialog SetPropertiesDialog(PropertiesDialog dialog);
    /// Shows the printer's properties dialog on a copy of the printer; when the user confirms,
    /// the orientation and paper chosen go into the printer, and the answer is true. False,
    /// the printer unchanged, when the user cancels, without a printer, a dialog or a copy, or
    /// when the printer refuses the choice.
    bool ShowPrintProperties(void *parent);

private:
    IPrinterDevice *m_device = nullptr;
};

} // namespace kvx
