#include "Tessarin/Drawing/GdiLines.h"

#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/GdiDc.h"
#include "Tessarin/Drawing/LineDrawing.h"
#include "Tessarin/Views/ViewInfo.h"

#include <algorithm>
#include <cmath>

namespace kvx {

using zt::gfx::Canvas;
using zt::gfx::GdiDc;
using zt::gfx::PageUnit;
using zt::platform::Point;
using zt::platform::Rect;

namespace {

int gdiLinesWhole(double v)
{
    return int(std::trunc(v + 0.5));
}

/// The GDI pen of a canvas pen: geometric, flat ends, mitre joins, dashes and dots kept.
GdiDc::GdiPen gdiPenOf(const zt::gfx::Pen &pen, double width)
{
    std::uint32_t style = GdiDc::PsGeometric | GdiDc::PsEndCapFlat | GdiDc::PsJoinMiter;
    if (pen.dash == zt::gfx::DashStyle::Dash)
        style |= GdiDc::PsDash;
    else if (pen.dash == zt::gfx::DashStyle::Dot)
        style |= GdiDc::PsDot;
    const zt::gfx::Color c = pen.color;
    return {style, std::max(1, gdiLinesWhole(width)),
            std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 | std::uint32_t(c.blue()) << 16,
            {}};
}

/// The canvas in pixels: the points and the width scaled from inches, the translation added
/// and the page scale applied; answers the state to restore (0 for none).
int gdiLinesToPixels(Canvas &graphics, CDPoint *points, int count, double &width)
{
    const auto e = graphics.worldTransform().elements();
    double dx = e[4], dy = e[5];
    int state = 0;
    if (graphics.pageUnit() == PageUnit::Inch) {
        state = graphics.save();
        graphics.setPageUnit(PageUnit::Pixel);
        dx *= graphics.dpiX();
        dy *= graphics.dpiY();
        for (int i = 0; i < count; ++i) {
            points[i].x *= graphics.dpiX();
            points[i].y *= graphics.dpiY();
        }
        width *= graphics.dpiX();
        graphics.setWorldTransform(zt::gfx::Matrix(e[0], e[1], e[2], e[3], dx, dy));
    }
    const double s = graphics.pageScale();
    for (int i = 0; i < count; ++i)
        points[i] = CDPoint(gdiLinesWhole((points[i].x + dx) * s), gdiLinesWhole((points[i].y + dy) * s));
    return state;
}

bool gdiLinesFinite(const CDPoint *points, int count, double width)
{
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y))
            return false;
    return std::isfinite(width);
}

} // namespace

void CGdiLines::DrawGDILine(Canvas *graphics, const zt::gfx::Pen &pen, CDPoint start, CDPoint end,
                            const Rect *clip)
{
    CDPoint points[2] = {start, end};
    double width = pen.width;
    if (!graphics || !gdiLinesFinite(points, 2, width))
        return;
    const int state = gdiLinesToPixels(*graphics, points, 2, width);
    GdiDc dc(*graphics);
    Point a{int(points[0].x), int(points[0].y)}, b{int(points[1].x), int(points[1].y)};
    if (clip) {
        for (Point *p : {&a, &b}) {
            p->x = std::clamp(p->x, clip->left, std::max(clip->left, clip->right));
            p->y = std::clamp(p->y, clip->top, std::max(clip->top, clip->bottom));
        }
    }
    dc.saveDc();
    dc.selectPen(gdiPenOf(pen, width));
    dc.moveTo(a);
    dc.lineTo(b);
    dc.restoreDc(1);
    if (state)
        graphics->restore(state);
}

void CGdiLines::DrawGDIRectangle(Canvas *graphics, const zt::gfx::Pen &pen, const CDRect &rect,
                                 const Rect *clip)
{
    CDPoint points[2] = {CDPoint(rect.left, rect.top), CDPoint(rect.right, rect.bottom)};
    double width = pen.width;
    if (!graphics || !gdiLinesFinite(points, 2, width))
        return;
    const int state = gdiLinesToPixels(*graphics, points, 2, width);
    Rect r{int(points[0].x), int(points[0].y), int(points[1].x), int(points[1].y)};
    if (clip)
        r = {std::max(r.left, clip->left), std::max(r.top, clip->top),
             std::min(r.right, clip->right), std::min(r.bottom, clip->bottom)};
    GdiDc dc(*graphics);
    dc.saveDc();
    dc.selectPen(gdiPenOf(pen, width));
    dc.selectBrush({true, 0});
    if (!r.isEmpty())
        dc.rectangle(r);
    dc.restoreDc(1);
    if (state)
        graphics->restore(state);
}

void CGdiLines::DrawRect(GdiDc *dc, const Rect &rect, std::uint32_t color)
{
    if (!dc)
        return;
    const int level = dc->saveDc();
    dc->selectPen({GdiDc::PsSolid, 0, color, {}});
    dc->selectBrush({true, 0});
    dc->rectangle(rect);
    dc->restoreDc(level);
}

void CGdiLines::DrawDebugRect(GdiDc *, const Rect &, std::uint32_t)
{
}

void CGdiLines::DrawLineGdiplus(GdiDc *dc, CViewInfo *viewInfo, CDPoint &start, CDPoint &end,
                                const CLineStyle &style, const CShadowStyle *shadow, bool inPixels)
{
    if (!dc)
        return;
    Canvas &graphics = dc->canvas();
    if (!inPixels) {
        CLineDrawing::DrawLine(&graphics, viewInfo, start, end, style, shadow, erShadowAndLine);
        return;
    }
    const int state = graphics.save();
    graphics.setPageUnit(PageUnit::Inch);
    start = CDPoint(start.x / graphics.dpiX(), start.y / graphics.dpiY());
    end = CDPoint(end.x / graphics.dpiX(), end.y / graphics.dpiY());
    CViewInfo once(1.0);
    CLineDrawing::DrawLine(&graphics, viewInfo ? viewInfo : &once, start, end, style, shadow,
                           erShadowAndLine);
    graphics.restore(state);
}

} // namespace kvx
