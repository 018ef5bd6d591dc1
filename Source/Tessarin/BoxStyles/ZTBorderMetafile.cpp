// CZTBoxStyle's border for metafiles: device-context pens, whose dash patterns a metafile
// keeps exactly, on whole device pixels; two lines are two pens, the inner one moved inward.

#include "Tessarin/BoxStyles/ZTBoxStyle.h"

#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/GdiDc.h"
#include "Tessarin/Shapes/ZTShape.h"
#include "Tessarin/Views/ChartUnits.h"
#include "Tessarin/Views/ViewInfo.h"

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {

using zt::gfx::GdiDc;
using zt::gfx::PageUnit;
using zt::gfx::RectF;
using zt::platform::Point;
using zt::platform::Rect;

constexpr double metafileTolerance = 1e-6;

/// A device coordinate as a whole pixel; anything not finite or beyond the pixel range is
/// refused, so no garbage coordinate reaches the context.
bool metafilePixel(double value, std::int32_t &out)
{
    if (!std::isfinite(value) || std::abs(value) > 1e9)
        return false;
    out = std::int32_t(value);
    return true;
}

/// One side of `r`, or the outline of the shape on it.
void metafileStroke(GdiDc &dc, std::int32_t shape, const Rect &r, int side)
{
    if (side < 0) {
        CZTShape::DrawShape(shape, dc, CDRect(r.left, r.top, r.right, r.bottom));
        return;
    }
    Point from, to;
    CZTBoxStyle::GetEdgePoints(side, r, from, to);
    dc.moveTo(from);
    dc.lineTo(to);
}

} // namespace

void CZTBoxStyle::DrawBorderInMetafile(zt::gfx::Canvas &canvas, const CViewInfo *view,
                                       const CBoxStyle &style, const CDRect &rect, double width,
                                       double outer, double inner, bool onRect, int side)
{
    const bool clipped = view && view->IsClipped();
    RectF clip = clipped ? canvas.clipBounds() : RectF{};
    const int token = canvas.save();

    RectF r{rect.left, rect.top, rect.Width(), rect.Height()};
    if (!onRect) {
        r.x += outer / 2;
        r.y += outer / 2;
        r.width -= outer;
        r.height -= outer;
    }
    if (canvas.pageUnit() == PageUnit::Inch) {
        CChartUnits::InchToPixels(&canvas, &r);
        const double fx = canvas.dpiX(), fy = canvas.dpiY();
        width *= fx;
        outer *= fx;
        inner *= fx;
        clip = {clip.x * fx, clip.y * fy, clip.width * fx, clip.height * fy};
    }
    // Into device pixels: the world translation, then the page scale.
    const zt::gfx::Matrix &world = canvas.worldTransform();
    const double scale = canvas.pageScale();
    auto toDevice = [&](RectF &q) {
        q = {(q.x + world.dx()) * scale, (q.y + world.dy()) * scale, q.width * scale,
             q.height * scale};
    };
    toDevice(r);
    if (clipped)
        toDevice(clip);

    Rect R, C;
    if (!metafilePixel(r.x + 0.5, R.left) || !metafilePixel(r.y + 0.5, R.top) ||
        !metafilePixel(r.x + r.width + 0.5, R.right) ||
        !metafilePixel(r.y + r.height + 0.5, R.bottom) || !(r.width > 0) || !(r.height > 0)) {
        canvas.restore(token);
        return;
    }
    if (clipped && (!metafilePixel(clip.x, C.left) || !metafilePixel(clip.y, C.top) ||
                    !metafilePixel(clip.x + clip.width + 1, C.right) ||
                    !metafilePixel(clip.y + clip.height + 1, C.bottom)))
        C = Rect{};

    // The context draws in device pixels whatever the canvas's units.
    GdiDc dc(canvas);
    Point corners[2] = {{R.left, R.top}, {R.right, R.bottom}};
    dc.lpToDp(corners, 2);
    const int level = dc.saveDc();
    dc.setMapMode(GdiDc::MmText);
    dc.dpToLp(corners, 2);
    R = Rect{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    R.right += 1;
    R.bottom += 1;
    if (clipped)
        dc.intersectClipRect(C);

    const bool fixed = view && view->IsFixedLineWidths();
    auto makePen = [&](double lineWidth) {
        GdiDc::GdiPen pen;
        pen.style = std::uint32_t(style.m_borderPattern) | GdiDc::PsEndCapFlat;
        pen.width = std::max(1, int(lineWidth));
        if (fixed) {
            pen.width = 1;
            pen.style &= ~std::uint32_t(GdiDc::PsGeometric);
        }
        pen.color = style.m_borderColor & 0xFFFFFFu;
        return pen;
    };
    GdiDc::GdiBrush nullBrush;
    nullBrush.null = true;
    dc.selectBrush(nullBrush);
    dc.selectPen(makePen(outer));
    metafileStroke(dc, style.m_shape, R, side);

    if (inner > metafileTolerance) {
        dc.selectPen(makePen(inner));
        const int d = std::max(1, int(width - (outer + inner) / 2));
        Rect q = R;
        switch (side) {
        case 0: q.left += d; break;
        case 1: q.top += d; break;
        case 2: q.right -= d; break;
        case 3: q.bottom -= d; break;
        default:
            q.left += d;
            q.top += d;
            q.right -= d;
            q.bottom -= d;
            break;
        }
        if (side >= 0 || !q.isEmpty())
            metafileStroke(dc, style.m_shape, q, side);
    }
    dc.restoreDc(level);
    canvas.restore(token);
}

} // namespace kvx
