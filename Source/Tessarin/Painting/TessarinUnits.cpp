// CTessarin's unit switches of a canvas in inches (to pixels, to points) and the conversions
// from logical back to absolute units.

#include "Platform/Canvas/Canvas.h"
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

} // namespace kvx
