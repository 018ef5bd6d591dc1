// A chart's conversions between absolute, logical and device units, the unit switches of a
// canvas in inches (to pixels, to points), the screen's resolution read once, the font
// preparation for vertical text and the shadow rectangles of a box.

#include "Tessarin/Views/ChartUnits.h"

#include "Corvalin/Styles/ShadowStyle.h"
#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Gdi/LogFont.h"
#include "Smorvale/SysData/SysData.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace kvx {

using zt::gfx::Canvas;
using zt::gfx::Matrix;
using zt::gfx::PageUnit;
using zt::gfx::PointF;
using zt::gfx::RectF;

namespace {

constexpr double kUnitsOnePoint = 1.0 / 72.0;
constexpr double kUnitsShadowRaiseFloor = 1e-6;

std::atomic<double> unitsOwmRadius{0.0};

/// a × b ÷ c rounded half away from zero; -1 when c is 0 (the platform's MulDiv).
std::int32_t unitsMulDiv(std::int32_t a, std::int32_t b, std::int32_t c)
{
    if (c == 0)
        return -1;
    const long long product = static_cast<long long>(a) * b;
    const long long half = std::llabs(c) / 2;
    const long long rounded = (product >= 0) == (c > 0) ? product + (c > 0 ? half : -half)
                                                        : product - (c > 0 ? half : -half);
    return static_cast<std::int32_t>(rounded / c);
}

/// Shadow kinds that move the whole box by the offset.
bool unitsMovingShadow(std::int32_t kind)
{
    return kind == 1 || kind == 2 || kind == 9 || kind == 10;
}

/// Switches an inch canvas to `unit`, the translation multiplied by the factors (down to whole
/// units when asked); false, nothing changed, unless the canvas is in inches.
bool switchFromInches(Canvas *graphics, PageUnit unit, double fx, double fy, bool cut)
{
    if (!graphics || graphics->pageUnit() != PageUnit::Inch)
        return false;
    const auto e = graphics->worldTransform().elements();
    graphics->setPageUnit(unit);
    double dx = e[4] * fx, dy = e[5] * fy;
    if (cut) {
        // Down to the whole pixel on either side of the origin: a paint whose origin lies
        // left of or above the page's then puts a shape on the pixels a paint from another
        // origin puts it, whole pixels apart (cut toward zero, the two sides went one pixel
        // apart).
        dx = std::floor(dx);
        dy = std::floor(dy);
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
    const zt::platform::Size resolution = CChartUnits::GetDCResolution();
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

zt::platform::Size CChartUnits::GetDCResolution()
{
    static const zt::platform::Size resolution = [] {
        const sm::TSysData &data = sm::TSysData::GetSigletonSysData();
        zt::platform::Size size{data.m_pixelsPerInchX, data.m_pixelsPerInchY};
        if (size.cx <= 0)
            size.cx = 96;
        if (size.cy <= 0)
            size.cy = 96;
        unitsOwmRadius.store(5.0 / size.cx);
        return size;
    }();
    return resolution;
}

double CChartUnits::GetOWMRadius()
{
    return unitsOwmRadius.load();
}

bool CChartUnits::IsWindowsNT()
{
    return sm::TSysData::GetSigletonSysData().IsNT();
}

void CChartUnits::PrepareLogFont(zt::platform::LogFontW &font, int textDirection)
{
    if (font.lfHeight > 0)
        font.lfHeight = -font.lfHeight;
    font.lfHeight = unitsMulDiv(font.lfHeight, GetDCResolution().cy, 72);
    if (textDirection == 2) {
        font.lfEscapement = 900;
        font.lfOrientation = 900;
    } else if (textDirection == 1) {
        font.lfEscapement = 2700;
        font.lfOrientation = 2700;
    }
}

CDSize CChartUnits::GetShadowOffset(const CShadowStyle &shadow)
{
    auto magnitude = [](double value) {
        const double size = std::abs(value);
        return size > kUnitsShadowRaiseFloor && size < kUnitsOnePoint ? kUnitsOnePoint : size;
    };
    CDSize offset(magnitude(shadow.m_offsetX), magnitude(shadow.m_offsetY));
    switch (shadow.m_direction) {
    case sdHorzNegated:
        offset.cx = -offset.cx;
        break;
    case sdBothNegated:
        offset = -offset;
        break;
    case sdVertNegated:
        offset.cy = -offset.cy;
        break;
    default:
        break;
    }
    return offset;
}

bool CChartUnits::GetShadowRect(CDRect &rect, const CShadowStyle &shadow)
{
    const std::int32_t kind = shadow.m_style;
    if (kind == ssNone)
        return false;
    if (kind > 10 || kind < 0)
        return true;
    const CDSize offset = GetShadowOffset(shadow);
    const double dx = offset.cx;
    const double dy = offset.cy;
    if (unitsMovingShadow(kind)) {
        rect.OffsetRect(dx, dy);
    } else if (kind == ssDiff || kind == ssPoint) {
        if (kind == ssPoint) {
            rect.left -= std::abs(dx);
            rect.right += std::abs(dx);
        }
        rect.top += std::min(dy, 0.0);
        rect.bottom += std::max(dy, 0.0);
    } else {
        rect.InflateRect(std::abs(dx), std::abs(dy));
    }
    return true;
}

bool CChartUnits::GetBoxRectFromShadowRect(CDRect &rect, const CShadowStyle &shadow)
{
    const std::int32_t kind = shadow.m_style;
    if (kind == ssNone)
        return false;
    if (kind > 10 || kind < 0)
        return true;
    const CDSize offset = GetShadowOffset(shadow);
    const double dx = offset.cx;
    const double dy = offset.cy;
    if (unitsMovingShadow(kind)) {
        const double width = rect.Width() - std::abs(dx);
        const double height = rect.Height() - std::abs(dy);
        if (dx < 0)
            rect.left -= dx;
        if (dy < 0)
            rect.top -= dy;
        rect.right = rect.left + width;
        rect.bottom = rect.top + height;
    } else if (kind == ssDiff || kind == ssPoint) {
        if (kind == ssPoint) {
            rect.left += std::abs(dx);
            rect.right -= std::abs(dx);
        }
        if (dy > 0)
            rect.bottom -= dy;
        else
            rect.top -= dy;
    } else {
        rect.DeflateRect(std::abs(dx), std::abs(dy));
    }
    return true;
}

} // namespace kvx
