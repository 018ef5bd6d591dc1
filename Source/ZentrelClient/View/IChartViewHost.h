#pragma once
// IChartViewHost: what a main chart view asks of the tab window that holds it: the rulers
// beside it follow its zoom and scroll position, and the frame's title is refreshed once it
// shows another chart.

namespace kvx {

class IChartViewHost
{
public:
    /// The view's zoom or position changed: the rulers shown paint again.
    virtual void UpdateGridRulers() = 0;
    /// The view's content moved by (dx, dy) device pixels: the rulers shown follow it.
    virtual void ScrollGridRulers(int dx, int dy) = 0;
    /// The view shows another chart: the holding frame's title is refreshed.
    virtual void UpdateFrameTitle() = 0;

protected:
    virtual ~IChartViewHost() = default;
};

} // namespace kvx
