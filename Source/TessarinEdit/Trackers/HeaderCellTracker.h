#pragma once
// CHeaderCellTracker: drags the inner edge of the left or right cell of the page header or
// footer as a vertical line over its band; it cannot cross the middle of the chart. A band
// of no height is tracked at the minimum height of 0.1 chart units. Read with GetCellWidth.

#include "TessarinEdit/Trackers/LineTracker.h"

namespace kvx {

class CHeaderCellTracker : public CLineTracker
{
public:
    enum ECell : int {
        headerLeft = 0,
        headerCentre = 1,
        headerRight = 2,
        footerLeft = 3,
        footerCentre = 4,
        footerRight = 5,
    };
    /// The height (chart units) a band of none is tracked with.
    static constexpr double minimumBandHeight = 0.1;

    CHeaderCellTracker(ITrackerOwner *owner, int cell)
        : CLineTracker(owner)
        , m_cell(cell)
    {}

    /// The dragged cell's width in pixels from the chart's edge; 0 for a centre cell.
    int GetCellWidth() const;
    /// The header's and the footer's height in pixels; 0 without an owner or a chart.
    int GetHeaderHeightPixels() const;
    int GetFooterHeightPixels() const;

    zt::platform::Rect ConstrainRect(const zt::platform::Rect &rect) const override;

private:
    int BandPixels(bool header) const;

    int m_cell;
};

} // namespace kvx
