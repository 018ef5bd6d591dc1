#pragma once
// CViewTrackerOwner: the tracker owner over one chart view: its conversions, the chart area of
// CChartArea, the view's grid while snapping is on, the chart's hit test, and the feedback
// handed to a listener (the status bar's tracking text) as the tracked rectangle in chart
// units. An editing tool answers a tracker through one of these, or as it does.

#include "TessarinEdit/Trackers/TrackerOwner.h"

#include <functional>

namespace kvx {

class CViewTrackerOwner : public ITrackerOwner
{
public:
    /// The feedback of one tracker step: the rectangle (a line's two ends as left-top and
    /// right-bottom) in chart units.
    using TrackInfo = std::function<void(const CDRect &rect, CZTTracker &tracker)>;

    explicit CViewTrackerOwner(CZTView *view)
        : m_view(view)
    {}
    virtual ~CViewTrackerOwner() = default;
    CViewTrackerOwner(const CViewTrackerOwner &) = delete;
    CViewTrackerOwner &operator=(const CViewTrackerOwner &) = delete;

    void SetSnapToGrid(bool on) { m_snap = on; }
    bool IsSnapToGrid() const { return m_snap; }
    void SetTrackInfo(TrackInfo listener) { m_trackInfo = std::move(listener); }

    CZTView *GetView() override { return m_view; }
    IElementHost *GetChartHost() override;
    double GetFooterHeight() override;
    const CPageSettings *GetPageSettings() override;
    void ABStoDP(CDRect &rect) override;
    void ABStoDP(CDPoint &point) override;
    void ABStoDP(CDSize &size) override;
    void DPtoABS(CDRect &rect) override;
    void DPtoABS(CDPoint &point) override;
    void DPtoABS(CDSize &size) override;
    bool GetChartDeviceRect(zt::platform::Rect &out, bool toScreen, bool withMargins) override;
    bool ClampRectToChart(zt::platform::Rect &rect, bool withMargins) override;
    bool ClampLineToChart(zt::platform::Rect &line, bool withMargins) override;
    void SnapRectToGrid(int handle, zt::platform::Rect &rect) override;
    bool HitTest(zt::platform::Point point, CHitTestInfo &info) override;
    void ShowTrackInfo(const zt::platform::Rect *rect, CZTTracker *tracker) override;

private:
    CZTView *m_view;
    bool m_snap = false;
    TrackInfo m_trackInfo;
};

} // namespace kvx
