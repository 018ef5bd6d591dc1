// A chart's selection marks: what the view's selection draws over each selected element.
// Rectangles get a translucent fill (green for the active element, blue for the others) when
// they get no handles; lines a hatched copy of themselves; and, where the host and the
// selection allow it, the square handles at the corners and middles (the ends for lines).
// Handles keep their size in pixels at every zoom. The selection draws the marks of its
// elements through the chart at the end of the chart's painting.

#include "Corvalin/Styles/BoxStyle.h"
#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/CanvasPath.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Drawing/SmoothingModeGuard.h"
#include "Tessarin/Elements/ChartPaintHost.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/SelectionInfo.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/FreeObjectHost.h"
#include "Tessarin/Painting/ChartPainting.h"
#include "Tessarin/Shapes/ZTShape.h"
#include "Tessarin/Views/ViewInfo.h"

#include <cmath>
#include <vector>

namespace kvx {

using zt::gfx::Brush;
using zt::gfx::Canvas;
using zt::gfx::Color;
using zt::gfx::CombineMode;
using zt::gfx::Pen;
using zt::gfx::PointF;
using zt::gfx::RectF;

namespace {

constexpr Color kActiveMarkFill = Color::fromArgb(80, 0, 255, 0);
constexpr Color kOtherMarkFill = Color::fromArgb(80, 0, 0, 255);

RectF selMarkRect(const CDRect &r)
{
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

/// Hosts without the full application (the viewer plug-in, the library's default host) show
/// selections without handles.
bool selMarkHostHidesHandles(XProject *project)
{
    XIFHolder *holder = project ? project->GetHolder() : nullptr;
    XBacking *backing = holder ? holder->getBacking() : nullptr;
    const int kind = backing ? backing->GetHostKind() : 0;
    return kind == 2 || kind == 3;
}

bool selMarkIsLine(std::int32_t kind)
{
    return kind == CSelectionInfo::skLine || kind == CSelectionInfo::skAuxLine;
}

/// Whether the marks of `element` may put down a pixel of the device: a tile or a view of a
/// large selection leaves out the marks that lie wholly beyond it. The reach holds the marked
/// rectangle (an aux line's drawing too), the handles centred on the rectangle's edges with
/// their one-pixel outlines, and a hatched line's width with its joins.
bool selMarkMayShow(const Canvas &graphics, const CViewInfo *viewInfo, const CSelectionInfo &info,
                    CZTElement &element)
{
    const double zoom = viewInfo ? viewInfo->GetViewZoom() : 1.0;
    const double pixelsX = graphics.dpiX() * zoom, pixelsY = graphics.dpiY() * zoom;
    if (!(pixelsX > 0) || !(pixelsY > 0) || !std::isfinite(pixelsX) || !std::isfinite(pixelsY))
        return true;
    auto finite = [](const CDRect &r) {
        return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) &&
               std::isfinite(r.bottom);
    };
    CDRect reach = info.m_rect;
    if (!finite(reach))
        return true; // drawn as before: the canvas drops it and counts it
    reach.NormalizeRect();
    // Only an aux line's marks follow its own points (within its drawing); every other mark
    // lies on the marked rectangle.
    if (info.m_kind == CSelectionInfo::skAuxLine) {
        CDRect draw = element.GetDrawRect();
        draw.NormalizeRect();
        if (finite(draw) && !draw.IsNull())
            reach.UnionRect(draw);
    }
    const double square = 2.0 * CChartUnits::GetSelSquareSize() + 4.0; // pixels
    const double line = std::isfinite(info.m_lineWidth) ? 6.0 * std::fabs(info.m_lineWidth) : 0;
    reach.InflateRect(square / pixelsX + line, square / pixelsY + line);
    return graphics.isVisible(selMarkRect(reach));
}

} // namespace

bool CChartPainting::IsBrightColor(std::uint32_t color)
{
    const unsigned red = color & 0xFFu, green = (color >> 8) & 0xFFu, blue = (color >> 16) & 0xFFu;
    return red + green + blue > 600;
}

void CChartPainting::DrawSelRect(Canvas *graphics, CViewInfo *viewInfo, const CSelectionInfo &info,
                                 CZTElement *element)
{
    if (!graphics)
        return;
    // A box shown through its first sub-box carries the whole-box mark, in the kind or in
    // the sub-box member; it is marked as a rectangle without handles or outline clip.
    const bool wholeBox = info.m_wholeBox == CSelectionInfo::wholeBoxMark ||
                          info.m_kind == CSelectionInfo::wholeBoxMark;
    const std::int32_t kind = info.m_kind == CSelectionInfo::wholeBoxMark
                                  ? std::int32_t(CSelectionInfo::skRectangle)
                                  : info.m_kind;
    bool handles = true;
    if (info.m_selection) {
        const int type = info.m_selection->GetSelectionType();
        if (type != 0 && type != 3)
            handles = false;
    }
    if (wholeBox || selMarkHostHidesHandles(painted().GetXProject()))
        handles = false;

    const Color handleFill =
        info.m_active ? Color::fromArgb(255, 255, 255, 255) : Color::fromArgb(255, 230, 230, 230);
    const double zoom = viewInfo ? viewInfo->GetViewZoom() : 1.0;
    CSmoothingModeGuard smoothing(graphics, m_highQualitySmoothingMode);
    const Color markFill = info.m_active ? kActiveMarkFill : kOtherMarkFill;

    switch (kind) {
    case CSelectionInfo::skRectangle:
        if (!handles) {
            const int state = graphics->save();
            auto *box = dynamic_cast<CZTBox *>(element);
            if (box && !wholeBox) {
                CBoxStyle style(CBoxStyle::AllMembers);
                box->GetBoxStyle(style);
                zt::gfx::CanvasPath outline;
                CZTShape::GetGraphicPath(style.m_shape, info.m_rect, outline,
                                         zt::gfx::PageUnit::Inch);
                graphics->setClip(outline, CombineMode::Intersect);
            }
            graphics->fillRectangle(Brush::solid(markFill), selMarkRect(info.m_rect));
            graphics->restore(state);
        }
        break;
    case CSelectionInfo::skLine:
    case CSelectionInfo::skAuxLine: {
        Pen pen;
        pen.width = info.m_lineWidth;
        pen.hasBrush = true;
        const Color fore = IsBrightColor(info.m_lineColor) ? Color::fromArgb(255, 0, 0, 0)
                                                           : Color::fromArgb(255, 255, 255, 255);
        pen.brush = Brush::hatched(zt::gfx::HatchStyle::DiagonalCross, fore,
                                   Color::fromColorRef(info.m_lineColor));
        pen.color = fore;
        if (auto *aux = dynamic_cast<CZTAuxLine *>(element)) {
            std::vector<CDPoint> points;
            aux->GetPointsForDrawing(points);
            std::vector<PointF> line;
            line.reserve(points.size());
            for (const CDPoint &p : points)
                line.push_back({p.x, p.y});
            if (line.size() >= 2)
                graphics->drawLines(pen, line);
        } else {
            graphics->drawLine(pen, {info.m_rect.left, info.m_rect.top},
                               {info.m_rect.right, info.m_rect.bottom});
        }
        break;
    }
    case CSelectionInfo::skField:
        graphics->fillRectangle(Brush::solid(markFill), selMarkRect(info.m_rect));
        break;
    case CSelectionInfo::skPictureField:
        graphics->fillRectangle(Brush::solid(kActiveMarkFill), selMarkRect(info.m_rect));
        break;
    default:
        break;
    }

    if (!handles)
        return;
    const double pixelsX = graphics->dpiX() * zoom, pixelsY = graphics->dpiY() * zoom;
    if (!(pixelsX > 0) || !(pixelsY > 0) || !std::isfinite(pixelsX) || !std::isfinite(pixelsY))
        return; // no zoom to size the handles by
    const int square = CChartUnits::GetSelSquareSize();
    const CDSize half(square / pixelsX, square / pixelsY);
    const bool line = selMarkIsLine(kind);
    if (element) {
        const CDRect draw = element->GetDrawRect();
        const double w = std::fabs(pixelsX * draw.Width());
        const double h = std::fabs(pixelsY * draw.Height());
        if (line ? (w < 2 * square && h < 2 * square) : (w < 4 * square || h < 4 * square))
            return;
    }
    Pen outline;
    outline.width = 0; // one device pixel
    outline.color = kind == CSelectionInfo::skAuxLine ? Color::fromArgb(255, 255, 0, 0)
                                                      : Color::fromArgb(255, 0, 0, 0);
    for (int position = 1; position <= 8; ++position) {
        if (line && position != 1 && position != 5)
            continue;
        const CDRect mark =
            CSelectionInfo::GetSelTrackRect(info.m_rect, half, EHitTestType(position));
        graphics->fillRectangle(Brush::solid(handleFill), selMarkRect(mark));
        graphics->drawRectangle(outline, selMarkRect(mark));
    }
}

void CZTSelection::Render(Canvas *graphics, CViewInfo *viewInfo, CChartPainting *chart)
{
    if (!graphics || !chart || !IsShowSelection())
        return;
    if (viewInfo && (viewInfo->IsPanMode() || viewInfo->IsDCMetafile() || viewInfo->IsPrinting()))
        return;
    // The head of the list first: it is the active one.
    bool first = true;
    for (CZTElement *element : GetSelectionList()) {
        if (!element || element->GetType() == zteComment)
            continue;
        CSelectionInfo info(this);
        info.m_active = first;
        first = false;
        if (element->GetSelInfo(info) && selMarkMayShow(*graphics, viewInfo, info, *element))
            chart->DrawSelRect(graphics, viewInfo, info, element);
    }
}

} // namespace kvx
