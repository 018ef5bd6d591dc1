// CZTBoxShadow's preparation and its ten painters. Every painter that cuts the box out of
// the shadow does so under a saved state, so the canvas is as it was when Draw returns.

#include "Tessarin/BoxStyles/ZTBoxShadow.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/GdiDc.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Shapes/ZTShape.h"
#include "Tessarin/Views/ChartUnits.h"
#include "Tessarin/Views/ViewInfo.h"

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {

using zt::gfx::Brush;
using zt::gfx::Canvas;
using zt::gfx::CanvasPath;
using zt::gfx::Color;
using zt::gfx::CombineMode;
using zt::gfx::PageUnit;
using zt::gfx::PointF;

bool shadowPixelUnit(const Canvas &canvas)
{
    return canvas.pageUnit() == PageUnit::Pixel || canvas.pageUnit() == PageUnit::Display;
}

/// A rectangle with a finite, positive area: anything else has no shadow.
bool shadowHasArea(const CDRect &r)
{
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) &&
           std::isfinite(r.bottom) && r.right > r.left && r.bottom > r.top;
}

/// The two corners and the diagonal's ends of a triangle.
std::vector<PointF> shadowTriangle(PointF a, PointF b, PointF c)
{
    return {a, b, c};
}

} // namespace

CZTBoxShadow::CZTBoxShadow() = default;

CZTBoxShadow::~CZTBoxShadow() = default;

CZTBoxShadow::CZTBoxShadow(const Canvas &canvas, const CViewInfo *view, const CBoxStyle &box,
                           const CShadowStyle &shadow, const CDRect &rect, bool excludeBox,
                           bool exclude)
    : m_excludeBox(excludeBox)
    , m_exclude(exclude)
    , m_shape(box.m_shape)
    , m_kind(shadow.m_style)
{
    if (m_kind == ssNone)
        return;
    if (!shadowHasArea(rect)) {
        // Nothing to shade: a box without area draws no shadow, and no path is made of it.
        m_kind = ssNone;
        return;
    }
    m_boxRect = rect;
    const bool swapped = m_kind == ssSLine || m_kind == ssSunken;
    const Color shadowColor = Color::fromColorRef(shadow.m_color & 0xFFFFFFu);
    const Color highlight = Color::fromColorRef(shadow.m_highlight & 0xFFFFFFu);
    m_firstColor = swapped ? highlight : shadowColor;
    m_secondColor = swapped ? shadowColor : highlight;
    if (view && view->IsIntermediate()) {
        // An intermediate box's shadow never shows the box through it.
        m_excludeBox = true;
        if (view->IsMetafileOrPrinting()) {
            m_firstColor = m_secondColor = Color::fromArgb(255, 160, 160, 160);
        } else {
            m_firstColor = m_firstColor.withAlpha(32);
            m_secondColor = m_secondColor.withAlpha(32);
        }
    }
    const CDSize stored = CChartUnits::GetShadowOffset(shadow);
    double factorX = 1.0, factorY = 1.0;
    if (shadowPixelUnit(canvas)) {
        factorX = canvas.dpiX();
        factorY = canvas.dpiY();
    }
    m_offset = CDSize(stored.cx * factorX, stored.cy * factorY);
    if (m_kind == ssRLine || m_kind == ssSLine) {
        // The frame is centred on the border line: half the border's width further out, and
        // the box drawn on the border's middle.
        const double h = CZTBoxStyle::GetBorderWidth(box.m_borderStyle) / 2 * factorX;
        m_offset.cx += m_offset.cx >= 0 ? h : -h;
        m_offset.cy += m_offset.cy >= 0 ? h : -h;
        m_boxRect.DeflateRect(h, h);
        if (!shadowHasArea(m_boxRect)) {
            m_kind = ssNone;
            return;
        }
    }
    m_shadowRect = m_boxRect;
    m_shadowRect.OffsetRect(m_offset.cx, m_offset.cy);
    m_boxPath = shapePath(canvas, m_boxRect);
}

CanvasPath CZTBoxShadow::shapePath(const Canvas &canvas, const CDRect &rect) const
{
    CanvasPath path;
    CZTShape::GetGraphicPath(m_shape, rect, path, canvas.pageUnit());
    return path;
}

int CZTBoxShadow::beginExcluded(Canvas &canvas, bool always) const
{
    const int token = canvas.save();
    if (always || m_excludeBox || m_exclude)
        canvas.setClip(m_boxPath, CombineMode::Exclude);
    return token;
}

void CZTBoxShadow::Draw(zt::gfx::GdiDc &dc, const CViewInfo *view)
{
    Draw(dc.canvas(), view);
}

void CZTBoxShadow::Draw(Canvas &canvas, const CViewInfo *view)
{
    switch (m_kind) {
    case ssDrop: Draw1(canvas); break;
    case ssCont: Draw2(canvas); break;
    case ssDiff: Draw3(canvas, view); break;
    case ssPoint: Draw4(canvas, view); break;
    case ssRLine:
    case ssSLine: Draw5(canvas); break;
    case ssRaised:
    case ssSunken: Draw7(canvas); break;
    case ssLine: Draw9(canvas); break;
    case lastKind: DrawOWMShadow(canvas); break;
    default: break;
    }
}

void CZTBoxShadow::Draw1(Canvas &canvas)
{
    const int token = beginExcluded(canvas);
    canvas.fillPath(Brush::solid(m_firstColor), shapePath(canvas, m_shadowRect));
    canvas.restore(token);
}

void CZTBoxShadow::Draw2(Canvas &canvas)
{
    CanvasPath swept;
    CZTShape::GetMovePath(m_shape, m_boxRect, m_shadowRect, swept, canvas.pageUnit());
    const int token = beginExcluded(canvas);
    const Brush brush = Brush::solid(m_firstColor);
    canvas.fillPath(brush, swept);
    canvas.fillPath(brush, shapePath(canvas, m_shadowRect));
    canvas.restore(token);
}

void CZTBoxShadow::Draw3(Canvas &canvas, const CViewInfo *)
{
    m_offset.cx = std::min(std::abs(m_offset.cx), m_boxRect.Width() / 2);
    // The box narrowed by the horizontal offset on both sides and moved by the vertical one.
    m_shadowRect = m_boxRect;
    m_shadowRect.DeflateRect(m_offset.cx, 0);
    m_shadowRect.OffsetRect(0, m_offset.cy);
    CanvasPath shrunk, band;
    CZTShape::GetShrinkedShapePath(m_shape, m_boxRect, m_shadowRect, shrunk, canvas.pageUnit());
    CZTShape::GetShrinkPath(m_shape, m_boxRect, m_shadowRect, band, canvas.pageUnit());
    const int token = beginExcluded(canvas);
    const Brush brush = Brush::solid(m_firstColor);
    canvas.fillPath(brush, shrunk);
    canvas.fillPath(brush, band);
    canvas.restore(token);
}

void CZTBoxShadow::Draw4(Canvas &canvas, const CViewInfo *)
{
    m_offset.cx = std::abs(m_offset.cx);
    m_shadowRect = m_boxRect;
    m_shadowRect.InflateRect(m_offset.cx, 0);
    m_shadowRect.OffsetRect(0, m_offset.cy);
    CanvasPath enlarged, band;
    CZTShape::GetEnlargedShapePath(m_shape, m_boxRect, m_shadowRect, enlarged, canvas.pageUnit());
    CZTShape::GetEnlargePath(m_shape, m_boxRect, m_shadowRect, band, canvas.pageUnit());
    // The union of the two, painted once: the enlarged outline, then the band outside it.
    const int token = beginExcluded(canvas);
    const Brush brush = Brush::solid(m_firstColor);
    canvas.fillPath(brush, enlarged);
    const int inner = canvas.save();
    canvas.setClip(enlarged, CombineMode::Exclude);
    canvas.fillPath(brush, band);
    canvas.restore(inner);
    canvas.restore(token);
}

void CZTBoxShadow::Draw5(Canvas &canvas)
{
    const CDSize o = m_offset;
    CDRect plusRect = m_boxRect, minusRect = m_boxRect;
    plusRect.OffsetRect(o.cx, o.cy);
    minusRect.OffsetRect(-o.cx, -o.cy);
    CanvasPath plusSwept, minusSwept;
    CZTShape::GetMovePath(m_shape, m_boxRect, plusRect, plusSwept, canvas.pageUnit());
    CZTShape::GetMovePath(m_shape, m_boxRect, minusRect, minusSwept, canvas.pageUnit());
    const CanvasPath plusShape = shapePath(canvas, plusRect);
    const CanvasPath minusShape = shapePath(canvas, minusRect);
    const Brush first = Brush::solid(m_firstColor);
    const Brush second = Brush::solid(m_secondColor);
    // The two bands outside the box: always with the box cut out, whatever the caller asked.
    int token = beginExcluded(canvas, true);
    canvas.fillPath(first, plusSwept);
    canvas.fillPath(first, plusShape);
    canvas.fillPath(second, minusSwept);
    canvas.fillPath(second, minusShape);
    canvas.restore(token);
    // The two bands inside: the box without the shape moved each way.
    token = canvas.save();
    canvas.setClip(plusShape, CombineMode::Exclude);
    canvas.fillPath(first, m_boxPath);
    canvas.restore(token);
    token = canvas.save();
    canvas.setClip(minusShape, CombineMode::Exclude);
    canvas.fillPath(second, m_boxPath);
    canvas.restore(token);
}

void CZTBoxShadow::Draw7(Canvas &canvas)
{
    const CDSize o = m_offset;
    m_shadowRect = m_boxRect;
    m_shadowRect.InflateRect(std::abs(o.cx), std::abs(o.cy));
    const CanvasPath grown = shapePath(canvas, m_shadowRect);
    const CDRect &g = m_shadowRect;
    const PointF topLeft{g.left, g.top}, topRight{g.right, g.top};
    const PointF bottomLeft{g.left, g.bottom}, bottomRight{g.right, g.bottom};
    const bool right = o.cx >= 0, down = o.cy >= 0;
    std::vector<PointF> offsetSide, otherSide;
    if (right == down) {
        // Split along the diagonal from the bottom-left to the top-right corner.
        const auto lower = shadowTriangle(bottomLeft, topRight, bottomRight);
        const auto upper = shadowTriangle(bottomLeft, topRight, topLeft);
        offsetSide = right ? lower : upper;
        otherSide = right ? upper : lower;
    } else {
        // Split along the diagonal from the top-left to the bottom-right corner.
        const auto upper = shadowTriangle(topLeft, bottomRight, topRight);
        const auto lower = shadowTriangle(topLeft, bottomRight, bottomLeft);
        offsetSide = right ? upper : lower;
        otherSide = right ? lower : upper;
    }
    const struct
    {
        const std::vector<PointF> &triangle;
        Color color;
    } halves[] = {{offsetSide, m_firstColor}, {otherSide, m_secondColor}};
    for (const auto &half : halves) {
        const int token = beginExcluded(canvas);
        canvas.setClip(grown, CombineMode::Intersect);
        canvas.fillPolygon(Brush::solid(half.color), half.triangle);
        canvas.restore(token);
    }
}

void CZTBoxShadow::Draw9(Canvas &canvas)
{
    zt::gfx::Pen pen;
    pen.color = m_firstColor;
    pen.width = 0;
    pen.join = CZTShape::GetLineJoin(m_shape);
    CZTShape::DrawShape(m_shape, canvas, m_shadowRect, pen, 0);
}

void CZTBoxShadow::DrawOWMShadow(Canvas &canvas)
{
    const CanvasPath path = shapePath(canvas, m_shadowRect);
    const PointF centre{m_offset.cx >= 0 ? m_boxRect.right - 0.1 : m_boxRect.left + 0.1,
                        m_offset.cy >= 0 ? m_boxRect.bottom - 0.1 : m_boxRect.top + 0.1};
    const int token = beginExcluded(canvas);
    canvas.fillPath(Brush::pathGradient(path.bounds(), centre, m_firstColor, m_secondColor),
                    path);
    canvas.restore(token);
}

} // namespace kvx
