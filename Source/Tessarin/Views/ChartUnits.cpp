// A chart's conversions between absolute, logical and device units, and the unit switches of a
// canvas in inches (to pixels, to points).

#include "Tessarin/Views/ChartUnits.h"

#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/GdiDc.h"
#include "Tessarin/Chart/Tessarin.h"

#include <cmath>

namespace kvx {

using zt::gfx::Canvas;
using zt::gfx::Matrix;
using zt::gfx::PageUnit;
using zt::gfx::PointF;
using zt::gfx::RectF;

namespace {

/// Switches an inch canvas to `unit`, the translation multiplied by the factors (cut to whole
/// units when asked); false, nothing changed, unless the canvas is in inches.
bool switchFromInches(Canvas *graphics, PageUnit unit, double fx, double fy, bool cut)
{
    if (!graphics || graphics->pageUnit() != PageUnit::Inch)
        return false;
    const auto e = graphics->worldTransform().elements();
    graphics->setPageUnit(unit);
    double dx = e[4] * fx, dy = e[5] * fy;
    if (cut) {
        dx = std::trunc(dx);
        dy = std::trunc(dy);
    }
    graphics->setWorldTransform(Matrix(e[0], e[1], e[2], e[3], dx, dy));
    return true;
}

void scalePoint(PointF *p, double fx, double fy)
{
    if (p) {
        p->x *= fx;
        p->y *= fy;
    }
}

void scaleLength(double *length, double f)
{
    if (length)
        *length *= f;
}

/// A logical coordinate as a whole unit: 0.5 added, then cut toward zero (2.5 gives 3, -2.5
/// gives -2).
int wholeLogical(double v)
{
    return int(std::trunc(v + 0.5));
}

} // namespace

CDPoint CChartUnits::chartOrigin() const
{
    return static_cast<const CTessarin &>(*this).GetOrigin();
}

CDPoint CChartUnits::ABStoLP(const CDPoint &point) const
{
    const CDPoint origin = chartOrigin();
    return {(point.x - origin.x) * m_absToLogical.cx, (point.y - origin.y) * m_absToLogical.cy};
}

CDSize CChartUnits::ABStoLP(const CDSize &size) const
{
    return {size.cx * m_absToLogical.cx, size.cy * m_absToLogical.cy};
}

CDRect CChartUnits::ABStoLP(const CDRect &rect) const
{
    return {ABStoLP(CDPoint(rect.left, rect.top)), ABStoLP(rect.Size())};
}

void CChartUnits::SetChartFactors()
{
    const zt::platform::Size resolution = CTessarin::GetDCResolution();
    m_absToLogical = CDSize(resolution.cx, resolution.cy);
}

void CChartUnits::InchToPixels(Canvas *graphics, RectF *rect)
{
    if (!graphics)
        return;
    const double fx = graphics->dpiX(), fy = graphics->dpiY();
    if (!switchFromInches(graphics, PageUnit::Pixel, fx, fy, true))
        return;
    if (rect)
        *rect = {rect->x * fx, rect->y * fy, rect->width * fx, rect->height * fy};
}

void CChartUnits::InchToPixels(Canvas *graphics, PointF *first, PointF *second, double *length)
{
    if (!graphics)
        return;
    const double fx = graphics->dpiX(), fy = graphics->dpiY();
    if (!switchFromInches(graphics, PageUnit::Pixel, fx, fy, false))
        return;
    scalePoint(first, fx, fy);
    scalePoint(second, fx, fy);
    scaleLength(length, fx);
}

void CChartUnits::InchToPixels(Canvas *graphics, PointF *points, int count, double *length)
{
    if (!graphics)
        return;
    const double fx = graphics->dpiX(), fy = graphics->dpiY();
    if (!switchFromInches(graphics, PageUnit::Pixel, fx, fy, false))
        return;
    for (int i = 0; points && i < count; ++i)
        scalePoint(points + i, fx, fy);
    scaleLength(length, fx);
}

void CChartUnits::InchToPoints(Canvas *graphics, RectF *rect)
{
    if (!switchFromInches(graphics, PageUnit::Point, 72.0, 72.0, false))
        return;
    if (rect)
        *rect = {rect->x * 72.0, rect->y * 72.0, rect->width * 72.0, rect->height * 72.0};
}

void CChartUnits::InchToPoints(Canvas *graphics, PointF *first, PointF *second, double *length)
{
    if (!switchFromInches(graphics, PageUnit::Point, 72.0, 72.0, false))
        return;
    scalePoint(first, 72.0, 72.0);
    scalePoint(second, 72.0, 72.0);
    scaleLength(length, 72.0);
}

void CChartUnits::InchToPoints(Canvas *graphics, PointF *points, int count, double *length)
{
    if (!switchFromInches(graphics, PageUnit::Point, 72.0, 72.0, false))
        return;
    for (int i = 0; points && i < count; ++i)
        scalePoint(points + i, 72.0, 72.0);
    scaleLength(length, 72.0);
}

CDPoint CChartUnits::LPtoABS(const CDPoint &point) const
{
    const CDPoint origin = chartOrigin();
    return {point.x / m_absToLogical.cx + origin.x, point.y / m_absToLogical.cy + origin.y};
}

CDSize CChartUnits::LPtoABS(const CDSize &size) const
{
    return {size.cx / m_absToLogical.cx, size.cy / m_absToLogical.cy};
}

CDRect CChartUnits::LPtoABS(const CDRect &rect) const
{
    const CDPoint origin = chartOrigin();
    return {rect.left / m_absToLogical.cx + origin.x, rect.top / m_absToLogical.cy + origin.y,
            rect.right / m_absToLogical.cx + origin.x, rect.bottom / m_absToLogical.cy + origin.y};
}

void CChartUnits::ABStoDP(CDPoint &point, zt::gfx::GdiDc *dc) const
{
    if (!dc)
        return;
    const CDPoint logical = ABStoLP(point);
    zt::platform::Point p{wholeLogical(logical.x), wholeLogical(logical.y)};
    dc->lpToDp(&p, 1);
    point = CDPoint(p.x, p.y);
}

void CChartUnits::ABStoDP(CDRect &rect, zt::gfx::GdiDc *dc) const
{
    CDPoint topLeft(rect.left, rect.top), bottomRight(rect.right, rect.bottom);
    ABStoDP(topLeft, dc);
    ABStoDP(bottomRight, dc);
    rect = CDRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

void CChartUnits::ABStoDP(CDSize &size, zt::gfx::GdiDc *dc) const
{
    if (!dc)
        return;
    const CDSize logical = ABStoLP(size);
    const zt::platform::Size viewport = dc->viewportExt(), window = dc->windowExt();
    size = CDSize(double(viewport.cx) * logical.cx / window.cx,
                  double(viewport.cy) * logical.cy / window.cy);
}

void CChartUnits::DPtoABS(CDPoint &point, zt::gfx::GdiDc *dc) const
{
    if (!dc)
        return;
    zt::platform::Point p{wholeLogical(point.x), wholeLogical(point.y)};
    dc->dpToLp(&p, 1);
    point = LPtoABS(CDPoint(p.x, p.y));
}

void CChartUnits::DPtoABS(CDRect &rect, zt::gfx::GdiDc *dc) const
{
    CDPoint topLeft(rect.left, rect.top), bottomRight(rect.right, rect.bottom);
    DPtoABS(topLeft, dc);
    DPtoABS(bottomRight, dc);
    rect = CDRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

void CChartUnits::DPtoABS(CDSize &size, zt::gfx::GdiDc *dc) const
{
    if (!dc)
        return;
    const zt::platform::Size viewport = dc->viewportExt(), window = dc->windowExt();
    size = LPtoABS(CDSize(double(window.cx) * size.cx / viewport.cx,
                          double(window.cy) * size.cy / viewport.cy));
}

} // namespace kvx
