#pragma once

// The page setup an older chart file's settings group collects (the page setup record 0x22,
// the printer's device mode 0x89 and the print scaling 0x9B) and, at the group's end, turns
// into the sub-chart's page style: the margins and the overlap at the print scale, the
// printable area of the paper as it is oriented, and the zoom.

#include <cstdint>

namespace kvx {
class CSubChartStyle;
}

namespace ZTX {

class CReader;

class CLegacyPageSetup
{
public:
    /// Record 0x22 (size-checked, at least 44 bytes).
    void OnPageSetup(const CReader &reader, std::uint16_t length, const char *data);
    /// Record 0x89: a printer's device mode in the ANSI layout. Its orientation and paper are
    /// taken when its fields say so; a record shorter than its sizes say is ignored.
    void OnDeviceMode(std::uint16_t length, const char *data);
    /// Record 0x9B (size-checked, at least 10 bytes).
    void OnPrintScaling(std::uint16_t length, const char *data);

    /// What was collected into `style`, which holds the sub-chart's own values: every member
    /// but the master scale is set, and all are defined.
    void ApplyTo(kvx::CSubChartStyle &style) const;
    /// The zoom percent of a print scale: truncated, 10 to 400.
    static std::int32_t ZoomPercent(double printScale);

    double printScale = 1.0;
    std::int32_t pagesAcross = 1;
    std::int32_t pagesDown = 1;
    std::int32_t orientation = 2;
    std::int32_t paperSize = 1;
    std::int32_t pageFlags = 0x31;
    double margins[4] = {0.25, 0.25, 0.25, 0.25}; ///< left, top, right, bottom
    double originX = 0;
    double originY = 0;
    double overlap = 0;
};

} // namespace ZTX
