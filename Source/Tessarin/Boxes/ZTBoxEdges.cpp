#include "Tessarin/Boxes/ZTBoxEdges.h"

#include "Platform/Canvas/Canvas.h"
#include "Tessarin/Boxes/ZTAuxEdge.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Drawing/ChartSmoothing.h"
#include "Tessarin/Views/ViewInfo.h"

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {
constexpr int auxEdgeSideMask = 0x0f;
constexpr int auxEdgeMiddle = 0x10;
constexpr int auxEdgeThreeQuarters = 0x20;
constexpr int auxEdgeOneQuarter = 0x40;

/// The place along the side: a quarter of its length towards the corner the side is
/// measured from (0x20 goes away from it, 0x40 towards it), 0 for the middle.
double auxEdgePlaceOffset(int edge, double length)
{
    const int side = edge & auxEdgeSideMask;
    const double sign = (side == 1 || side == 2) ? -1.0 : 1.0;
    if (edge & auxEdgeThreeQuarters)
        return length * sign * -0.25;
    if (edge & auxEdgeOneQuarter)
        return length * sign * 0.25;
    return 0.0;
}
} // namespace

void CZTBoxEdges::GetAuxLinePoint(char edge, CDPoint &point) const
{
    const CDRect r = m_box.GetRect(false);
    const double midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
    const int code = static_cast<unsigned char>(edge);
    switch (code & auxEdgeSideMask) {
    case 1: point = CDPoint(r.left, midY + auxEdgePlaceOffset(code, r.Height())); break;
    case 2: point = CDPoint(midX + auxEdgePlaceOffset(code, r.Width()), r.top); break;
    case 3: point = CDPoint(r.right, midY + auxEdgePlaceOffset(code, r.Height())); break;
    case 4: point = CDPoint(midX + auxEdgePlaceOffset(code, r.Width()), r.bottom); break;
    case 5: point = CDPoint(midX, midY); break;
    default: break; // no point of the box
    }
}

int CZTBoxEdges::GetAuxLinePoints(char edge, const CDPoint &target, CDPoint *points) const
{
    const CDRect r = m_box.GetRect(false);
    const double off = CZTAuxEdge::stubLength;
    int dx = 0, dy = 0;
    CZTAuxEdge::Direction(static_cast<unsigned char>(edge) & auxEdgeSideMask, dx, dy);
    // A code without a side has no direction: its four points start at the box's centre.
    CDPoint start((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    GetAuxLinePoint(edge, start);
    points[0] = start;
    points[1] = CDPoint(start.x + dx * off, start.y + dy * off);
    if (dy != 0) {
        if (r.left < target.x && target.x < r.right && (target.y - start.y) * dy < 0) {
            // The target lies behind the box: pass its nearer side.
            const double x = (r.left + r.right) / 2 < target.x ? r.right + off : r.left - off;
            points[2] = CDPoint(x, points[1].y);
            points[3] = CDPoint(points[2].x, target.y);
            points[4] = target;
            return 5;
        }
        points[2] = CDPoint(target.x, points[1].y);
    } else {
        if (dx != 0 && r.top < target.y && target.y < r.bottom && (target.x - start.x) * dx < 0) {
            const double y = (r.top + r.bottom) / 2 < target.y ? r.bottom + off : r.top - off;
            points[2] = CDPoint(points[1].x, y);
            points[3] = CDPoint(target.x, points[2].y);
            points[4] = target;
            return 5;
        }
        points[2] = CDPoint(points[1].x, target.y);
    }
    points[3] = target;
    return 4;
}

char CZTBoxEdges::GetEdge(const CDPoint &point) const
{
    const CDRect r = m_box.GetRect(false);
    const double width = r.Width(), height = r.Height();
    const double dTop = point.y - r.top, dBottom = r.bottom - point.y;
    const double dLeft = point.x - r.left, dRight = r.right - point.x;
    const bool topNearer = dBottom > dTop;
    const bool leftNearer = dRight > dLeft;
    const double centreX = r.left + width / 2, centreY = r.top + height / 2;
    const double c = std::max(std::fabs(point.x - centreX), std::fabs(point.y - centreY));
    if (c < std::min(dTop, dBottom) && c < std::min(dLeft, dRight))
        return 5;
    const double v = topNearer ? dTop : dBottom;
    const double h = leftNearer ? dLeft : dRight;
    int side = 0;
    double fraction = 0.0;
    if (v > h) {
        side = leftNearer ? 1 : 3;
        fraction = side == 1 ? dTop / height : dBottom / height;
    } else {
        side = topNearer ? 2 : 4;
        fraction = side == 2 ? dLeft / width : dRight / width;
    }
    // A side without length (a degenerate box) counts as its middle.
    if (!std::isfinite(fraction))
        fraction = 0.5;
    const double toMiddle = std::fabs(0.5 - fraction);
    const double toThree = std::fabs(0.75 - fraction);
    const double toOne = std::fabs(0.25 - fraction);
    int place = auxEdgeMiddle;
    if (toThree < toMiddle && toThree <= toOne)
        place = auxEdgeThreeQuarters;
    else if (toOne < toMiddle && toOne < toThree)
        place = auxEdgeOneQuarter;
    return static_cast<char>(side | place);
}

bool CZTBoxEdges::IsHighlighted() const
{
    return m_box.IsEdgeHighlight();
}

void CZTBoxEdges::SetHighlighted(CZTBox &box, bool on)
{
    box.HighLightEdge(on);
}

void CZTBoxEdges::DrawEdgeRect(zt::gfx::Canvas *graphics, CViewInfo *viewInfo) const
{
    if (!m_box.IsEdgeHighlight() || !graphics)
        return;
    double zoom = viewInfo ? viewInfo->GetViewZoom() : 1.0;
    if (!(zoom > 0))
        zoom = 1.0;
    const double hx = 1.7 / (graphics->dpiX() * zoom);
    const double hy = 1.7 / (graphics->dpiY() * zoom);
    zt::gfx::Pen pen;
    pen.color = zt::gfx::Color::fromArgb(255, 255, 0, 0);
    pen.width = hx;
    const zt::gfx::SmoothingMode smoothing = graphics->smoothing();
    graphics->setSmoothing(CChartSmoothing::m_highQualitySmoothingMode);
    for (int side = 1; side <= 5; ++side) {
        for (int place : {auxEdgeMiddle, auxEdgeThreeQuarters, auxEdgeOneQuarter}) {
            CDPoint p;
            GetAuxLinePoint(static_cast<char>(side | place), p);
            graphics->drawRectangle(pen, zt::gfx::RectF{p.x - hx, p.y - hy, 2 * hx, 2 * hy});
        }
    }
    graphics->setSmoothing(smoothing);
}

} // namespace kvx
