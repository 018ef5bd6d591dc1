#pragma once

// CZTZoomView: the scrolling and zooming window the chart view stands on. It holds the total
// logical size of the content with its page and line steps, the zoom level (device pixels per
// logical unit) with its mode and limits, and the scroll position in device pixels that the
// window's scroll bars show; it answers the mapping from logical units to the window's device
// pixels that a device context prepared for it would have (CZTViewMapping).

#include "Platform/Gdi/Geometry.h"
#include "TessarinEdit/View/ZTViewMapping.h"

#include <QtWidgets/QAbstractScrollArea>

#include <optional>

namespace kvx {

class CZTZoomView : public QAbstractScrollArea
{
public:
    /// Zoom modes: the overview window paints, normal zoom (the zoom commands act only in
    /// it), fit to the window.
    enum EZoomMode : unsigned {
        zmNone = 0,
        zmPan = 1,
        zmNormal = 2,
        zmFit = 3,
    };

    explicit CZTZoomView(QWidget *parent = nullptr);
    ~CZTZoomView() override;
    CZTZoomView(const CZTZoomView &) = delete;
    CZTZoomView &operator=(const CZTZoomView &) = delete;

    // Zoom
    float GetZoomLevel() const { return m_zoomLevel; }
    /// Within the limits (or without limits) the level becomes `level`; outside them
    /// ZoomOutOfRange is told and only the fit mode clamps the level to the limit passed. A
    /// level that is not finite or not above 0 changes nothing. Does not rescale the window
    /// by itself (UpdateViewport does).
    virtual void SetZoomLevel(float level);
    unsigned GetZoomMode() const { return m_zoomMode; }
    void SetZoomMode(unsigned mode) { m_zoomMode = mode; }
    /// The limits; -1 means no limit.
    void SetZoomMinMax(float minimum, float maximum);
    void SetZoomMinMaxPercent(int minimum, int maximum);
    float GetZoomMin() const { return m_zoomMin; }
    float GetZoomMax() const { return m_zoomMax; }

    // Scroll geometry
    /// The content's total size and scroll steps in logical units; a zero extent counts as
    /// 1, a zero page or line step as a tenth of the total (a tenth of the page).
    void SetScrollSizes(zt::platform::Size total, zt::platform::Size page = {},
                        zt::platform::Size line = {});
    zt::platform::Size GetTotalSize() const { return m_totalLogical; }
    zt::platform::Size GetPageSize() const { return m_pageSize; }
    zt::platform::Size GetLineSize() const { return m_lineSize; }
    /// The total logical size at the zoom level, in device pixels.
    zt::platform::Size GetTotalDeviceSize() const;
    /// The device scroll position (the top-left device pixel of the content shown).
    zt::platform::Point GetDeviceScrollPosition() const;
    void ScrollToDevicePosition(zt::platform::Point position);
    /// The client area of the window in device pixels (without the scroll bars).
    zt::platform::Rect GetClientRect() const;
    /// The mapping a device context prepared for the window has now: in the overview mode
    /// (zmPan) the whole content from origin 0, else minus the scroll position, or centred
    /// where the content is smaller than the window and centring is on.
    CZTViewMapping GetMapping() const;
    /// Device pixels to logical units and back, in place, through GetMapping.
    virtual void DPtoLP(zt::platform::Size &size) const;
    virtual void DPtoLP(zt::platform::Rect &rect) const;
    virtual void DPtoLP(zt::platform::Point &point) const;
    virtual void LPtoDP(zt::platform::Size &size) const;
    virtual void LPtoDP(zt::platform::Rect &rect) const;
    virtual void LPtoDP(zt::platform::Point &point) const;
    /// Whether content smaller than the window is centred in it (on at first).
    bool IsCentering() const { return m_centering; }
    void SetCentering(bool on) { m_centering = on; }

    /// The logical point at the centre of the client area.
    zt::platform::Point GetLogicalCenterPoint() const;
    /// Scrolls so that `point` (logical) comes to the centre of the client area.
    void CenterOnLogicalPoint(zt::platform::Point point);
    /// Applies the zoom level to the scroll geometry and centres on `logicalCenter` (the
    /// current centre when none is given); then ZoomLevelChanged.
    virtual void UpdateViewport(const zt::platform::Point *logicalCenter);
    /// Recomputes the scroll bars for the zoom level and client size.
    virtual void UpdateZoomBars();

protected:
    /// Told of a request outside the limits: `below` is 1 under the minimum, else 0.
    virtual void ZoomOutOfRange(int below, float requested);
    /// After the zoom or the scroll sizes changed.
    virtual void ZoomLevelChanged() {}
    /// Told that the window, or a part of it, now waits to be painted again: the scroll
    /// geometry changed or the content scrolled (a view that paints what waits at once
    /// notes it).
    virtual void WindowMarked() {}

    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    /// Stores the total size (a zero extent counts as 1) and the page and line steps as given.
    void StoreScrollSizes(zt::platform::Size total, zt::platform::Size page,
                          zt::platform::Size line);
    /// While set, the total device size is `device` instead of the zoomed total (the overview
    /// maps the whole content onto its own window).
    void SetTotalDeviceOverride(std::optional<zt::platform::Size> device)
    {
        m_deviceOverride = device;
    }
    /// Whether UpdateZoomBars runs now (it does not run again inside itself).
    bool IsUpdatingBars() const { return m_updatingBars; }
    void SetUpdatingBars(bool on) { m_updatingBars = on; }

private:
    unsigned m_zoomMode = zmNone;
    float m_zoomLevel = 1.0f;
    float m_zoomMin = -1.0f;
    float m_zoomMax = -1.0f;
    zt::platform::Size m_totalLogical{1, 1};
    zt::platform::Size m_pageSize{};
    zt::platform::Size m_lineSize{};
    bool m_updatingBars = false;
    bool m_centering = true;
    std::optional<zt::platform::Size> m_deviceOverride;
};

} // namespace kvx
