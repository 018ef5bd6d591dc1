#include "Tessarin/Drawing/LineDrawing.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Platform/Canvas/Canvas.h"
#include "Tessarin/Drawing/ArrowHeads.h"
#include "Tessarin/Drawing/ChartSmoothing.h"
#include "Tessarin/Drawing/MetafileLines.h"
#include "Tessarin/Drawing/SmoothingModeGuard.h"
#include "Tessarin/Views/ChartUnits.h"
#include "Tessarin/Views/ViewInfo.h"

#include <algorithm>
#include <cmath>

namespace kvx {

using zt::gfx::Brush;
using zt::gfx::Canvas;
using zt::gfx::Color;
using zt::gfx::DashStyle;
using zt::gfx::PageUnit;
using zt::gfx::Pen;
using zt::gfx::PointF;

namespace {

struct CLinePass
{
    Color color;
    CDPoint offset;
};

bool lineHasArrows(const CLineStyle &style)
{
    return style.m_startArrow.m_kind != CArrowSpec::akNone ||
           style.m_endArrow.m_kind != CArrowSpec::akNone;
}

bool lineIsPatterned(const CLineStyle &style)
{
    return style.m_pattern == lsDashed || style.m_pattern == lsDotted || lineHasArrows(style);
}

/// The line width in drawing units: pixels (at least 1.1) on pixel canvases, else as styled.
double lineWidthFor(const Canvas &graphics, const CLineStyle &style)
{
    double width = style.m_pattern == lineStyleNoLine ? 0.0 : style.m_width;
    const PageUnit unit = graphics.pageUnit();
    if ((unit == PageUnit::Pixel || unit == PageUnit::Display) && width > 1e-6)
        width = std::max(width * graphics.dpiY(), 1.1);
    return width;
}

/// Pass 0 the first shadow, 1 the second, 2 the line.
Color lineColorOf(int pass, const CLineStyle &style, const CShadowStyle *shadow)
{
    std::uint32_t ref = style.m_color;
    if (pass == 0)
        ref = shadow->m_style == ssSunken ? shadow->m_highlight : shadow->m_color;
    else if (pass == 1)
        ref = shadow->m_style == ssSunken ? shadow->m_color : shadow->m_highlight;
    return Color::fromColorRef(ref);
}

Color dimmedForIntermediate(Color c, const CViewInfo *viewInfo)
{
    if (!viewInfo || !viewInfo->IsIntermediate())
        return c;
    return viewInfo->IsMetafileOrPrinting() ? Color::fromArgb(255, 211, 211, 211) : c.withAlpha(32);
}

/// The pen of one line: colour, width, dash, flat caps, mitre joins, and its end caps.
Pen linePenFor(const CLineStyle &style, Color color, double width, double startLength,
               double endLength)
{
    Pen pen;
    pen.color = color;
    pen.width = width;
    pen.dash = CLineDrawing::GetDashStyle(style.m_pattern);
    const std::int32_t start = style.m_startArrow.m_kind, end = style.m_endArrow.m_kind;
    if (start != CArrowSpec::akNone || end != CArrowSpec::akNone) {
        // A square at either end puts squares at both ends that have a head.
        const bool squares = start == CArrowSpec::akSquare || end == CArrowSpec::akSquare;
        if (start != CArrowSpec::akNone)
            pen.startDecoration =
                squares ? CArrowHeads::SquareCap() : CArrowHeads::ArrowCap(startLength, width);
        if (end != CArrowSpec::akNone)
            pen.endDecoration =
                squares ? CArrowHeads::SquareCap() : CArrowHeads::ArrowCap(endLength, width);
    }
    return pen;
}

double manhattan(CDPoint a, CDPoint b)
{
    return std::fabs(b.x - a.x) + std::fabs(b.y - a.y);
}

/// The shadow's offset in device pixels and the number of stepped copies it takes.
int stepCount(const Canvas &graphics, const CViewInfo *viewInfo, CDPoint offset, double &m)
{
    double ox = offset.x, oy = offset.y;
    if (graphics.pageUnit() == PageUnit::Inch) {
        ox *= graphics.dpiX();
        oy *= graphics.dpiY();
    }
    m = std::max(std::fabs(ox), std::fabs(oy)) * (viewInfo ? viewInfo->GetViewZoom() : 1.0);
    return m > 0 && std::isfinite(m) ? int(std::trunc(m + 0.5)) : 0;
}

double signOf(double v)
{
    return v < 0 ? -1.0 : 1.0; // a zero component counts as positive
}

/// What a shadow of a straight line sweeps while it moves by the offset.
std::vector<PointF> sweptPolygon(CDPoint a, CDPoint b, double h, CDPoint offset)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const bool vertical = std::fabs(dx) < 1e-6, horizontal = std::fabs(dy) < 1e-6;
    if (!vertical && !horizontal) {
        const double k = std::fabs(dy) / std::fabs(dx);
        const double c = std::sqrt(1 / (k * k + 1));
        const CDPoint o(offset.x + h * k * c * signOf(offset.x), offset.y + h * c * signOf(offset.y));
        return {{a.x, a.y}, {b.x, b.y}, {b.x + o.x, b.y + o.y}, {a.x + o.x, a.y + o.y}};
    }
    double left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    double top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    if (horizontal) {
        top -= h;
        bottom += h;
    } else {
        left -= h;
        right += h;
    }
    const double cx = offset.x < 0 ? left : right, cy = offset.y < 0 ? top : bottom;
    const PointF first{cx == left ? right : left, cy}; // beside the corner along x
    const PointF corner{cx, cy};
    const PointF third{cx, cy == top ? bottom : top}; // beside the corner along y
    auto moved = [&](PointF p) { return PointF{p.x + offset.x, p.y + offset.y}; };
    return {first, corner, third, moved(third), moved(corner), moved(first)};
}

} // namespace

DashStyle CLineDrawing::GetDashStyle(std::int32_t kind)
{
    switch (kind) {
    case lsDashed: return DashStyle::Dash;
    case lsDotted: return DashStyle::Dot;
    default: return DashStyle::Solid;
    }
}

void CLineDrawing::DrawLine(Canvas *graphics, CViewInfo *viewInfo, CDPoint start, CDPoint end,
                            const CLineStyle &style, const CShadowStyle *shadow, ERender mode,
                            bool extendStart, bool extendEnd)
{
    if (!graphics)
        return;
    if (!std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(end.x) ||
        !std::isfinite(end.y) || !std::isfinite(style.m_width)) {
        graphics->note(QStringLiteral("line dropped: not a finite coordinate or width"));
        return;
    }
    if (graphics->pageUnit() == PageUnit::Inch && viewInfo && viewInfo->IsSmallLine(start, end))
        return;
    if (shadow && (shadow->m_style == ssNone || mode == erLineOnly))
        shadow = nullptr;
    const bool none = style.m_pattern == lineStyleNoLine;
    if ((none && !shadow) || (!shadow && mode == erShadowOnly))
        return;
    const double width = lineWidthFor(*graphics, style);
    const double h = width * 0.5;
    const double grow = std::max(h, 1.0);
    const zt::gfx::RectF visible{std::min(start.x, end.x) - grow, std::min(start.y, end.y) - grow,
                                 std::fabs(end.x - start.x) + 2 * grow,
                                 std::fabs(end.y - start.y) + 2 * grow};
    if (!graphics->isVisible(visible))
        return;
    if ((extendStart || extendEnd) &&
        (!viewInfo || !((viewInfo->IsWMF() || viewInfo->IsDCMetafile()) && style.m_pattern != lsSolid))) {
        const bool vertical = std::fabs(start.x - end.x) < 1e-6;
        double &s = vertical ? start.y : start.x;
        double &e = vertical ? end.y : end.x;
        const double away = s <= e ? h : -h;
        if (extendStart)
            s -= away;
        if (extendEnd)
            e += away;
    }
    CDPoint offset;
    if (shadow) {
        const CDSize o = CChartUnits::GetShadowOffset(*shadow);
        offset = CDPoint(o.cx, o.cy);
    }
    CSmoothingModeGuard smoothing(graphics, CChartSmoothing::m_highQualitySmoothingMode);
    const bool metafile = viewInfo && viewInfo->IsDCMetafile();
    const double length = manhattan(start, end);
    for (int pass = 0; pass < 3; ++pass) {
        if (pass == 0 && !shadow)
            continue;
        if (pass == 1 && (!shadow || shadow->m_style == ssDrop || shadow->m_style == ssCont))
            continue;
        if (pass == 2 && (none || mode == erShadowOnly))
            continue;
        const Color color = dimmedForIntermediate(lineColorOf(pass, style, shadow), viewInfo);
        CDPoint passOffset;
        if (pass < 2) {
            passOffset = offset;
            if (pass == 1 && (shadow->m_style == ssRaised || shadow->m_style == ssSunken))
                passOffset = CDPoint(-offset.x, -offset.y);
        }
        const bool steppedKind = pass < 2 && (shadow->m_style == ssCont ||
                                              shadow->m_style == ssRaised ||
                                              shadow->m_style == ssSunken);
        if (steppedKind && !lineIsPatterned(style)) {
            graphics->fillPolygon(Brush::solid(color), sweptPolygon(start, end, h, passOffset));
            continue;
        }
        std::vector<CDPoint> copies;
        if (steppedKind) {
            double m = 0;
            const int n = stepCount(*graphics, viewInfo, passOffset, m);
            for (int j = 1; j <= n; ++j)
                copies.emplace_back(passOffset.x * j / m, passOffset.y * j / m);
        } else {
            copies.push_back(passOffset);
        }
        for (const CDPoint &copy : copies) {
            PointF a{start.x + copy.x, start.y + copy.y}, b{end.x + copy.x, end.y + copy.y};
            double w = width;
            int state = 0;
            if (metafile && lineIsPatterned(style) && graphics->pageUnit() == PageUnit::Inch) {
                state = graphics->save();
                CChartUnits::InchToPixels(graphics, &a, &b, &w);
            }
            if (metafile && (style.m_pattern == lsDashed || style.m_pattern == lsDotted)) {
                CLineStyle passStyle(style);
                passStyle.m_color = std::uint32_t(color.red()) | std::uint32_t(color.green()) << 8 |
                                    std::uint32_t(color.blue()) << 16;
                CMetafileLines::DrawLineInMetafile(graphics, viewInfo, passStyle, w,
                                                   CDPoint(a.x, a.y), CDPoint(b.x, b.y), false, 0);
            } else {
                const double l = state ? manhattan(CDPoint(a.x, a.y), CDPoint(b.x, b.y)) : length;
                graphics->drawLine(linePenFor(style, color, w, l, l), a, b);
            }
            if (state)
                graphics->restore(state);
        }
    }
}

void CLineDrawing::DrawLines(Canvas *graphics, CViewInfo *viewInfo,
                             const std::vector<CDPoint> &points, const CLineStyle &style,
                             const CShadowStyle *shadow, ERender mode, std::uint8_t alpha)
{
    if (!graphics)
        return;
    for (const CDPoint &p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            graphics->note(QStringLiteral("lines dropped: not a finite coordinate"));
            return;
        }
    if (!std::isfinite(style.m_width))
        return;
    if (shadow && (shadow->m_style == ssNone || mode == erLineOnly))
        shadow = nullptr;
    const bool none = style.m_pattern == lineStyleNoLine;
    if ((none && !shadow) || (!shadow && mode == erShadowOnly))
        return;
    const double width = lineWidthFor(*graphics, style);
    CDPoint offset;
    if (shadow) {
        const CDSize o = CChartUnits::GetShadowOffset(*shadow);
        offset = CDPoint(o.cx, o.cy);
    }
    CSmoothingModeGuard smoothing(graphics, CChartSmoothing::m_highQualitySmoothingMode);
    const bool metafileRoad = viewInfo && viewInfo->IsDCMetafile() && lineIsPatterned(style) &&
                              graphics->pageUnit() == PageUnit::Inch;
    const double startLength = points.size() >= 2 ? manhattan(points[0], points[1]) : 0;
    const double endLength =
        points.size() >= 2 ? manhattan(points[points.size() - 2], points.back()) : 0;
    for (int pass = 0; pass < 3; ++pass) {
        if (pass == 0 && !shadow)
            continue;
        if (pass == 1 && (!shadow || shadow->m_style == ssDrop || shadow->m_style == ssCont))
            continue;
        if (pass == 2 && (none || mode == erShadowOnly))
            continue;
        Color color = lineColorOf(pass, style, shadow);
        if (alpha != 255)
            color = color.withAlpha(alpha);
        CDPoint passOffset;
        if (pass < 2) {
            passOffset = offset;
            if (pass == 1 && (shadow->m_style == ssRaised || shadow->m_style == ssSunken))
                passOffset = CDPoint(-offset.x, -offset.y);
        }
        std::vector<CDPoint> copies;
        if (pass < 2 && (shadow->m_style == ssCont || shadow->m_style == ssRaised ||
                         shadow->m_style == ssSunken)) {
            double m = 0;
            const int n = stepCount(*graphics, viewInfo, passOffset, m);
            for (int j = 1; j <= n; ++j)
                copies.emplace_back(passOffset.x * j / m, passOffset.y * j / m);
        } else {
            copies.push_back(passOffset);
        }
        for (const CDPoint &copy : copies) {
            std::vector<PointF> moved;
            for (const CDPoint &p : points)
                moved.push_back({p.x + copy.x, p.y + copy.y});
            if (metafileRoad) {
                if (moved.size() < 2)
                    continue;
                const int state = graphics->save();
                double w = width;
                CChartUnits::InchToPixels(graphics, moved.data(), int(moved.size()), &w);
                CLineStyle passStyle(style);
                passStyle.m_color = std::uint32_t(color.red()) | std::uint32_t(color.green()) << 8 |
                                    std::uint32_t(color.blue()) << 16;
                CMetafileLines::DrawLinesInMetafile(graphics, viewInfo, passStyle, w, moved.data(),
                                                    int(moved.size()), alpha == 0, 0xFFFFFFFFu);
                graphics->restore(state);
                continue;
            }
            Pen pen = linePenFor(style, color, width, startLength, endLength);
            if (alpha == 0) {
                pen.hasBrush = true;
                pen.brush = Brush::hatched(zt::gfx::HatchStyle::LargeCheckerBoard, color,
                                           Color::fromArgb(0, 255, 255, 255));
                pen.dash = DashStyle::DashDot;
            } else if (alpha != 255) {
                pen.dash = DashStyle::Custom;
                pen.pattern = {3, 1, 3, 1, 1, 1};
            }
            graphics->drawLines(pen, moved);
        }
    }
}

} // namespace kvx
