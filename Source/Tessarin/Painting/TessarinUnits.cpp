// CTessarin's unit switches of a canvas in inches (to pixels, to points) and the conversions
// from logical back to absolute units.

#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/GdiDc.h"
#include "Tessarin/Tessarin.h"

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

void CTessarin::InchToPixels(Canvas *graphics, RectF *rect)
{
    if (!graphics)
        return;
    const double fx = graphics->dpiX(), fy = graphics->dpiY();
    if (!switchFromInches(graphics, PageUnit::Pixel, fx, fy, true))
        return;
    if (rect)
        *rect = {rect->x * fx, rect->y * fy, rect->width * fx, rect->height * fy};
}

void CTessarin::InchToPixels(Canvas *graphics, PointF *first, PointF *second, double *length)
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

void CTessarin::InchToPixels(Canvas *graphics, PointF *points, int count, double *length)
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

void CTessarin::InchToPoints(Canvas *graphics, RectF *rect)
{
    if (!switchFromInches(graphics, PageUnit::Point, 72.0, 72.0, false))
        return;
    if (rect)
        *rect = {rect->x * 72.0, rect->y * 72.0, rect->width * 72.0, rect->height * 72.0};
}

void CTessarin::InchToPoints(Canvas *graphics, PointF *first, PointF *second, double *length)
{
    if (!switchFromInches(graphics, PageUnit::Point, 72.0, 72.0, false))
        return;
    scalePoint(first, 72.0, 72.0);
    scalePoint(second, 72.0, 72.0);
    scaleLength(length, 72.0);
}

void CTessarin::InchToPoints(Canvas *graphics, PointF *points, int count, double *length)
{
    if (!switchFromInches(graphics, PageUnit::Point, 72.0, 72.0, false))
        return;
    for (int i = 0; points && i < count; ++i)
        scalePoint(points + i, 72.0, 72.0);
    scaleLength(length, 72.0);
}

CDPoint CTessarin::LPtoABS(const CDPoint &point) const
{
    const CDPoint origin = GetOrigin();
    return {point.x / m_absToLogical.cx + origin.x, point.y / m_absToLogical.cy + origin.y};
}

CDSize CTessarin::LPtoABS(const CDSize &size) const
{
    return {size.cx / m_absToLogical.cx, size.cy / m_absToLogical.cy};
}

CDRect CTessarin::LPtoABS(const CDRect &rect) const
{
    const CDPoint origin = GetOrigin();
    return {rect.left / m_absToLogical.cx + origin.x, rect.top / m_absToLogical.cy + origin.y,
            rect.right / m_absToLogical.cx + origin.x, rect.bottom / m_absToLogical.cy + origin.y};
}

void CTessarin::ABStoDP(CDPoint &point, zt::gfx::GdiDc *dc) const
{
    if (!dc)
        return;
    const CDPoint logical = ABStoLP(point);
    zt::platform::Point p{wholeLogical(logical.x), wholeLogical(logical.y)};
    dc->lpToDp(&p, 1);
    point = CDPoint(p.x, p.y);
}

void CTessarin::ABStoDP(CDRect &rect, zt::gfx::GdiDc *dc) const
{
    CDPoint topLeft(rect.left, rect.top), bottomRight(rect.right, rect.bottom);
    ABStoDP(topLeft, dc);
    ABStoDP(bottomRight, dc);
    rect = CDRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

void CTessarin::ABStoDP(CDSize &size, zt::gfx::GdiDc *dc) const
{
    if (!dc)
        return;
    const CDSize logical = ABStoLP(size);
    const zt::platform::Size viewport = dc->viewportExt(), window = dc->windowExt();
    size = CDSize(double(viewport.cx) * logical.cx / window.cx,
                  double(viewport.cy) * logical.cy / window.cy);
}

void CTessarin::DPtoABS(CDPoint &point, zt::gfx::GdiDc *dc) const
{
    if (!dc)
        return;
    zt::platform::Point p{wholeLogical(point.x), wholeLogical(point.y)};
    dc->dpToLp(&p, 1);
    point = LPtoABS(CDPoint(p.x, p.y));
}

void CTessarin::DPtoABS(CDRect &rect, zt::gfx::GdiDc *dc) const
{
    CDPoint topLeft(rect.left, rect.top), bottomRight(rect.right, rect.bottom);
    DPtoABS(topLeft, dc);
    DPtoABS(bottomRight, dc);
    rect = CDRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

void CTessarin::DPtoABS(CDSize &size, zt::gfx::GdiDc *dc) const
{
    if (!dc)
        return;
    const zt::platform::Size viewport = dc->viewportExt(), window = dc->windowExt();
    size = LPtoABS(CDSize(double(window.cx) * size.cx / viewport.cx,
                          double(window.cy) * size.cy / viewport.cy));
}

} // namespace kvx
