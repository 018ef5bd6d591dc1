// CZTBoxSymbolGeometry: where a box's symbols, drill arrows and drill labels lie.

#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Elements/ChartSettings.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Shapes/ZTShape.h"
#include "Tessarin/Views/ChartRecords.h"
#include "Tessarin/Views/ViewInfo.h"

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {

constexpr double symbolEpsilon = 1e-6;
/// Below this zoom a symbol shows only on a box at least this many pixels each way.
constexpr double symbolZoomThreshold = 0.5;
constexpr double symbolLeastBoxPixels = 20;

/// The orientation of the drill: the chart's, mirrored (0 and 3, 1 and 2) for the up drill.
int symbolOrientation(const IElementHost *chart, bool up)
{
    const int orientation = chart ? chart->RunState().GetChartOrientation() : 0;
    return up ? 3 - std::clamp(orientation, 0, 3) : orientation;
}

/// The pass's zoom; a missing view or a zoom that is not positive counts 1 (a zoom of 0
/// would divide by zero where the symbols keep their pixel size).
double symbolZoom(const CViewInfo *view)
{
    const double zoom = view ? view->GetViewZoom() : 1.0;
    return zoom > 0.0 ? zoom : 1.0;
}

} // namespace

CZTBoxSymbolGeometry CZTBox::SymbolGeometry() const
{
    return CZTBoxSymbolGeometry(*this);
}

CDRect CZTBoxSymbolGeometry::GetDrillGrownRect() const
{
    CDRect rect = m_box.layoutRect();
    if (!m_box.m_downDrill && !m_box.m_upDrill)
        return rect;
    const IElementHost *chart = m_box.GetChart();
    const int orientation = chart ? chart->RunState().GetChartOrientation() : 0;
    const CDSize drill = chart ? chart->Settings().GetDrillSize() : CDSize();
    const bool vertical = orientation == 0 || orientation == 3;
    const double growth = std::max(m_box.GetDrillLabelHeight(), vertical ? drill.cy : drill.cx);
    // Orientation 0: down at the bottom, up at the top; 3 the reverse; 1: down at the right,
    // up at the left; 2 the reverse.
    auto grow = [&](bool up) {
        switch (symbolOrientation(chart, up)) {
        case 1:
            rect.right += growth;
            break;
        case 2:
            rect.left -= growth;
            break;
        case 3:
            rect.top -= growth;
            break;
        default:
            rect.bottom += growth;
            break;
        }
    };
    if (m_box.m_downDrill)
        grow(false);
    if (m_box.m_upDrill)
        grow(true);
    return rect;
}

CDRect CZTBoxSymbolGeometry::GetDrillRect(bool up, const CViewInfo *view) const
{
    const IElementHost *chart = m_box.GetChart();
    if (chart && !IsExternalDrill(chart->Settings().GetChartArrowStyle()))
        return GetSymbolRect(view, CZTBox::stDrill);
    const CDRect r = m_box.GetRect(false);
    const CDSize drill = chart ? chart->Settings().GetDrillSize() : CDSize();
    const double w = drill.cx, l = drill.cy;
    const double midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
    switch (symbolOrientation(chart, up)) {
    case 1:
        return {r.right, midY - w / 2, r.right + l, midY + w / 2};
    case 2:
        return {r.left - l, midY - w / 2, r.left, midY + w / 2};
    case 3:
        return {midX - w / 2, r.top - l, midX + w / 2, r.top};
    default:
        return {midX - w / 2, r.bottom, midX + w / 2, r.bottom + l};
    }
}

zt::platform::Size CZTBoxSymbolGeometry::GetSymbolPixelSize(const CViewInfo *view, int type)
{
    const double zoom = symbolZoom(view);
    auto odd = [&](double pixels) {
        int whole = int(std::lround(pixels * zoom));
        return whole % 2 == 0 ? whole + 1 : whole;
    };
    return {odd(type == CZTBox::stDotReport ? 13 : 9), odd(9)};
}

bool CZTBoxSymbolGeometry::HasSymbol(int type) const
{
    const IElementHost *chart = m_box.GetChart();
    switch (type) {
    case CZTBox::stCollapse:
        return m_box.HasChilds() && chart && chart->Settings().IsCollapseBranches();
    case CZTBox::stDotReport:
        return const_cast<CZTBox &>(m_box).IsDotReport() &&
               m_box.GetDottedLineAreaSize().cy < symbolEpsilon;
    case CZTBox::stDrill:
        return (m_box.m_downDrill || m_box.m_upDrill) && chart &&
               !IsExternalDrill(chart->Settings().GetChartArrowStyle());
    default:
        return false;
    }
}

CDPoint CZTBoxSymbolGeometry::GetSymbolPoint(bool logical, int type, const CViewInfo *view) const
{
    const IElementHost *chart = m_box.GetChart();
    const CDRect border = m_box.GetBorderRect(logical);
    const CBoxStyle style = m_box.Rects().GetGeometryStyle();
    const double lineWidth = chart ? chart->Geometry().GetSingleLineWidth() : 1.0 / 72;
    const double inset = CZTShape::GetBorderInset(style) + lineWidth;
    auto symbolSize = [&](int which) {
        const zt::platform::Size pixels = GetSymbolPixelSize(view, which);
        const CDSize size(pixels.cx, pixels.cy);
        const CDSize inches = chart ? chart->LPtoABS(size) : CDSize(size.cx / 96, size.cy / 96);
        const double zoom = symbolZoom(view);
        const CDSize absolute(inches.cx / zoom, inches.cy / zoom);
        return logical && chart ? chart->ABStoLP(absolute) : absolute;
    };
    CDPoint offset =
        CZTShape::GetSymbolPointOffset(style.m_shape, false, border, inset, symbolSize(type));
    if (logical && chart)
        offset = CDPoint(offset.x * chart->GetABStoLPFactor().cx,
                         offset.y * chart->GetABStoLPFactor().cy);
    CDPoint point(border.right + offset.x, border.bottom + offset.y);
    const bool collapse = HasSymbol(CZTBox::stCollapse);
    if (type == CZTBox::stDotReport && collapse) {
        point.x -= 1.3 * symbolSize(CZTBox::stCollapse).cx;
    } else if (type == CZTBox::stDrill && chart) {
        const int arrow = chart->Settings().GetChartArrowStyle();
        if (arrow == 3) {
            point.x = border.left - offset.x + lineWidth + symbolSize(CZTBox::stDrill).cx;
        } else if (arrow == 4) {
            if (collapse)
                point.x -= 1.3 * symbolSize(CZTBox::stDrill).cx;
            if (HasSymbol(CZTBox::stDotReport))
                point.x -= 1.207 * symbolSize(CZTBox::stDotReport).cx;
        }
    }
    return point;
}

CDRect CZTBoxSymbolGeometry::GetSymbolRect(const CViewInfo *view, int type) const
{
    const IElementHost *chart = m_box.GetChart();
    const CDPoint point = GetSymbolPoint(false, type, view);
    const zt::platform::Size pixels = GetSymbolPixelSize(view, type);
    const CDSize logical(pixels.cx, pixels.cy);
    const CDSize inches =
        chart ? chart->LPtoABS(logical) : CDSize(logical.cx / 96, logical.cy / 96);
    const double zoom = symbolZoom(view);
    return {point.x - inches.cx / zoom, point.y - inches.cy / zoom, point.x, point.y};
}

bool CZTBoxSymbolGeometry::IsSymbolRectVisible(const CViewInfo *view, int type) const
{
    const IElementHost *chart = m_box.GetChart();
    if (!chart || !chart->Settings().IsShowSymbols() || !chart->GetAttributes().m_enableShowSymbols)
        return false;
    bool shown = false;
    switch (type) {
    case CZTBox::stCollapse:
        shown = m_box.HasChilds() && chart->Settings().IsCollapseBranches();
        break;
    case CZTBox::stDotReport:
        shown = const_cast<CZTBox &>(m_box).IsDotReport();
        break;
    case CZTBox::stDrill:
        shown = (m_box.m_downDrill || m_box.m_upDrill) &&
                !IsExternalDrill(chart->Settings().GetChartArrowStyle());
        break;
    default:
        break;
    }
    if (!shown)
        return false;
    const double zoom = view ? view->GetViewZoom() : 1.0;
    if (zoom >= symbolZoomThreshold)
        return true;
    if (!view)
        return false;
    const zt::platform::Size dpi = CChartUnits::GetDCResolution();
    return m_box.GetAdjustedSize().cx * dpi.cx * zoom >= symbolLeastBoxPixels &&
           m_box.GetAdjustedSize().cy * dpi.cy * zoom >= symbolLeastBoxPixels;
}

CDRect CZTBoxSymbolGeometry::GetDrillLabelRect(bool up, const CViewInfo *view,
                                               const CChartStyle &style, bool second) const
{
    if (!m_box.GetChart())
        return {};
    const int mode = style.m_drillLabelType;
    if (mode == CChartStyle::dltNone)
        return {};
    const bool twoLines =
        mode == CChartStyle::dltNameThenNumber || mode == CChartStyle::dltNumberThenName;
    if (second && !twoLines)
        return {};
    const bool afterArrow = twoLines ? second : style.m_drillLabelPlacement != 0;
    int side = std::clamp(style.m_orientation, 0, 3);
    const double offset = m_box.GetDrillLabelOffset(side);
    if (up)
        side = 3 - side;
    const CDRect r = m_box.GetRect(false);
    CDRect d = GetDrillRect(up, view);
    if (!IsExternalDrill(style.m_arrowStyle)) {
        // An arrow inside the box splits the edge in the middle.
        const double midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
        d = CDRect(midX, midY, midX, midY);
    }
    const double h = m_box.GetDrillLabelHeight();
    CDRect label;
    switch (side) {
    case 1:
    case 2:
        label.left = side == 1 ? r.right + offset : r.left - h;
        label.right = side == 1 ? r.right + h : r.left;
        label.top = afterArrow ? d.bottom : r.top;
        label.bottom = afterArrow ? r.bottom : d.top;
        break;
    default:
        label.top = side == 0 ? r.bottom + offset : r.top - h;
        label.bottom = side == 0 ? r.bottom + h : r.top;
        label.left = afterArrow ? d.right : r.left;
        label.right = afterArrow ? r.right : d.left;
        break;
    }
    return label;
}

} // namespace kvx
