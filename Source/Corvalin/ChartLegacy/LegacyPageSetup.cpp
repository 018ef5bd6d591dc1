#include "Corvalin/ChartLegacy/LegacyPageSetup.h"

#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartLegacy/LegacyValues.h"
#include "Corvalin/Styles/SubChartStyles.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ZTX {

namespace {

constexpr int pageSetupSize = 44;
constexpr int printScalingSize = 10;
/// The chart's top lies this far below the origin the page setup stores.
constexpr double pageOriginDrop = 14.0 / 72.0;
// The device mode's fields (the ANSI layout: a 32-byte device name first).
constexpr int deviceModeSize = 36;
constexpr int deviceModeExtra = 38;
constexpr int deviceModeFields = 40;
constexpr int deviceModeOrientation = 44;
constexpr int deviceModePaper = 46;
constexpr std::uint32_t deviceFieldOrientation = 0x1;
constexpr std::uint32_t deviceFieldPaper = 0x2;
constexpr int minimumZoom = 10;
constexpr int maximumZoom = 400;

double pageAbs(std::int32_t value)
{
    return std::fabs(double(value));
}

} // namespace

void CLegacyPageSetup::OnPageSetup(const CReader &reader, std::uint16_t length, const char *data)
{
    LegacyNeedSized(length, data, pageSetupSize);
    using kvx::CSubChartStyle;
    auto flag = [this](std::int32_t bit, bool on) {
        pageFlags = on ? (pageFlags | bit) : (pageFlags & ~bit);
    };
    flag(CSubChartStyle::pfCentreHorz, LegacyS16(data, 10) != 0);
    flag(CSubChartStyle::pfCentreVert, LegacyS16(data, 8) != 0);
    flag(CSubChartStyle::pfDownThenOver, LegacyU16(data, 6) != 0);
    orientation = LegacyU16(data, 4) == 0 ? CSubChartStyle::orientPortrait
                                          : CSubChartStyle::orientLandscape;
    margins[0] = LegacyDistance(reader, LegacyU32(data, 12));
    margins[2] = LegacyDistance(reader, LegacyU32(data, 16));
    margins[1] = LegacyDistance(reader, LegacyU32(data, 20));
    margins[3] = LegacyDistance(reader, LegacyU32(data, 24));
    overlap = LegacyDistance(reader, pageAbs(LegacyS32(data, 28)));
    paperSize = LegacyU16(data, 32);
    originX = LegacyDistance(reader, pageAbs(LegacyS32(data, 36)));
    originY = LegacyDistance(reader, pageAbs(LegacyS32(data, 40))) + pageOriginDrop;
}

void CLegacyPageSetup::OnDeviceMode(std::uint16_t length, const char *data)
{
    if (length < deviceModePaper + 2)
        return;
    const int sizes = LegacyU16(data, deviceModeSize) + LegacyU16(data, deviceModeExtra);
    if (sizes > length)
        return;
    const std::uint32_t fields = LegacyU32(data, deviceModeFields);
    if (fields & deviceFieldOrientation)
        orientation = LegacyS16(data, deviceModeOrientation);
    if (fields & deviceFieldPaper)
        paperSize = LegacyS16(data, deviceModePaper);
}

void CLegacyPageSetup::OnPrintScaling(std::uint16_t length, const char *data)
{
    LegacyNeedSized(length, data, printScalingSize);
    const std::uint16_t scale = LegacyU16(data, 4);
    const bool scaled = LegacyS16(data, 2) == 0 && scale != 0;
    pageFlags = scaled ? (pageFlags | kvx::CSubChartStyle::pfScaled)
                       : (pageFlags & ~kvx::CSubChartStyle::pfScaled);
    if (scale != 0)
        printScale = scale / 1000.0;
    pagesAcross = std::max<std::int32_t>(LegacyU16(data, 6), 1);
    pagesDown = std::max<std::int32_t>(LegacyU16(data, 8), 1);
}

std::int32_t CLegacyPageSetup::ZoomPercent(double scale)
{
    const double percent = std::trunc(scale * 100.0);
    return std::int32_t(std::clamp(percent, double(minimumZoom), double(maximumZoom)));
}

void CLegacyPageSetup::ApplyTo(kvx::CSubChartStyle &style) const
{
    using kvx::CSubChartStyle;
    CReader::CPaperInches paper = CReader::PaperSizeInches(paperSize);
    if (orientation == CSubChartStyle::orientLandscape)
        std::swap(paper.width, paper.height);
    style.m_members = CSubChartStyle::AllMembers; // the master scale keeps its value
    style.m_pageFlags = pageFlags;
    for (int i = 0; i < 4; ++i)
        style.m_margins[std::size_t(i)] = margins[i] * printScale;
    const auto &scaled = style.m_margins; // left, top, right, bottom
    style.m_pageSize = {std::max(paper.width - (scaled[0] + scaled[2]), 0.0),
                        std::max(paper.height - (scaled[1] + scaled[3]), 0.0)};
    // The offset of a chart on its page is never negative.
    style.m_chartOffset = {std::max(originX - scaled[0], 0.0), std::max(originY - scaled[1], 0.0)};
    style.m_orientation = orientation;
    style.m_paperCode = paperSize;
    style.m_pageMargins = style.m_margins;
    style.m_overlap = overlap * printScale;
    style.m_pagesAcross = pagesAcross;
    style.m_pagesDown = pagesDown;
    style.m_printScale = ZoomPercent(printScale);
}

} // namespace ZTX
