#pragma once
// CChartArea: the rules that keep a tracked rectangle or line inside the chart area of a chart
// view (client pixels), and the grid a dragged rectangle snaps to. What the
// editing tools answer a tracker with (ITrackerOwner); kept apart so that every tool keeps a
// drag inside the chart the same way.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Platform/Gdi/Geometry.h"

namespace kvx {

class CChartArea
{
public:
    /// A chart-unit rectangle in whole pixels: each value + 0.5, truncated.
    static zt::platform::Rect ToPixels(const CDRect &rect);
    static zt::platform::Point ToPixels(const CDPoint &point);
    static zt::platform::Size ToPixels(const CDSize &size);

    /// Each of left and right into [area.left, area.right - 1], each of top and bottom into
    /// [area.top, area.bottom - 1].
    static void ClampRect(const zt::platform::Rect &area, zt::platform::Rect &rect);
    /// The line from (left, top) to (right, bottom) into the area: left, right, top, bottom
    /// in this order, each clamped once; a clamped end of a sloped line slides along it (its
    /// equation y = k x + c with k a single-precision slope and c truncated). A horizontal or
    /// vertical line is clamped coordinate by coordinate.
    static void ClampLine(const zt::platform::Rect &area, zt::platform::Rect &line);

    /// `rect` (chart units) on the grid of `step` from `origin` (the chart's background
    /// origin): left and top to the nearest node; right and bottom too, or with `keepSize` at
    /// the old size.
    static void SnapToGridNode(const CDPoint &origin, CDRect &rect, double step, bool keepSize);
};

} // namespace kvx
