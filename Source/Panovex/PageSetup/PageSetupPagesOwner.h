#pragma once
// IPageSetupPagesOwner: the page setup dialog as its pages see it: its flags, the page setup
// it edits, the printer it works on, and the refresh of every page.

namespace kvx {

class CPageSettings;
class IPrinterDevice;

class IPageSetupPagesOwner
{
public:
    virtual ~IPageSetupPagesOwner() = default;

    virtual bool IsBookMode() const = 0;
    virtual bool IsUniformDisabled() const = 0;
    virtual CPageSettings *getPageSettings() = 0;
    /// Every page fills its controls again from the page setup.
    virtual void Update() = 0;
    /// The dialog's copy of the printer's settings; none when the application has no printer.
    virtual IPrinterDevice *GetDevModeHandle() const = 0;
    /// The printer the settings belong to: the same copy, which carries its printer's name.
    virtual IPrinterDevice *GetDevNamesHandle() const = 0;
};

} // namespace kvx
