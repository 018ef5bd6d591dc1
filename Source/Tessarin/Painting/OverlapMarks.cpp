// The clip the chart's painting sets round its lines: line labels without a fill are cut out
// so that lines do not run through their text, and the places where an aux line overlaps a
// reporting line or an earlier aux line are cut out and painted as dashed two-colour marks.

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/CanvasPath.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Drawing/MetafileLines.h"
#include "Tessarin/Drawing/SmoothingModeGuard.h"
#include "Tessarin/Elements/ChartPaintHost.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/FreeObjects/ChartLineLabels.h"
#include "Tessarin/FreeObjects/FreeObjectHost.h"
#include "Tessarin/FreeObjects/ZTLineLabel.h"
#include "Tessarin/HitTest/ChartLineOverlaps.h"
#include "Tessarin/Painting/ChartPainting.h"
#include "Tessarin/Views/ViewInfo.h"

#include <cmath>

namespace kvx {

namespace {

using zt::gfx::Canvas;
using zt::gfx::CombineMode;
using zt::gfx::PointF;
using zt::gfx::RectF;

constexpr double overlapMarksEps = 0.000001;
/// How far an overlap's clip reaches beyond it: half a point on screens and printers, a
/// point in metafiles (whose lines snap to whole device units).
constexpr double overlapMarksGrow = 1.0 / 144.0;
constexpr double overlapMarksMetafileGrow = 1.0 / 72.0;

RectF overlapMarksRect(const CDRect &r)
{
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

bool overlapMarksMetafile(const CViewInfo *viewInfo)
{
    return viewInfo && viewInfo->IsDCMetafile();
}

/// Cuts one label out of the clip when it has no fill: along its outline for the shapes
/// whose outline is not their rectangle (4 and 8), else its rectangle.
void overlapMarksExcludeLabel(Canvas *graphics, CViewInfo *viewInfo, IElementHost *chart,
                              CZTLineLabel *label)
{
    if (!label || !label->GetXDrawing())
        return;
    const CZTBoxStyle style(label->GetXDrawing(), chart);
    if ((style.m_background.m_type & 0x3F) != bkTransparent)
        return;
    const CDRect rect = label->GetExtRect();
    if (style.m_shape == bsTriangle || style.m_shape == bsCircleInTriangle) {
        zt::gfx::CanvasPath path;
        CZTBoxStyle::GetShapePath(path, style.m_shape, overlapMarksRect(rect),
                                  zt::gfx::PageUnit::Inch);
        graphics->setClip(path, CombineMode::Exclude);
    } else {
        graphics->setClip(overlapMarksRect(rect), CombineMode::Exclude);
    }
    if (overlapMarksMetafile(viewInfo))
        viewInfo->GetExcludedRects().push_back(rect);
}

bool overlapMarksHorizontal(const CDRect &r)
{
    return r.Height() < r.Width();
}

bool overlapMarksSame(double a, double b)
{
    return std::fabs(a - b) <= overlapMarksEps;
}

/// Whether two rectangles have one corner in common (the same corner of each).
bool overlapMarksShareCorner(const CDRect &a, const CDRect &b)
{
    const bool left = overlapMarksSame(a.left, b.left);
    const bool right = overlapMarksSame(a.right, b.right);
    const bool top = overlapMarksSame(a.top, b.top);
    const bool bottom = overlapMarksSame(a.bottom, b.bottom);
    return (top && (left || right)) || (bottom && (left || right));
}

void overlapMarksExclude(Canvas *graphics, CDRect rect, double grow)
{
    rect.InflateRect(grow, grow);
    graphics->setClip(overlapMarksRect(rect), CombineMode::Exclude);
}

} // namespace

void CChartPainting::ExcludeTransparentLabels(Canvas *graphics, CViewInfo *viewInfo)
{
    IElementHost &self = chart();
    if (!graphics || (viewInfo && viewInfo->IsMasterPageOnly()))
        return;
    if (self.LineLabels().HasConnectorLabels()) {
        for (CZTLineLabel *label : self.LineLabels().GetLineLabelList())
            if (label && !label->IsHiddenLabel())
                overlapMarksExcludeLabel(graphics, viewInfo, &self, label);
    }
    if (self.LineLabels().HasAuxLineLabels()) {
        for (CZTAuxLine *line : self.Items().GetAuxLineList())
            if (line && line->GetLineLabel())
                overlapMarksExcludeLabel(graphics, viewInfo, &self, line->GetLineLabel());
    }
}

void CChartPainting::ExcludeOverlappedRects(Canvas *graphics, CViewInfo *viewInfo)
{
    if (!graphics)
        return;
    const bool metafile = overlapMarksMetafile(viewInfo);
    const double d = metafile ? overlapMarksMetafileGrow : overlapMarksGrow;
    for (const COverlappedRect &overlap : painted().LineOverlaps().GetOverlappedRectList()) {
        CDRect grown = overlap.rect;
        if (metafile)
            grown.InflateRect(d, d);
        else if (overlapMarksHorizontal(overlap.rect))
            grown.InflateRect(0.0, d);
        else
            grown.InflateRect(d, 0.0);
        graphics->setClip(overlapMarksRect(grown), CombineMode::Exclude);
        if (metafile)
            viewInfo->GetExcludedRects().push_back(overlap.rect);
    }
}

void CChartPainting::DrawOverlappedRects(Canvas *graphics, CViewInfo *viewInfo)
{
    if (!graphics)
        return;
    const bool metafile = overlapMarksMetafile(viewInfo);
    const int state = graphics->save();
    if (metafile)
        viewInfo->GetExcludedRects().clear();
    const COverlappedRect *prev = nullptr;
    for (const COverlappedRect &overlap : painted().LineOverlaps().GetOverlappedRectList()) {
        const CDRect &r = overlap.rect;
        const bool horizontal = overlapMarksHorizontal(r);
        PointF from, to;
        double thickness = 0.0;
        if (horizontal) {
            const double y = (r.top + r.bottom) / 2;
            from = {r.left, y};
            to = {r.right, y};
            thickness = r.Height();
        } else {
            const double x = (r.left + r.right) / 2;
            from = {x, r.top};
            to = {x, r.bottom};
            thickness = r.Width();
        }
        // The first colour is the other line's, the second the aux line's.
        const zt::gfx::Color first = zt::gfx::Color::fromColorRef(overlap.otherColor & 0xFFFFFFu);
        const zt::gfx::Color second =
            zt::gfx::Color::fromColorRef(overlap.lineColor & 0xFFFFFFu).withAlpha(128);

        if (metafile) {
            CLineStyle style(CLineStyle::mPattern | CLineStyle::mColor | CLineStyle::mWidth);
            style.m_width = thickness;
            style.m_color = overlap.otherColor;
            style.m_pattern = lsDashed;
            const bool inches = graphics->pageUnit() == zt::gfx::PageUnit::Inch;
            const int converted = inches ? graphics->save() : 0;
            if (inches)
                CChartUnits::InchToPixels(graphics, &from, &to, &thickness);
            CMetafileLines::DrawLineInMetafile(graphics, viewInfo, style, thickness,
                                               CDPoint(from.x, from.y), CDPoint(to.x, to.y), true,
                                               overlap.lineColor);
            if (converted)
                graphics->restore(converted);
            prev = &overlap;
            continue;
        }

        zt::gfx::Pen pen;
        pen.color = first;
        pen.width = thickness;
        pen.dash = zt::gfx::DashStyle::Custom;
        pen.pattern = {3, 1, 3, 1, 1, 1};
        pen.startCap = zt::gfx::LineCap::Flat;
        pen.endCap = zt::gfx::LineCap::Flat;
        pen.join = zt::gfx::LineJoin::Miter;
        CSmoothingModeGuard smoothing(graphics, m_highQualitySmoothingMode);
        // A mark meeting the one before it at a right angle in a shared corner paints that
        // corner too; every other mark keeps off the one before.
        bool excludeAfter = false;
        if (prev) {
            const bool sameOrientation = overlapMarksHorizontal(prev->rect) == horizontal;
            if (!sameOrientation && overlapMarksShareCorner(prev->rect, r))
                excludeAfter = true;
            else
                overlapMarksExclude(graphics, prev->rect, overlapMarksGrow);
        }
        graphics->drawLine(pen, from, to);
        pen.color = second;
        graphics->drawLine(pen, from, to);
        if (excludeAfter)
            overlapMarksExclude(graphics, prev->rect, 0.0);
        prev = &overlap;
    }
    if (metafile)
        viewInfo->GetExcludedRects().clear();
    graphics->restore(state);
}

} // namespace kvx
