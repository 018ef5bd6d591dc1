#pragma once

// CZTViewZoomCommands: the zoom commands of a chart view, handed out by the view
// (CZTView::ZoomCommands) to its keys, its mouse, the command states and the host's commands
// (ZTViewZoomCommands.cpp). The commands act in the normal zoom mode; the steps land on the
// table of zoom levels 0.1, 0.25, 0.5, 0.75, 1, 1.25, 1.5, 2, 4, 8, 10, 16, 20. The view
// holds one for its life; it keeps nothing but the view (the zoom itself is the view's).

#include "Platform/Gdi/Geometry.h"

namespace kvx {

class CZTView;

class CZTViewZoomCommands
{
public:
    explicit CZTViewZoomCommands(CZTView &view)
        : m_view(view)
    {}
    CZTViewZoomCommands(const CZTViewZoomCommands &) = delete;
    CZTViewZoomCommands &operator=(const CZTViewZoomCommands &) = delete;

    /// The next step of the table above (or below) the zoom level, beyond 1e-6; the last
    /// (first) step when there is none.
    double GetNextZoom(bool up) const;
    /// Whether `level` lies within the view's zoom limits (CZTView::GetZoomMinMax).
    bool IsCorrectZoomLevel(float level) const;
    /// One step of the table in or out, centred on the window.
    void DoZoomIn();
    void DoZoomOut();
    /// Switches to the fit mode (kept until a zoom command leaves it).
    void DoZoomToFit();
    /// Fits the chart's boxes (with the header and the title) into the window, 3 % around.
    void DoZoomToChart();
    /// Fits the chart's width into the window.
    void DoZoomToWidth();
    /// Zooms to `level` when the limits allow it, centred on `point`.
    void DoZoomToScale(float level, const zt::platform::Point *point);
    void DoSetZoomLevel(double level);
    /// The zoom at which the whole content fits the window.
    double GetFitToPageZoom() const;
    /// Whether the zoom in (out) command is enabled: a step of 1.25 within the limits (and,
    /// out, the zoom above the fit zoom).
    bool CanZoomIn() const;
    bool CanZoomOut() const;

    /// Whether the wheel zooms every view (else it scrolls unless Ctrl is held); on at first.
    static bool IsZoomWheel() { return m_bZoomWheel; }
    static void SetZoomWheel(bool on) { m_bZoomWheel = on; }

    /// How close two zoom levels may be and still count as one.
    static constexpr double kZoomEpsilon = 1e-6;

private:
    CZTView &m_view;
    static bool m_bZoomWheel;
};

} // namespace kvx
