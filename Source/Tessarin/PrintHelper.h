#pragma once
// Keeps a page setup and the printer in step: writes the setup's orientation and paper into
// the printer's settings and reads the printer's real paper, unprintable border and
// resolution back. Lives for one operation; it never owns the printer it works on.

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

    IPrinterDevice *Device() const { return m_device; }

    /// Writes the orientation and the paper (its code, or with code 0 its size in tenths of a
    /// millimetre, rounded) into the printer's settings. False without a printer or when the
    /// printer refuses them.
    bool UpdateDevMode(const CPageSettings &settings);
    /// With a reference, copies the printer facts from it and answers true. Otherwise takes
    /// paper size, paper code, minimum margins, resolution and orientation from the printer
    /// and fits the margins, answering true; a printer that cannot tell leaves the settings
    /// unchanged and answers false. Without a printer the paper size follows the paper code
    /// (turned for landscape; a custom size is kept) and the answer is false.
    bool UpdatePageSettings(CPageSettings &settings, const CPageSettings *reference);
    /// Copies resolution, paper size, minimum margins, orientation and paper code from
    /// `from`, then fits the margins of `to`.
    void CopyPageSettings(CPageSettings &to, const CPageSettings &from) const;

private:
    IPrinterDevice *m_device = nullptr;
};

} // namespace kvx
