#include "Tessarin/FakePrinterDevice.h"

#include "Tessarin/PaperSizes.h"

namespace kvx {

namespace {
constexpr double kFakeTenthMmPerInch = 254.0;
constexpr short kA4 = 9;
constexpr int kFakeDpi = 600;
constexpr double kFakeBorder = 0.25;
} // namespace

CFakePrinterDevice::CFakePrinterDevice()
{
    m_profile.m_paperId = kA4;
    m_profile.m_paperSize = CPaperSizes::PortraitSize(kA4);
    m_portraitBorder = CDRect(kFakeBorder, kFakeBorder, kFakeBorder, kFakeBorder);
    m_profile.m_minMargins = m_portraitBorder;
    m_profile.m_resolution = zt::platform::Size(kFakeDpi, kFakeDpi);
}

CFakePrinterDevice::CFakePrinterDevice(const CPrinterProfile &profile)
    : m_profile(profile)
{
    const CDRect &b = profile.m_minMargins;
    m_portraitBorder = profile.m_landscape ? CDRect(b.bottom, b.left, b.top, b.right) : b;
}

bool CFakePrinterDevice::ReadProfile(CPrinterProfile &profile) const
{
    profile = m_profile;
    return true;
}

bool CFakePrinterDevice::WriteSetup(bool landscape, short paperId, int widthTenthMm,
                                    int heightTenthMm)
{
    CDSize portrait;
    if (paperId == CPaperSizes::CustomPaper) {
        if (widthTenthMm <= 0 || heightTenthMm <= 0)
            return false;
        portrait = CDSize(widthTenthMm / kFakeTenthMmPerInch, heightTenthMm / kFakeTenthMmPerInch);
    } else if (CPaperSizes::IsKnown(paperId)) {
        portrait = CPaperSizes::PortraitSize(paperId);
    } else {
        return false;
    }
    ++m_writes;
    m_profile.m_paperId = paperId;
    m_profile.m_landscape = landscape;
    m_profile.m_paperSize = landscape ? CDSize(portrait.cy, portrait.cx) : portrait;
    // The unprintable border turns with the sheet (a quarter turn anticlockwise): the
    // portrait top edge becomes the left one, the right edge the top one, and so on.
    const CDRect &b = m_portraitBorder;
    m_profile.m_minMargins = landscape ? CDRect(b.top, b.right, b.bottom, b.left) : b;
    return true;
}

} // namespace kvx
