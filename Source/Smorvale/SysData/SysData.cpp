#include "SysData.h"

#include "Common/UtilityLib/SystemProbes.h"
#include "Platform/Library/Library.h"
#include "Smorvale/Progress/WidgetStyleMetrics.h"

#include <QtGui/QColor>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>
#include <QtGui/QScreen>

#include <cfenv>
#include <cmath>
#include <mutex>

namespace sm {
namespace {

constexpr int kTwipsPerInch = 1440;

SysColorRef toColorRef(const QColor &c)
{
    return SysColorRef(c.red()) | (SysColorRef(c.green()) << 8) | (SysColorRef(c.blue()) << 16);
}

/// MulDiv: a × b ÷ c rounded half away from zero; -1 when c is 0.
int mulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long p = (long long)a * b;
    const long long q = p >= 0 ? (p + std::llabs(c) / 2) / c : (p - std::llabs(c) / 2) / c;
    return int(q);
}

/// The default printer as the print spooler (CUPS) names it; CUPS is opened at run time
/// (a machine without it has no printer).
QString cupsDefaultPrinter()
{
    static std::once_flag once;
    static const char *(*getDefault)() = nullptr;
    static zt::platform::Library *cups = nullptr;
    std::call_once(once, [] {
        // Never closed: CUPS keeps state of its own until the process ends.
        cups = new zt::platform::Library(
            zt::platform::Library::loadByName(QStringLiteral("libcups.so.2")));
        if (cups->isLoaded())
            getDefault = reinterpret_cast<const char *(*)()>(cups->resolve("cupsGetDefault"));
    });
    if (!getDefault)
        return {};
    const char *name = getDefault();
    return name ? QString::fromLocal8Bit(name) : QString();
}

class QtSysDataProbe final : public ISysDataProbe
{
public:
    OsVersion osVersion() const override
    {
        // Windows is not running here: the Windows version query has nothing to answer.
        return {};
    }

    std::array<int, 2> pixelsPerInch() const override
    {
        const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                    ? QGuiApplication::primaryScreen()
                                    : nullptr;
        if (!screen)
            return {96, 96};
        const int x = int(std::lround(screen->logicalDotsPerInchX()));
        const int y = int(std::lround(screen->logicalDotsPerInchY()));
        return {x > 0 ? x : 96, y > 0 ? y : 96};
    }

    Metrics metrics() const override
    {
        Metrics m;
        const WidgetStyleMetrics style = currentWidgetStyleMetrics();
        if (style.scrollBarExtent > 0)
            m.vScrollWidth = m.hScrollHeight = style.scrollBarExtent;
        if (style.frameWidth > 0)
            m.edgeWidth = m.edgeHeight = style.frameWidth;
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            // Dialog base units: the average width of the alphabet's letters, rounded, and
            // the font's height, as the system computes them for its dialog font.
            const QFontMetrics fm(QGuiApplication::font());
            const int alphabet = fm.horizontalAdvance(
                QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
            m.dialogBaseUnitX = (alphabet / 26 + 1) / 2;
            m.dialogBaseUnitY = fm.height();
        }
        return m;
    }

    std::array<SysColorRef, 13> sysColors() const override
    {
        const QPalette p = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                               ? QGuiApplication::palette()
                               : QPalette();
        const auto c = [&p](QPalette::ColorRole role) {
            return toColorRef(p.color(QPalette::Active, role));
        };
        return {c(QPalette::Button),
                c(QPalette::Light),
                c(QPalette::Dark),
                c(QPalette::ButtonText),
                c(QPalette::Shadow),
                c(QPalette::Base),
                c(QPalette::Text),
                c(QPalette::Highlight),
                c(QPalette::HighlightedText),
                c(QPalette::Window),
                c(QPalette::WindowText),
                c(QPalette::Dark),
                toColorRef(p.color(QPalette::Disabled, QPalette::Text))};
    }

    ColorDepth colorDepth() const override
    {
        const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                    ? QGuiApplication::primaryScreen()
                                    : nullptr;
        if (!screen)
            return {-1, 0};
        const int depth = screen->depth();
        if (depth <= 1)
            return {2, 0};
        if (depth <= 4)
            return {16, 0};
        if (depth <= 8)
            return {20, 256}; // palette devices report their 20 static colours
        return {-1, 0};
    }

    QString defaultPrinterName() const override { return cupsDefaultPrinter(); }

    int officeAppVersion(int application) const override
    {
        // Office programs register themselves in our registry; none does by default.
        return zt::GetOfficeAppVersion(application);
    }
};

} // namespace

std::unique_ptr<ISysDataProbe> makeDefaultSysDataProbe()
{
    return std::make_unique<QtSysDataProbe>();
}

TSysData &TSysData::GetSigletonSysData()
{
    // Never destroyed: libraries unloaded at exit may still ask for it.
    static TSysData *instance = new TSysData(makeDefaultSysDataProbe());
    return *instance;
}

TSysData::TSysData(std::unique_ptr<ISysDataProbe> probe)
    : m_probe(std::move(probe))
{
    readVersion();
    onSettingChange();
}

TSysData::~TSysData() = default;

void TSysData::setProbe(std::unique_ptr<ISysDataProbe> probe)
{
    m_probe = probe ? std::move(probe) : makeDefaultSysDataProbe();
    readVersion();
    onSettingChange();
}

void TSysData::readVersion()
{
    m_platformClass = m_majorVersion = m_minorVersion = 0;
    const ISysDataProbe::OsVersion v = m_probe->osVersion();
    if (!v.ok)
        return;
    m_majorVersion = v.major;
    m_minorVersion = v.minor;
    if (v.platform == ISysDataProbe::PlatformNT && v.major > 3)
        m_platformClass = 1;
    else if (v.platform == ISysDataProbe::PlatformWindows)
        m_platformClass = 2;
}

void TSysData::UpdateSysMetrics()
{
    const ISysDataProbe::Metrics m = m_probe->metrics();
    m_borderWidth = m.borderWidth;
    m_borderHeight = m.borderHeight;
    m_vScrollWidth = m.vScrollWidth;
    m_hScrollHeight = m.hScrollHeight;
    m_edgeWidth = m.edgeWidth;
    m_edgeHeight = m.edgeHeight;

    const auto ppi = m_probe->pixelsPerInch();
    // A resolution of 0 or below cannot be divided by: such a screen is taken at 96.
    m_pixelsPerInchX = ppi[0] > 0 ? ppi[0] : 96;
    m_pixelsPerInchY = ppi[1] > 0 ? ppi[1] : 96;

    m_borderWidthTwips = m_borderWidth * kTwipsPerInch / m_pixelsPerInchX;
    m_borderHeightTwips = m_borderHeight * kTwipsPerInch / m_pixelsPerInchY;
    m_scrollWidthTwips = m_vScrollWidth * kTwipsPerInch / m_pixelsPerInchX;
    m_scrollHeightTwips = m_hScrollHeight * kTwipsPerInch / m_pixelsPerInchY;
    m_twipsPerPixelX = kTwipsPerInch / m_pixelsPerInchX;
    m_twipsPerPixelY = kTwipsPerInch / m_pixelsPerInchY;
    m_dialogBaseUnitXTwips = mulDiv(kTwipsPerInch, m.dialogBaseUnitX, m_pixelsPerInchX);
    m_dialogBaseUnitYTwips = mulDiv(kTwipsPerInch, m.dialogBaseUnitY, m_pixelsPerInchY);
}

void TSysData::UpdateSysColors()
{
    const auto c = m_probe->sysColors();
    m_clrBtnFace = c[0];
    m_clrBtnHilight = c[1];
    m_clrBtnShadow = c[2];
    m_clrBtnText = c[3];
    m_clrWindowFrame = c[4];
    m_clrWindow = c[5];
    m_clrWindowText = c[6];
    m_clrHighlight = c[7];
    m_clrHighlightText = c[8];
    m_clrMenu = c[9];
    m_clrMenuText = c[10];
    m_clrBtnShadow2 = c[11];
    m_clrGrayText = c[12];
}

TSysData::ColorClass TSysData::classifyColors(int numColors, int paletteSize)
{
    if (numColors == 0 || numColors == -1)
        return {3, numColors};
    if (numColors == 2)
        return {0, 2};
    if (numColors == 20 && paletteSize >= 256)
        return {2, 256};
    return {1, 16};
}

void TSysData::UpdateNumColors()
{
    m_colorClass = 1;
    m_numColors = 0;
    m_paletteSize = 0;
    const ISysDataProbe::ColorDepth depth = m_probe->colorDepth();
    m_numColors = depth.numColors;
    if (m_numColors > 0)
        m_paletteSize = depth.paletteSize;
    const ColorClass cls = classifyColors(m_numColors, m_paletteSize);
    m_colorClass = cls.colorClass;
    m_numColors = cls.numColors;
}

void TSysData::updatePrinterExisting()
{
    m_hasDefaultPrinter = false;
    m_hasDefaultPrinter = !m_probe->defaultPrinterName().isEmpty();
    // Printer drivers may leave the floating-point environment changed.
    std::fesetenv(FE_DFL_ENV);
}

void TSysData::readOfficeVersions()
{
    m_wordVersion = m_probe->officeAppVersion(0);
    m_excelVersion = m_probe->officeAppVersion(1);
    m_powerPointVersion = m_probe->officeAppVersion(2);
}

void TSysData::onSettingChange()
{
    UpdateSysMetrics();
    UpdateSysColors();
    UpdateNumColors();
    updatePrinterExisting();
    readOfficeVersions();
}

void TSysData::onSysColorChange()
{
    UpdateSysColors();
    UpdateNumColors();
}

} // namespace sm
