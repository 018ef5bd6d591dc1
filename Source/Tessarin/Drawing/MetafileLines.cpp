#include "Tessarin/Drawing/MetafileLines.h"

#include "Corvalin/Styles/LineStyle.h"
#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/GdiDc.h"
#include "Tessarin/Drawing/ArrowHeads.h"
#include "Tessarin/Views/ViewInfo.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvx {

using zt::gfx::GdiDc;
using zt::platform::Point;
using zt::platform::Rect;

namespace {

int metafileWhole(double v)
{
    return int(std::trunc(v));
}

bool metafileInside(const Rect &r, Point p)
{
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

} // namespace

void CMetafileLines::DrawLinesInMetafile(zt::gfx::Canvas *graphics, CViewInfo *viewInfo,
                                         const CLineStyle &style, double width,
                                         const zt::gfx::PointF *points, int count, bool blend,
                                         std::uint32_t blendColor)
{
    if (!graphics || !points || count < 2 || !std::isfinite(width))
        return;
    for (int i = 0; i < count; ++i)
        if (!zt::gfx::isFinite(points[i]))
            return;
    const bool clipped = viewInfo && viewInfo->IsClipped();
    const zt::gfx::RectF clipBounds = clipped ? graphics->clipBounds() : zt::gfx::RectF{};
    const int state = graphics->save();
    const auto &e = graphics->worldTransform().elements();
    const double tx = e[4], ty = e[5], s = graphics->pageScale();

    std::vector<Point> device;
    for (int i = 0; i < count; ++i)
        device.push_back({int(std::lround((points[i].x + tx) * s)),
                          int(std::lround((points[i].y + ty) * s))});
    std::vector<Rect> excluded;
    if (viewInfo) {
        for (const CDRect &r : viewInfo->GetExcludedRects()) {
            const int left = metafileWhole((graphics->dpiX() * r.left + tx) * s);
            const int top = metafileWhole((graphics->dpiY() * r.top + ty) * s);
            excluded.push_back({left, top, left + metafileWhole(r.Width() * graphics->dpiX() * s),
                                top + metafileWhole(r.Height() * graphics->dpiY() * s)});
        }
    }

    GdiDc dc(*graphics);
    dc.saveDc();
    if (clipped)
        dc.intersectClipRect({metafileWhole((clipBounds.x + tx) * s), metafileWhole((clipBounds.y + ty) * s),
                              metafileWhole((clipBounds.right() + tx) * s) + 1,
                              metafileWhole((clipBounds.bottom() + ty) * s) + 1});
    for (const Rect &r : excluded)
        dc.excludeClipRect({r.left - 2, r.top - 2, r.right + 1 + 2, r.bottom + 1 + 2});

    // A line whose every segment lies inside one excluded rectangle is not drawn.
    bool hidden = !excluded.empty();
    for (size_t i = 1; hidden && i < device.size(); ++i) {
        hidden = std::any_of(excluded.begin(), excluded.end(), [&](const Rect &r) {
            const Rect grown{r.left, r.top, r.right + 1, r.bottom + 1};
            return metafileInside(grown, device[i - 1]) && metafileInside(grown, device[i]);
        });
    }

    const bool fixed = viewInfo && viewInfo->IsFixedLineWidths();
    if (fixed)
        blend = false;
    std::uint32_t color = style.m_color;
    if (blend) {
        auto half = [](std::uint32_t a, std::uint32_t b, int shift) {
            return ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) / 2) << shift;
        };
        color = half(style.m_color, blendColor, 0) | half(style.m_color, blendColor, 8) |
                half(style.m_color, blendColor, 16);
    }
    GdiDc::GdiPen pen;
    pen.width = std::max(1, int(std::trunc(width + 0.5)));
    pen.style = std::uint32_t(style.m_pattern);
    pen.color = color;
    if (fixed) {
        pen.width = 1;
        pen.style &= ~std::uint32_t(GdiDc::PsGeometric);
    } else if (blend) {
        pen.style = 0x10207;
        const bool pdfPage = viewInfo && viewInfo->IsPdfPage();
        for (int unit : {3, 1, 3, 1, 1, 1})
            pen.userStyle.push_back(std::uint32_t(pdfPage ? unit : unit * pen.width));
    }
    dc.selectPen(pen);
    // Translucent lines: one that lies in a rectangle an earlier line covered is not drawn
    // again, and no line blends over what the others cover.
    const bool covering = blend && viewInfo;
    if (covering) {
        for (const Rect &r : viewInfo->GetCoveredRects()) {
            if (metafileInside(r, device[0]) && metafileInside(r, device[1]))
                hidden = true;
            else
                dc.excludeClipRect(r);
        }
    }
    if (!hidden) {
        dc.moveTo(device.front());
        for (size_t i = 1; i < device.size(); ++i)
            dc.lineTo(device[i]);
    }
    if (covering && !hidden) {
        const int half = pen.width / 2;
        viewInfo->GetCoveredRects().push_back(
            {std::min(device[0].x, device[1].x) - half, std::min(device[0].y, device[1].y) - half,
             std::max(device[0].x, device[1].x) + half, std::max(device[0].y, device[1].y) + half});
    }
    const std::int32_t start = style.m_startArrow.m_kind, end = style.m_endArrow.m_kind;
    if (start != CArrowSpec::akNone)
        CArrowHeads::DrawArrows(&dc, device[0], device[1], pen.width, style.m_color,
                                start == CArrowSpec::akSquare ? CArrowHeads::ahSquareAtFirst
                                                              : CArrowHeads::ahArrowAtFirst,
                                false);
    if (end != CArrowSpec::akNone)
        CArrowHeads::DrawArrows(&dc, device[device.size() - 2], device.back(), pen.width,
                                style.m_color,
                                end == CArrowSpec::akSquare ? CArrowHeads::ahSquareAtSecond
                                                            : CArrowHeads::ahArrowAtSecond,
                                false);
    dc.restoreDc(1);
    graphics->restore(state);
}

void CMetafileLines::DrawLineInMetafile(zt::gfx::Canvas *graphics, CViewInfo *viewInfo,
                                        const CLineStyle &style, double width, CDPoint start,
                                        CDPoint end, bool blend, std::uint32_t blendColor)
{
    const zt::gfx::PointF points[2] = {{start.x, start.y}, {end.x, end.y}};
    DrawLinesInMetafile(graphics, viewInfo, style, width, points, 2, blend, blendColor);
}

} // namespace kvx
