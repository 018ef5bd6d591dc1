#pragma once
// The process-wide facts about the machine that every deliverable asks for: the
// operating system's version, the screen's resolution and a few metrics in twips,
// the user-interface colours, the colour depth of the screen, whether a default
// printer exists and which office programs are registered.
//
// This system runs on Linux. The version fields describe Windows, which is not
// running: the platform class is 0 and the version 0.0 (what a failed version query
// gave), so every Windows test answers false. Screen facts come from the primary
// QScreen, metrics from the application's style, colours from the application's
// palette, the printer from the print spooler (CUPS), office versions from the
// system probes over our registry (0 unless an office program registered itself).
//
// Tests and batch runs replace where the facts come from with setProbe().

#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <memory>

namespace sm {

/// A colour as the system stores it: 0x00BBGGRR.
using SysColorRef = std::uint32_t;

/// Where TSysData's facts come from. The default probe asks Qt and the print spooler;
/// tests give their own to answer chosen values.
class ISysDataProbe
{
public:
    /// Platform ids as the extended version query reports them.
    enum Platform { PlatformOther = -1, PlatformWin32s = 0, PlatformWindows = 1, PlatformNT = 2 };

    struct OsVersion
    {
        bool ok = false; ///< false: the query failed, every field stays 0
        int platform = PlatformOther;
        int major = 0;
        int minor = 0;
    };

    /// System metrics in pixels.
    struct Metrics
    {
        int borderWidth = 1, borderHeight = 1;
        int vScrollWidth = 17, hScrollHeight = 17;
        int edgeWidth = 2, edgeHeight = 2;
        int dialogBaseUnitX = 6, dialogBaseUnitY = 13;
    };

    /// The screen's colour depth as a device context reports it: the number of colours
    /// (-1 above 256) and, for palette devices, the size of the palette.
    struct ColorDepth
    {
        int numColors = -1;
        int paletteSize = 0;
    };

    virtual ~ISysDataProbe() = default;
    virtual OsVersion osVersion() const = 0;
    /// Logical pixels per inch of the screen (x, y).
    virtual std::array<int, 2> pixelsPerInch() const = 0;
    virtual Metrics metrics() const = 0;
    /// The thirteen system colours in TSysData's order.
    virtual std::array<SysColorRef, 13> sysColors() const = 0;
    virtual ColorDepth colorDepth() const = 0;
    /// The default printer's name; empty when there is none.
    virtual QString defaultPrinterName() const = 0;
    /// Major version of an office program (0 word processor, 1 spreadsheet,
    /// 2 presentation program); 0 when not registered.
    virtual int officeAppVersion(int application) const = 0;
};

/// The probe TSysData uses unless told otherwise.
std::unique_ptr<ISysDataProbe> makeDefaultSysDataProbe();

class TSysData
{
public:
    /// The single instance, made on first use (make the first call on the user-interface
    /// thread before other threads ask); it lives until the process ends.
    static TSysData &GetSigletonSysData();

    /// Replaces where the facts come from and refreshes every field from it; a null probe
    /// restores the default one. For tests and batch runs.
    void setProbe(std::unique_ptr<ISysDataProbe> probe);

    bool IsNT() const { return m_platformClass == 1; }
    bool IsW95() const { return m_platformClass == 2; }
    bool isNT4() const { return m_platformClass == 1 && m_majorVersion == 4; }
    bool IsWin2000() const { return m_majorVersion == 5 && m_minorVersion == 0; }
    /// No caller yet; the test is whether the major version is 5.
    bool IsWin2000orMore() const { return m_majorVersion == 5; }
    bool IsWinXP() const { return m_majorVersion == 5 && m_minorVersion == 1; }
    bool IsWinXPorMore() const
    {
        return (m_majorVersion == 5 && m_minorVersion >= 1) || m_majorVersion > 5;
    }
    bool IsVista() const { return m_majorVersion == 6 && m_minorVersion == 0; }
    bool IsVistaOrMore() const { return m_majorVersion >= 6; }

    int GetWordVersion() const { return m_wordVersion; }
    int GetExcelVersion() const { return m_excelVersion; }
    int GetPowerPointVersion() const { return m_powerPointVersion; }
    bool hasWordApplication() const { return m_wordVersion > 0; }
    bool hasExcelApplication() const { return m_excelVersion > 0; }
    bool hasPowerPointApplication() const { return m_powerPointVersion > 0; }
    bool hasDefaultPrinter() const { return m_hasDefaultPrinter; }

    void UpdateSysMetrics();
    void UpdateSysColors();
    void UpdateNumColors();
    void updatePrinterExisting();
    /// System settings changed: every field and the office versions are read again.
    void onSettingChange();
    /// System colours changed: the colours and the colour count are read again.
    void onSysColorChange();

    /// The colour class of a device's colour count and palette size: 0 monochrome,
    /// 1 sixteen colours, 2 256 colours with a palette, 3 more than 256; the count is
    /// corrected to 16 or 256 for classes 1 and 2.
    struct ColorClass
    {
        int colorClass;
        int numColors;
    };
    static ColorClass classifyColors(int numColors, int paletteSize);

    // The facts, public because other libraries read the resolution and colours directly.
    int m_platformClass = 0; ///< 1 NT family, 2 Windows 95 family, 0 anything else
    int m_majorVersion = 0;
    int m_minorVersion = 0;
    int m_pixelsPerInchX = 0;
    int m_pixelsPerInchY = 0;
    int m_twipsPerPixelX = 0;
    int m_twipsPerPixelY = 0;
    int m_borderWidth = 0;
    int m_borderHeight = 0;
    int m_vScrollWidth = 0;
    int m_hScrollHeight = 0;
    int m_edgeWidth = 0;
    int m_edgeHeight = 0;
    int m_borderWidthTwips = 0;
    int m_borderHeightTwips = 0;
    int m_scrollWidthTwips = 0;
    int m_scrollHeightTwips = 0;
    int m_dialogBaseUnitXTwips = 0;
    int m_dialogBaseUnitYTwips = 0;
    SysColorRef m_clrBtnFace = 0;
    SysColorRef m_clrBtnHilight = 0;
    SysColorRef m_clrBtnShadow = 0;
    SysColorRef m_clrBtnText = 0;
    SysColorRef m_clrWindowFrame = 0;
    SysColorRef m_clrWindow = 0;
    SysColorRef m_clrWindowText = 0;
    SysColorRef m_clrHighlight = 0;
    SysColorRef m_clrHighlightText = 0;
    SysColorRef m_clrMenu = 0;
    SysColorRef m_clrMenuText = 0;
    SysColorRef m_clrBtnShadow2 = 0;
    SysColorRef m_clrGrayText = 0;
    int m_colorClass = 0;
    int m_numColors = 0;
    int m_paletteSize = 0;
    int m_excelVersion = 0;
    int m_wordVersion = 0;
    int m_powerPointVersion = 0;
    bool m_hasDefaultPrinter = false;

    TSysData(const TSysData &) = delete;
    TSysData &operator=(const TSysData &) = delete;

private:
    explicit TSysData(std::unique_ptr<ISysDataProbe> probe);
    ~TSysData();
    void readVersion();
    void readOfficeVersions();

    std::unique_ptr<ISysDataProbe> m_probe;
};

} // namespace sm
