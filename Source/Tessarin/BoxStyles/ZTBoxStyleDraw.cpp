// CZTBoxStyle's box drawing: the shadow layer, the fill clipped to the outline, the inner
// shadow and the border, with the style and the canvas's state put back afterwards.

#include "Tessarin/BoxStyles/ZTBoxStyle.h"

#include "Corvalin/Styles/PUPicture.h"
#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/CanvasPath.h"
#include "Platform/Canvas/GdiDc.h"
#include "Tessarin/BoxStyles/ZTBorderPen.h"
#include "Tessarin/BoxStyles/ZTBoxShadow.h"
#include "Tessarin/Drawing/SmoothingModeGuard.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "Tessarin/Shapes/ZTShape.h"
#include "Tessarin/Views/ViewInfo.h"

#include <cmath>

namespace kvx {

namespace {

using zt::gfx::Canvas;
using zt::gfx::CanvasPath;
using zt::gfx::CombineMode;
using zt::gfx::PageUnit;
using zt::gfx::RectF;

/// The rounded outline whose picture fills ignore the outline's clip.
constexpr std::int32_t owmRoundRectShape = 102;

/// A rectangle with a finite, positive area; the drawing of anything else draws nothing.
bool boxDrawHasArea(const CDRect &r)
{
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) &&
           std::isfinite(r.bottom) && r.right > r.left && r.bottom > r.top;
}

std::int32_t boxFillType(const CBackground &background)
{
    return background.m_type & 0x3F;
}

/// No fill shows: a see-through background, or a picture without a picture to show.
bool boxUnfilled(const CBackground &background)
{
    const std::int32_t type = boxFillType(background);
    if (type == bkTransparent)
        return true;
    if (type == bkPicture)
        return !background.m_picture || !background.m_picture->GetImage();
    return false;
}

/// A plain fill's colour as the background painter draws it: opaque, or dimmed while an
/// intermediate box is drawn (light grey on metafiles and printers, alpha 32 elsewhere).
zt::gfx::Color boxFillColor(const CBackground &background, const CViewInfo *view)
{
    const zt::gfx::Color opaque = zt::gfx::Color::fromColorRef(background.m_color & 0xFFFFFFu);
    if (!view || !view->IsIntermediate())
        return opaque;
    if (view->IsMetafileOrPrinting())
        return zt::gfx::Color{0xFFD3D3D3u};
    return opaque.withAlpha(32);
}

CDRect boxDrawRect(const RectF &r)
{
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

} // namespace

void CZTBoxStyle::Draw(zt::gfx::GdiDc &dc, const CViewInfo *view, const CDRect &rect,
                       bool keepTransparent)
{
    Draw(dc.canvas(), view, rect, keepTransparent, false);
}

void CZTBoxStyle::Draw(Canvas &canvas, const CViewInfo *view, const CDRect &rect,
                       bool keepTransparent, bool exclude)
{
    if (!boxDrawHasArea(rect))
        return;
    const bool fillAllowed = m_fill && !m_outlineOnly && m_drawMode != zbdmBorderOnly;
    const bool borderAllowed = m_borderStyle != brNone && (m_shapeAndShadow || m_outlineOnly) &&
                               m_drawMode != zbdmBackgroundOnly;
    bool unfilled = boxUnfilled(m_background);
    const bool small = view && view->IsSmallBox(rect);
    const bool shadowLayer = view && view->IsShadowOnly();

    if (small && !view->IsMetafileOrPrinting()) {
        // Too small to show its outline: one solid rectangle, no shadow.
        if (shadowLayer)
            return;
        DrawSmallBox(canvas, rect, unfilled || boxFillType(m_background) != bkSimple);
        return;
    }
    // A solid shadow is drawn as if the box were filled; a see-through box is cut out of
    // its shadow.
    auto drawShadow = [&](bool needsFill) {
        const bool filled = !unfilled || m_solidShadow;
        if ((filled && (fillAllowed || !needsFill)) || m_borderStyle != brNone) {
            CZTBoxShadow shadow(canvas, view, *this, *this, rect, !filled, exclude);
            shadow.Draw(canvas, view);
        }
    };
    if (shadowLayer) {
        if (IsInnerShadow() || !m_shapeAndShadow)
            return;
        drawShadow(true);
        return;
    }

    const std::int32_t savedShape = m_shape;
    const std::uint32_t savedColor = m_background.m_color;
    const std::int32_t savedType = m_background.m_type;
    if (!m_shapeAndShadow)
        m_shape = bsRectangle;
    if (unfilled && !keepTransparent) {
        m_background.m_type = bkSimple;
        m_background.m_color = 0xFFFFFF;
        unfilled = false;
    }

    CDRect backgroundRect = rect;
    if (m_background.m_flags == refChartArea && m_chart) {
        // A drawing rendered into a frame of its own spans its own rectangle.
        if (!view || !view->m_embeddedDrawing)
            backgroundRect = m_chart->Geometry().GetBackgroundRect(false);
    } else if (m_background.m_flags == refOwnerBox && m_ownerBox)
        backgroundRect = m_ownerBox->GetRect(false);

    if (IsInnerShadow()) {
        DrawShape(canvas, *this, backgroundRect, rect, fillAllowed, false, view);
        if (m_shapeAndShadow && !m_outlineOnly)
            drawShadow(false);
        DrawShape(canvas, *this, backgroundRect, rect, false, borderAllowed, view);
    } else {
        DrawShape(canvas, *this, backgroundRect, rect, fillAllowed, borderAllowed, view);
    }

    m_shape = savedShape;
    m_background.m_color = savedColor;
    m_background.m_type = savedType;
}

void CZTBoxStyle::DrawShape(Canvas &canvas, CBoxStyle &style, const CDRect &backgroundRect,
                            const CDRect &rect, bool fill, bool border, const CViewInfo *view)
{
    if (!boxDrawHasArea(rect))
        return;
    border = border && style.m_borderStyle != brNone;
    CZTBorderPen::Widths widths = CZTBorderPen::SelectWidths(canvas, style);
    RectF r{rect.left, rect.top, rect.Width(), rect.Height()};

    if (fill && boxFillType(style.m_background) != bkTransparent) {
        CDRect fillRect = rect;
        if (border)
            fillRect.DeflateRect(widths.outer / 2, widths.outer / 2);
        if (boxDrawHasArea(fillRect) && boxFillType(style.m_background) == bkSimple) {
            // A plain colour clipped to the outline is the outline filled: no clip to build.
            CanvasPath outline;
            CZTShape::GetGraphicPath(style.m_shape, fillRect, outline, canvas.pageUnit());
            canvas.fillPath(zt::gfx::Brush::solid(boxFillColor(style.m_background, view)),
                            outline);
        } else if (boxDrawHasArea(fillRect)) {
            const int token = canvas.save();
            if (style.m_shape == owmRoundRectShape &&
                boxFillType(style.m_background) == bkPicture) {
                canvas.resetClip();
            } else {
                CanvasPath outline;
                CZTShape::GetGraphicPath(style.m_shape, fillRect, outline, canvas.pageUnit());
                canvas.setClip(outline, CombineMode::Intersect);
            }
            DrawBackground(canvas, style.m_background, backgroundRect, fillRect, view);
            canvas.restore(token);
        }
    }
    if (!border)
        return;

    int token = 0;
    if (view && view->IsDCMetafile()) {
        const bool patterned = style.m_borderPattern == lsDashed ||
                               style.m_borderPattern == lsDotted;
        if (patterned && CZTShape::IsEnableDCDrawShape(style.m_shape)) {
            DrawBorderInMetafile(canvas, view, style, rect, widths.whole, widths.outer,
                                 widths.inner, false, -1);
            return;
        }
        token = canvas.save();
        if (canvas.pageUnit() == PageUnit::Inch) {
            CChartUnits::InchToPoints(&canvas, &r);
            widths.whole *= 72;
            widths.outer *= 72;
            widths.inner *= 72;
        }
    }
    const zt::gfx::Pen pen =
        CZTBorderPen::Make(CZTBorderPen::BorderColor(style.m_borderColor, view), widths,
                           style.m_borderPattern, CZTShape::GetLineJoin(style.m_shape));
    if (view && view->IsDCMetafile() && style.m_shape == bsRectangle &&
        view->IsPageBackground())
        canvas.setClip(r, CombineMode::Intersect);
    {
        CSmoothingModeGuard smoothing(
            &canvas, CZTBorderPen::Smoothing(widths, pen, style.m_shape == bsRoundRect));
        CZTShape::DrawShape(style.m_shape, canvas, boxDrawRect(r), pen, widths.whole);
    }
    if (token)
        canvas.restore(token);
}

void CZTBoxStyle::DrawShapeBorder(Canvas &canvas, const CBoxStyle &style,
                                  const CanvasPath &path)
{
    if (style.m_borderStyle == brNone || !path.isFinite())
        return;
    const CZTBorderPen::Widths widths = CZTBorderPen::SelectWidths(canvas, style);
    const zt::gfx::Pen pen =
        CZTBorderPen::Make(CZTBorderPen::BorderColor(style.m_borderColor, nullptr), widths,
                           style.m_borderPattern, CZTShape::GetLineJoin(style.m_shape));
    CSmoothingModeGuard smoothing(
        &canvas, CZTBorderPen::Smoothing(widths, pen, style.m_shape == bsRoundRect));
    canvas.drawPath(pen, path);
}

void CZTBoxStyle::DrawSmallBox(Canvas &canvas, const CDRect &rect, bool useBorderColour) const
{
    if (!boxDrawHasArea(rect))
        return;
    const std::uint32_t color = useBorderColour ? m_borderColor : m_background.m_color;
    canvas.fillRectangle(zt::gfx::Brush::solid(zt::gfx::Color::fromColorRef(color & 0xFFFFFFu)),
                         {rect.left, rect.top, rect.Width(), rect.Height()});
}

void CZTBoxStyle::GetShapePath(CanvasPath &path, std::int32_t shape, const RectF &rect,
                               PageUnit unit)
{
    CZTShape::GetGraphicPath(shape, boxDrawRect(rect), path, unit);
}

void CZTBoxStyle::FillShape(Canvas &canvas, std::int32_t shape, const RectF &rect,
                            const zt::gfx::Brush &brush)
{
    CZTShape::FillShape(shape, canvas, boxDrawRect(rect), brush);
}

} // namespace kvx
