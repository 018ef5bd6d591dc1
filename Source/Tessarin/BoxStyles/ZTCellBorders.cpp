// CZTBoxStyle's cell borders: the four sides of a grid cell, neighbouring sides of one style
// joined into one line (four equal sides into one rectangle), sides of mixed styles shown as
// a hatched line; and the cell borders that follow the box's outline.

#include "Tessarin/BoxStyles/ZTCellBorders.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/CanvasPath.h"
#include "Tessarin/BoxStyles/ZTBorderPen.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Drawing/SmoothingModeGuard.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "Tessarin/Shapes/ZTShape.h"
#include "Tessarin/Views/ChartUnits.h"
#include "Tessarin/Views/ViewInfo.h"

#include <cmath>

namespace kvx {

namespace {

using zt::gfx::Canvas;
using zt::gfx::CombineMode;
using zt::gfx::PageUnit;
using zt::gfx::PointF;
using zt::gfx::RectF;

/// Border style, colour and line style: what a side needs to be drawn with its own pen.
constexpr std::int32_t cellBorderItems =
    CBoxStyle::mBorderStyle | CBoxStyle::mBorderColor | CBoxStyle::mBorderPattern;

bool cellSideDrawn(const CBoxStyle *style)
{
    return style && style->m_borderStyle != brNone && style->m_borderColor != noColor;
}

bool cellSameStyle(const CBoxStyle *a, const CBoxStyle *b)
{
    if (!a || !b)
        return false;
    return a == b || (a->m_members == b->m_members && a->EqualMembers(*b));
}

bool cellFinite(const RectF &r)
{
    return zt::gfx::isFinite(r) && r.width > 0 && r.height > 0;
}

} // namespace

void CZTBoxStyle::GetEdgePoints(int side, const RectF &rect, PointF &from, PointF &to)
{
    const double l = rect.x, t = rect.y, r = rect.x + rect.width, b = rect.y + rect.height;
    switch (side) {
    case 0: from = {l, b}; to = {l, t}; break;
    case 1: from = {l, t}; to = {r, t}; break;
    case 2: from = {r, t}; to = {r, b}; break;
    case 3: from = {r, b}; to = {l, b}; break;
    default: break;
    }
}

void CZTBoxStyle::GetEdgePoints(int side, const zt::platform::Rect &rect,
                                zt::platform::Point &from, zt::platform::Point &to)
{
    const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    switch (side) {
    case 0: from = {l, b}; to = {l, t}; break;
    case 1: from = {l, t}; to = {r, t}; break;
    case 2: from = {r, t}; to = {r, b}; break;
    case 3: from = {r, b}; to = {l, b}; break;
    default: break;
    }
}

void CZTBoxStyle::GetEdgePoints(int side, const CDRect &rect, CDPoint &from, CDPoint &to)
{
    const double l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    switch (side) {
    case 0: from = {l, b}; to = {l, t}; break;
    case 1: from = {l, t}; to = {r, t}; break;
    case 2: from = {r, t}; to = {r, b}; break;
    case 3: from = {r, b}; to = {l, b}; break;
    default: break;
    }
}

void CZTBoxStyle::DrawCellBorder(Canvas &canvas, const CDRect &rect, const CBoxStyle *left,
                                 const CBoxStyle *top, const CBoxStyle *right,
                                 const CBoxStyle *bottom, const CViewInfo *view)
{
    const CBoxStyle *const styles[4] = {left, top, right, bottom};
    DrawCellBorder(canvas, rect, styles, view);
}

void CZTBoxStyle::DrawCellBorder(Canvas &canvas, const CDRect &rect,
                                 const CBoxStyle *const styles[4], const CViewInfo *view)
{
    RectF r{rect.left, rect.top, rect.Width(), rect.Height()};
    for (int side = 0; side < 4; ++side) {
        const CBoxStyle *style = styles[side];
        if (!style || !IsDoubleBorder(style->m_borderStyle))
            continue;
        // A two-line border lies inside the cell's edge.
        const double d = GetExtBorderWidthDelta(style->m_borderStyle) / 2;
        switch (side) {
        case 0: r.x += d; r.width -= d; break;
        case 1: r.y += d; r.height -= d; break;
        case 2: r.width -= d; break;
        default: r.height -= d; break;
        }
    }
    if (!cellFinite(r))
        return;
    const bool inches = canvas.pageUnit() == PageUnit::Inch;
    for (int i = 0; i < 4;) {
        const CBoxStyle *style = styles[i];
        if (!cellSideDrawn(style)) {
            ++i;
            continue;
        }
        int run = 1;
        while (i + run <= 4 && cellSameStyle(styles[(i + run) % 4], style))
            ++run;
        if ((style->m_members & cellBorderItems) != cellBorderItems) {
            // The sides of several cells disagree: a grey and black hatched line says so.
            zt::gfx::Pen pen;
            pen.width = inches ? 4 / 72.0 : 4.0;
            pen.hasBrush = true;
            pen.brush = zt::gfx::Brush::hatched(zt::gfx::HatchStyle::DiagonalCross,
                                                zt::gfx::Color::fromArgb(255, 0, 0, 0),
                                                zt::gfx::Color::fromArgb(255, 192, 192, 192));
            pen.color = pen.brush.color;
            PointF from, to;
            GetEdgePoints(i, r, from, to);
            canvas.drawLine(pen, from, to);
            ++i;
            continue;
        }
        CZTBorderPen::Widths widths = CZTBorderPen::PointWidths(style->m_borderStyle, inches);
        RectF drawn = r;
        int token = 0;
        if (view && view->IsDCMetafile()) {
            token = canvas.save();
            if (inches) {
                CChartUnits::InchToPoints(&canvas, &drawn);
                widths.whole *= 72;
                widths.outer *= 72;
                widths.inner *= 72;
            }
        }
        const zt::gfx::Pen pen =
            CZTBorderPen::Make(CZTBorderPen::BorderColor(style->m_borderColor, view), widths,
                               style->m_borderPattern, zt::gfx::LineJoin::Miter);
        {
            CSmoothingModeGuard smoothing(&canvas, CZTBorderPen::Smoothing(widths, pen, false));
            if (i != 0 || run < 4) {
                std::vector<PointF> points;
                PointF from, to;
                for (int k = 0; k < run; ++k) {
                    GetEdgePoints((i + k) % 4, drawn, from, to);
                    points.push_back(from);
                }
                points.push_back(to);
                canvas.drawLines(pen, points);
            } else {
                canvas.drawRectangle(pen, drawn);
            }
        }
        if (token)
            canvas.restore(token);
        i += run;
    }
}

void CZTBoxStyle::DrawExtCellBorder(Canvas &canvas, const CViewInfo *view, CZTContentBox *box,
                                    const CExtBorderList *list)
{
    if (!box || !list || list->IsEmpty())
        return;
    const CZTBoxStyle own(box, false);
    const double boxBorder = own.GetBorderWidth();
    const CDRect borderRect = box->GetBorderRect(false);
    const bool inches = canvas.pageUnit() == PageUnit::Inch;
    for (const CExtBorderList::Entry &entry : list->Entries()) {
        if (!cellSideDrawn(entry.style))
            continue;
        double w = GetBorderWidth(entry.style->m_borderStyle);
        CZTBorderPen::Widths widths = CZTBorderPen::PointWidths(entry.style->m_borderStyle, true);
        double bw = boxBorder;
        CDRect outline = borderRect;
        const int token = canvas.save();
        canvas.setClip(RectF{entry.clip.left, entry.clip.top, entry.clip.Width(),
                             entry.clip.Height()},
                       CombineMode::Intersect);
        if (view && view->IsDCMetafile() && inches) {
            RectF points{outline.left, outline.top, outline.Width(), outline.Height()};
            CChartUnits::InchToPoints(&canvas, &points);
            outline = CDRect(points.x, points.y, points.x + points.width,
                             points.y + points.height);
            w *= 72;
            bw *= 72;
            widths.whole *= 72;
            widths.outer *= 72;
            widths.inner *= 72;
        }
        const zt::gfx::Pen pen =
            CZTBorderPen::Make(CZTBorderPen::BorderColor(entry.style->m_borderColor, view),
                               widths, entry.style->m_borderPattern, zt::gfx::LineJoin::Miter);
        zt::gfx::CanvasPath path;
        CZTShape::GetInnerGraphicPath(own.m_shape, outline, path, bw, -w / 2);
        {
            CSmoothingModeGuard smoothing(&canvas, CZTBorderPen::Smoothing(widths, pen, false));
            canvas.drawPath(pen, path);
        }
        canvas.restore(token);
    }
}

} // namespace kvx
