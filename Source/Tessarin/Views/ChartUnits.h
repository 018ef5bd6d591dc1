#pragma once

// CChartUnits: a chart's units (ChartUnits.cpp). Every length of a chart is in inches
// (absolute units); logical units are absolute units from the chart's origin times the
// chart's factors (the screen's pixels per inch, 1, or hundredths of a millimetre); device
// units follow a device context's mapping of logical units. Beside them the switches of a
// canvas in inches to pixels or points, the screen's resolution and the geometry of a box's
// shadow. The chart object derives from it, so that its elements convert on the chart
// (chart->ABStoLP).

#include "Corvalin/Styles/StyleGeometry.h"
#include "Platform/Gdi/Geometry.h"

namespace zt::platform {
struct LogFontW;
} // namespace zt::platform

namespace zt::gfx {
class Canvas;
class GdiDc;
struct PointF;
struct RectF;
} // namespace zt::gfx

namespace kvx {

class CShadowStyle;

class CChartUnits
{
public:
    CChartUnits(const CChartUnits &) = delete;
    CChartUnits &operator=(const CChartUnits &) = delete;

    CDPoint ABStoLP(const CDPoint &point) const;
    CDSize ABStoLP(const CDSize &size) const;
    CDRect ABStoLP(const CDRect &rect) const;
    CDPoint LPtoABS(const CDPoint &point) const;
    CDSize LPtoABS(const CDSize &size) const;
    CDRect LPtoABS(const CDRect &rect) const;
    /// The absolute-to-logical factors become the screen's pixels per inch.
    void SetChartFactors();
    /// Logical units become absolute units (factors 1).
    void SetABSFactors() { m_absToLogical = CDSize(1.0, 1.0); }
    /// Logical units become hundredths of a millimetre.
    void SetHiMetricFactors() { m_absToLogical = CDSize(2540.0, 2540.0); }
    CDSize GetABStoLPFactor() const { return m_absToLogical; }

    // Absolute units to a device context's device units and back: through logical units
    // rounded to whole ones (0.5 added, then cut toward zero), then
    // the context's mapping. Sizes scale by the extents and keep their fractions.
    void ABStoDP(CDPoint &point, zt::gfx::GdiDc *dc) const;
    void ABStoDP(CDRect &rect, zt::gfx::GdiDc *dc) const;
    void ABStoDP(CDSize &size, zt::gfx::GdiDc *dc) const;
    void DPtoABS(CDPoint &point, zt::gfx::GdiDc *dc) const;
    void DPtoABS(CDRect &rect, zt::gfx::GdiDc *dc) const;
    void DPtoABS(CDSize &size, zt::gfx::GdiDc *dc) const;

    // Switch a canvas in inches to pixels (or points) without moving anything on the page,
    // converting the given geometry in place (null pointers are skipped). Each does nothing
    // unless the page unit is inch; callers save the state first and restore it afterwards.
    static void InchToPixels(zt::gfx::Canvas *graphics, zt::gfx::RectF *rect);
    static void InchToPixels(zt::gfx::Canvas *graphics, zt::gfx::PointF *first,
                             zt::gfx::PointF *second, double *length);
    static void InchToPixels(zt::gfx::Canvas *graphics, zt::gfx::PointF *points, int count,
                             double *length);
    static void InchToPoints(zt::gfx::Canvas *graphics, zt::gfx::RectF *rect);
    static void InchToPoints(zt::gfx::Canvas *graphics, zt::gfx::PointF *first,
                             zt::gfx::PointF *second, double *length);
    static void InchToPoints(zt::gfx::Canvas *graphics, zt::gfx::PointF *points, int count,
                             double *length);

    // The screen and the shadows. Every length is in inches.
    /// Logical pixels per inch of the screen (x, y), read once per process.
    static zt::platform::Size GetDCResolution();
    /// The corner radius of the rounded-rectangle shape: five screen pixels in inches; 0
    /// until GetDCResolution has run once.
    static double GetOWMRadius();
    /// Half the size, in pixels, of a selection handle.
    static int GetSelSquareSize() { return 3; }
    /// Whether the running system is of the Windows NT family (never here).
    static bool IsWindowsNT();
    /// Turns a font's height in points into a character height in screen pixels and turns
    /// the escapement for vertical text (direction 1: 270 degrees, 2: 90 degrees).
    static void PrepareLogFont(zt::platform::LogFontW &font, int textDirection);
    /// The signed drawing offset of a shadow: the stored magnitudes, each raised to one
    /// point when smaller, with the signs of the shadow's direction.
    static CDSize GetShadowOffset(const CShadowStyle &shadow);
    /// Turns a box rectangle into its shadow's rectangle; false (unchanged) without shadow.
    static bool GetShadowRect(CDRect &rect, const CShadowStyle &shadow);
    /// Turns a rectangle holding a box and its shadow back into the box's rectangle.
    static bool GetBoxRectFromShadowRect(CDRect &rect, const CShadowStyle &shadow);

protected:
    CChartUnits() = default;
    ~CChartUnits() = default;

private:
    /// The chart's origin, from which logical units count (the chart object's GetOrigin).
    virtual CDPoint chartOrigin() const = 0;

    CDSize m_absToLogical{1.0, 1.0};
};

} // namespace kvx
