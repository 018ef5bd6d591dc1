#pragma once

// CChartUnits: a chart's units (ChartUnits.cpp). Every length of a chart is in inches
// (absolute units); logical units are absolute units from the chart's origin times the
// chart's factors (the screen's pixels per inch, 1, or hundredths of a millimetre); device
// units follow a device context's mapping of logical units. Beside them the switches of a
// canvas in inches to pixels or points. The chart object derives from it, so that its
// elements convert on the chart (chart->ABStoLP).

#include "Corvalin/Styles/StyleGeometry.h"

namespace zt::gfx {
class Canvas;
class GdiDc;
struct PointF;
struct RectF;
} // namespace zt::gfx

namespace kvx {

class CTessarin;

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

protected:
    CChartUnits() = default;
    ~CChartUnits() = default;

private:
    /// The chart's origin, from which logical units count.
    CDPoint chartOrigin() const;

    CDSize m_absToLogical{1.0, 1.0};
};

} // namespace kvx
