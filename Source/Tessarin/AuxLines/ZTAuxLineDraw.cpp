// The aux line drawn: the label alone in the label pass, the shadow alone in the shadow
// pass, otherwise the line, half transparent inside the rectangles where it crosses other
// lines and opaque everywhere else.

#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/CanvasPath.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Drawing/LineDrawing.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/Views/ViewInfo.h"

namespace kvx {

namespace {
zt::gfx::RectF auxLineRectF(const CDRect &rect)
{
    return {rect.left, rect.top, rect.Width(), rect.Height()};
}
} // namespace

void CZTAuxLine::drawPoints(zt::gfx::Canvas *graphics, CViewInfo *viewInfo,
                            const std::vector<CDPoint> &points, int mode, int alpha) const
{
    CLineStyle style(0);
    GetLineStyle(style);
    CShadowStyle shadow(CShadowStyle::AllMembers);
    GetLineShadow(shadow);
    CLineDrawing::DrawLines(graphics, viewInfo, points, style, &shadow, ERender(mode),
                            static_cast<std::uint8_t>(alpha));
}

void CZTAuxLine::Render(zt::gfx::Canvas *graphics, CViewInfo *viewInfo)
{
    if (!graphics || !IsVisible())
        return;
    CDRect bound = GetDrawRect();
    // A straight line has no area: widen it by the line so that the visibility test sees it.
    const double width = GetLineWidth();
    bound.InflateRect(width, width);
    if (!graphics->isVisible(auxLineRectF(bound)))
        return;
    if (viewInfo && viewInfo->GetRenderLayer() == zrlLabels) {
        // A line that routed nowhere draws nothing, its label neither.
        if (m_label && !m_points.empty())
            m_label->Render(graphics, viewInfo);
        return;
    }
    std::vector<CDPoint> points;
    GetPointsForDrawing(points);
    if (points.empty())
        return;
    if (viewInfo && viewInfo->GetRenderLayer() == zrlShadows) {
        drawPoints(graphics, viewInfo, points, erShadowOnly, 255);
        return;
    }
    if (m_transparentRects.empty()) {
        drawPoints(graphics, viewInfo, points, erLineOnly, 255);
        return;
    }
    const int outer = graphics->save();
    // Inside the rectangles where other lines cross: half transparent.
    zt::gfx::CanvasPath crossings;
    for (const CDRect &rect : m_transparentRects)
        crossings.addRectangle(auxLineRectF(rect));
    const int inner = graphics->save();
    graphics->setClip(crossings, zt::gfx::CombineMode::Intersect);
    drawPoints(graphics, viewInfo, points, erLineOnly, 128);
    // Back to the clip as it was, less those rectangles: opaque.
    graphics->restore(inner);
    for (const CDRect &rect : m_transparentRects)
        graphics->setClip(auxLineRectF(rect), zt::gfx::CombineMode::Exclude);
    drawPoints(graphics, viewInfo, points, erLineOnly, 255);
    graphics->restore(outer);
}

} // namespace kvx
