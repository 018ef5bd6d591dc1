#pragma once
// ITrackerOwner: what a tracker asks of the editing tool that runs it (the controller of the
// chart view): the view it tracks on, the conversions between the chart's units (inches) and
// the view's client pixels, the chart area to keep a rectangle or a line in, grid snapping,
// the hit test under a point and the feedback text while the drag runs. The editing tools
// answer it; CViewTrackerOwner answers it for a plain chart view.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Platform/Gdi/Geometry.h"

namespace kvx {

class CHitTestInfo;
class CPageSettings;
class CZTTracker;
class CZTView;
class IElementHost;

class ITrackerOwner
{
public:
    /// The chart view the tracker runs on; none without one.
    virtual CZTView *GetView() = 0;
    /// The chart shown in that view; none without one.
    virtual IElementHost *GetChartHost() = 0;
    /// The height of the chart's footer band (chart units); 0 without a chart.
    virtual double GetFooterHeight() = 0;
    /// The page settings of the chart (made from its stored page setup on first use); none
    /// without a chart.
    virtual const CPageSettings *GetPageSettings() = 0;

    /// Chart units to the view's client pixels and back (unrounded).
    virtual void ABStoDP(CDRect &rect) = 0;
    virtual void ABStoDP(CDPoint &point) = 0;
    virtual void ABStoDP(CDSize &size) = 0;
    virtual void DPtoABS(CDRect &rect) = 0;
    virtual void DPtoABS(CDPoint &point) = 0;
    virtual void DPtoABS(CDSize &size) = 0;

    /// The chart area in client pixels (screen pixels with `toScreen`): with its margins, the
    /// chart's whole extent less the view margin, else the chart's own size from its origin;
    /// false without a view or chart.
    virtual bool GetChartDeviceRect(zt::platform::Rect &out, bool toScreen, bool withMargins) = 0;
    /// Each edge of `rect` (client pixels) into the chart area; false without one.
    virtual bool ClampRectToChart(zt::platform::Rect &rect, bool withMargins) = 0;
    /// The line from (left, top) to (right, bottom) into the chart area, each end sliding
    /// along the line; false without one.
    virtual bool ClampLineToChart(zt::platform::Rect &line, bool withMargins) = 0;
    /// Snaps `rect` (client pixels) to the grid when grid snapping is on.
    virtual void SnapRectToGrid(int handle, zt::platform::Rect &rect) = 0;
    /// What lies under `point` (client pixels); false over nothing, without a view or chart.
    virtual bool HitTest(zt::platform::Point point, CHitTestInfo &info) = 0;
    /// Shows the position and size of the tracked rectangle (a line tracker's two ends) in
    /// chart units while `tracker` runs; `rect` in client pixels.
    virtual void ShowTrackInfo(const zt::platform::Rect *rect, CZTTracker *tracker) = 0;
    /// The page margins the page-layout tool shows now, in client pixels (left, top, right,
    /// bottom widths); false for a tool that shows none.
    virtual bool GetCurrentMargins(zt::platform::Rect &out)
    {
        (void)out;
        return false;
    }

protected:
    ~ITrackerOwner() = default;
};

} // namespace kvx
