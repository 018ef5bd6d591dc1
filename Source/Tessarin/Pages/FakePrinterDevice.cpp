#include "Tessarin/Pages/FakePrinterDevice.h"

#include "Tessarin/Pages/PaperSizes.h"

#include <QPageSize>

namespace kvx {

namespace {
constexpr double kFakeTenthMmPerInch = 254.0;
constexpr short kA4 = 9;
constexpr int kFakeDpi = 600;
constexpr double kFakeBorder = 0.25;

/// Letter, legal, A4 and A3 by their codes, with Qt's names for them.
std::vector<CPrinterPaper> fakePrinterDefaultPapers()
{
    std::vector<CPrinterPaper> papers;
    for (const short code : {short(1), short(5), kA4, short(8)}) {
        const auto size = CPaperSizes::PageSizeOf(code);
        papers.push_back({code, size ? QPageSize(*size).name() : QString()});
    }
    return papers;
}
} // namespace

CFakePrinterDevice::CFakePrinterDevice()
{
    m_profile.m_paperId = kA4;
    m_profile.m_paperSize = CPaperSizes::PortraitSize(kA4);
    m_portraitBorder = CDRect(kFakeBorder, kFakeBorder, kFakeBorder, kFakeBorder);
    m_profile.m_minMargins = m_portraitBorder;
    m_profile.m_resolution = zt::platform::Size{kFakeDpi, kFakeDpi};
    m_papers = fakePrinterDefaultPapers();
}

CFakePrinterDevice::CFakePrinterDevice(const CPrinterProfile &profile)
    : m_profile(profile)
{
    const CDRect &b = profile.m_minMargins;
    m_portraitBorder = profile.m_landscape ? CDRect(b.bottom, b.left, b.top, b.right) : b;
    m_papers = fakePrinterDefaultPapers();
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

bool CFakePrinterDevice::ListPapers(std::vector<CPrinterPaper> &papers) const
{
    papers = m_papers;
    return true;
}

std::unique_ptr<IPrinterDevice> CFakePrinterDevice::Clone() const
{
    return std::make_unique<CFakePrinterDevice>(*this);
}

} // namespace kvx
