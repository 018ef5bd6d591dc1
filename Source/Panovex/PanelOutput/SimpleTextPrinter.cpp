#include "Panovex/PanelOutput/SimpleTextPrinter.h"

#include "Panovex/Resources/PanovexResources.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"
#include "Tessarin/Pages/PrintHelper.h"
#include "Tessarin/Pages/PrinterDevice.h"
#include "Tessarin/Pages/PrinterProfile.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtPrintSupport/QPrinter>

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration
    simpleTextPrinterMessages("Panovex", {{CSimpleTextPrinter::kNoPrinterMessageId,
                                           "Default printer is absent"}});

int simpleTextPixels(double inches, int dotsPerInch)
{
    return int(std::lround(inches * dotsPerInch));
}

} // namespace

CSimpleTextPrinter::CSimpleTextPrinter()
{
    CreateDevModeObject();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        m_screenResolution = std::max(1, int(std::lround(screen->logicalDotsPerInchX())));
    SetPrintPageOrientaion(false);
}

CSimpleTextPrinter::~CSimpleTextPrinter() = default;

CSimpleTextPrinter::CSimpleTextPrinter(const CSimpleTextPrinter &other)
    : m_printerMargins(other.m_printerMargins)
    , m_devMode(std::make_unique<SSimplePageSetup>())
    , m_topMargin(other.m_topMargin)
    , m_bottomMargin(other.m_bottomMargin)
    , m_leftMargin(other.m_leftMargin)
    , m_rightMargin(other.m_rightMargin)
    , m_zoom(other.m_zoom)
    , m_pageWidth(other.m_pageWidth)
    , m_pageHeight(other.m_pageHeight)
    , m_screenResolution(other.m_screenResolution)
    , m_printerResolution(other.m_printerResolution)
    , m_landscape(other.m_landscape)
{}

CSimpleTextPrinter &CSimpleTextPrinter::operator=(const CSimpleTextPrinter &other)
{
    if (this != &other) {
        // The geometry; the page-setup block stays this object's own.
        m_printerMargins = other.m_printerMargins;
        m_topMargin = other.m_topMargin;
        m_bottomMargin = other.m_bottomMargin;
        m_leftMargin = other.m_leftMargin;
        m_rightMargin = other.m_rightMargin;
        m_zoom = other.m_zoom;
        m_pageWidth = other.m_pageWidth;
        m_pageHeight = other.m_pageHeight;
        m_screenResolution = other.m_screenResolution;
        m_printerResolution = other.m_printerResolution;
        m_landscape = other.m_landscape;
    }
    return *this;
}

bool CSimpleTextPrinter::IsPrinter()
{
    return CPrintHelper::IsPrinterInstalled();
}

void CSimpleTextPrinter::showNoPrinter()
{
    zt::platform::prompter().Message(nullptr, panovexString(kNoPrinterMessageId),
                                     QGuiApplication::applicationDisplayName(),
                                     zt::platform::MB_OK, zt::platform::MB_ICONERROR);
}

bool CSimpleTextPrinter::DoPrintPreview()
{
    if (!IsPrinter()) {
        showNoPrinter();
        return false;
    }
    GetPrinterMargins(m_printerMargins);
    return true;
}

bool CSimpleTextPrinter::DoPrintSetup()
{
    if (IsPrinter())
        return true;
    showNoPrinter();
    return false;
}

void CSimpleTextPrinter::SetPrnMargins(int left, int top, int right, int bottom)
{
    m_leftMargin = std::max(left, 0);
    m_topMargin = std::max(top, 0);
    m_rightMargin = std::max(right, 0);
    m_bottomMargin = std::max(bottom, 0);
}

int CSimpleTextPrinter::offset(int points, int printerPixels) const
{
    const int margin = LogToScreen(points);
    // The border in screen pixels: by the printer's resolution (none told: no border).
    const int border = m_printerResolution > 0
                           ? zt::platform::mulDiv(printerPixels, m_screenResolution,
                                                  m_printerResolution)
                           : 0;
    return border < margin ? margin - border : 0;
}

int CSimpleTextPrinter::GetTopOffset() const
{
    return offset(m_topMargin, m_printerMargins.top);
}

int CSimpleTextPrinter::GetBottomOffset() const
{
    return offset(m_bottomMargin, m_printerMargins.bottom);
}

int CSimpleTextPrinter::GetLeftOffset() const
{
    return offset(m_leftMargin, m_printerMargins.left);
}

int CSimpleTextPrinter::GetRightOffset() const
{
    return offset(m_rightMargin, m_printerMargins.right);
}

int CSimpleTextPrinter::LogToScreen(int points)
{
    int screen = 96;
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        screen = std::max(1, int(std::lround(primary->logicalDotsPerInchX())));
    return zt::platform::mulDiv(points, screen, 72);
}

void CSimpleTextPrinter::MulDivRect(zt::platform::Rect &out, const zt::platform::Rect &in,
                                    int numerator, int denominator)
{
    out.left = zt::platform::mulDiv(in.left, numerator, denominator);
    out.top = zt::platform::mulDiv(in.top, numerator, denominator);
    out.right = zt::platform::mulDiv(in.right, numerator, denominator);
    out.bottom = zt::platform::mulDiv(in.bottom, numerator, denominator);
}

bool CSimpleTextPrinter::CompareDM(SSimplePageSetup first, SSimplePageSetup second)
{
    return first.landscape == second.landscape;
}

bool CSimpleTextPrinter::readProfile(CPrinterProfile &profile)
{
    if (!IsPrinter())
        return false;
    const IPrinterDevice *device = CPrintHelper::ApplicationDevice();
    return device && device->ReadProfile(profile);
}

void CSimpleTextPrinter::GetPrinterMargins(zt::platform::Rect &margins) const
{
    CPrinterProfile profile;
    if (!readProfile(profile))
        return;
    margins.left = simpleTextPixels(profile.m_minMargins.left, profile.m_resolution.cx);
    margins.top = simpleTextPixels(profile.m_minMargins.top, profile.m_resolution.cy);
    margins.right = simpleTextPixels(profile.m_minMargins.right, profile.m_resolution.cx);
    margins.bottom = simpleTextPixels(profile.m_minMargins.bottom, profile.m_resolution.cy);
}

bool CSimpleTextPrinter::GetPrinterDC(QPrinter &printer) const
{
    if (!IsPrinter())
        return false;
    IPrinterDevice *device = CPrintHelper::ApplicationDevice();
    CPrinterProfile profile;
    if (!device || !device->ReadProfile(profile))
        return false;
    // The application's printer takes this object's orientation, its paper kept.
    if (profile.m_landscape != m_landscape) {
        const double width = profile.m_landscape ? profile.m_paperSize.cy : profile.m_paperSize.cx;
        const double height = profile.m_landscape ? profile.m_paperSize.cx : profile.m_paperSize.cy;
        if (!device->WriteSetup(m_landscape, profile.m_paperId, int(std::lround(width * 254)),
                                int(std::lround(height * 254))))
            return false;
    }
    return CPrintHelper(device).ResetDCW(printer);
}

void CSimpleTextPrinter::CreateDevModeObject()
{
    m_devMode = std::make_unique<SSimplePageSetup>();
}

void CSimpleTextPrinter::DeleteDevModeObject()
{
    m_devMode.reset();
}

void CSimpleTextPrinter::SetPrintPageOrientaion(bool landscape)
{
    m_landscape = landscape;
    if (m_devMode)
        m_devMode->landscape = landscape;
    CPrinterProfile profile;
    if (!readProfile(profile) || profile.m_resolution.cx <= 0)
        return;
    // The page in the orientation asked for, as the printer prints it turned.
    const bool turned = profile.m_landscape != landscape;
    const double paperWidth = turned ? profile.m_paperSize.cy : profile.m_paperSize.cx;
    const double paperHeight = turned ? profile.m_paperSize.cx : profile.m_paperSize.cy;
    const double across = turned ? profile.m_minMargins.top + profile.m_minMargins.bottom
                                 : profile.m_minMargins.left + profile.m_minMargins.right;
    const double down = turned ? profile.m_minMargins.left + profile.m_minMargins.right
                               : profile.m_minMargins.top + profile.m_minMargins.bottom;
    m_printerResolution = profile.m_resolution.cx;
    m_pageWidth = simpleTextPixels(paperWidth - across, profile.m_resolution.cx);
    m_pageHeight = simpleTextPixels(paperHeight - down, profile.m_resolution.cy);
    m_zoom = double(m_printerResolution) / double(m_screenResolution);
}

} // namespace kvx
