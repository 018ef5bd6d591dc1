// CZTBox's rectangles: layout, border, drill-grown, inner and outer rectangles, margins,
// symbols and drill arrows.

#include "Tessarin/Boxes/ZTBox.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/Boxes/BoxSupport.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Shapes/ZTShape.h"
#include "Tessarin/Views/ViewInfo.h"

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {

constexpr double geometryEpsilon = 1e-6;
constexpr double minimumMargin = 1.0 / 72;

/// The orientation of the drill: the chart's, mirrored (0 and 3, 1 and 2) for the up drill.
int geometryOrientation(const IElementHost *chart, bool up)
{
    const int orientation = chart ? chart->GetChartOrientation() : 0;
    return up ? 3 - std::clamp(orientation, 0, 3) : orientation;
}

/// The pass's zoom; a missing view or a zoom that is not positive counts 1 (a zoom of 0
/// would divide by zero where the symbols keep their pixel size).
double geometryZoom(const CViewInfo *view)
{
    const double zoom = view ? view->GetViewZoom() : 1.0;
    return zoom > 0.0 ? zoom : 1.0;
}

CDRect marginsAtLeastOnePoint(CDRect margins)
{
    margins.left = std::max(margins.left, minimumMargin);
    margins.top = std::max(margins.top, minimumMargin);
    margins.right = std::max(margins.right, minimumMargin);
    margins.bottom = std::max(margins.bottom, minimumMargin);
    return margins;
}

} // namespace

CDRect CZTBox::GetRect(bool logical) const
{
    const CDRect rect(m_point, m_adjustedSize);
    const IElementHost *chart = GetChart();
    return logical && chart ? chart->ABStoLP(rect) : rect;
}

CDPoint CZTBox::GetLogPosition() const
{
    const IElementHost *chart = GetChart();
    return chart ? chart->ABStoLP(m_point) : m_point;
}

CDSize CZTBox::GetLogSize() const
{
    const IElementHost *chart = GetChart();
    return chart ? chart->ABStoLP(m_adjustedSize) : m_adjustedSize;
}

CDRect CZTBox::GetBorderRect(bool logical) const
{
    CDRect rect = GetRect(logical);
    if (!m_layoutInfo)
        return rect;
    double above = m_layoutInfo->GetAboveHeight();
    double below = m_layoutInfo->GetBelowHeight();
    if (above <= geometryEpsilon && below <= geometryEpsilon)
        return rect;
    const IElementHost *chart = GetChart();
    if (logical && chart) {
        above *= chart->GetABStoLPFactor().cy;
        below *= chart->GetABStoLPFactor().cy;
    }
    rect.top += above;
    rect.bottom -= below;
    return rect;
}

CDRect CZTBox::GetDrillGrownRect() const
{
    CDRect rect(m_point, m_adjustedSize);
    if (!m_downDrill && !m_upDrill)
        return rect;
    const IElementHost *chart = GetChart();
    const int orientation = chart ? chart->GetChartOrientation() : 0;
    const CDSize drill = chart ? chart->GetDrillSize() : CDSize();
    const bool vertical = orientation == 0 || orientation == 3;
    const double growth = std::max(m_drillLabelHeight, vertical ? drill.cy : drill.cx);
    // Orientation 0: down at the bottom, up at the top; 3 the reverse; 1: down at the right,
    // up at the left; 2 the reverse.
    auto grow = [&](bool up) {
        switch (geometryOrientation(chart, up)) {
        case 1: rect.right += growth; break;
        case 2: rect.left -= growth; break;
        case 3: rect.top -= growth; break;
        default: rect.bottom += growth; break;
        }
    };
    if (m_downDrill)
        grow(false);
    if (m_upDrill)
        grow(true);
    return rect;
}

CDPoint CZTBox::GetAuxPoint(long side, bool logical) const
{
    const CDRect r = GetRect(logical);
    const double midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
    switch (side) {
    case 2: return {midX, r.top};
    case 3: return {r.right, midY};
    case 4: return {midX, r.bottom};
    case 5: return {midX, midY};
    default: return {r.left, midY};
    }
}

CDRect CZTBox::GetMargins()
{
    if (m_marginsKnown)
        return m_margins;
    // First what the current content layout gives; then the position's own layout (the
    // multi-record one for a multi-record box), which takes precedence when it has one.
    if (m_layoutInfo)
        BoxLayoutMargins(m_layoutInfo->GetXBoxLayout(), m_margins);
    if (XChPosition *position = GetRecord()) {
        const bool multiRecord = IsMultiRecord();
        XPropAuto<CL6PosStyleProp> style(multiRecord ? CL6PosStyle::mSecondBoxLayout
                                                     : CL6PosStyle::mBoxLayout);
        const bool rules = GetChart() && GetChart()->IsCondFormInUse();
        if (ReadObjectProp(position, style, rules))
            BoxLayoutMargins(
                multiRecord ? style.m_secondBoxLayout.Get() : style.m_boxLayout.Get(), m_margins);
    }
    m_marginsKnown = true;
    return m_margins;
}

double CZTBox::GetMargin(int side)
{
    const CDRect margins = GetMargins();
    switch (side) {
    case 0: return margins.left;
    case 1: return margins.top;
    case 2: return margins.right;
    case 3: return margins.bottom;
    default: return 0;
    }
}

void CZTBox::CorrectMargin(int side, double value)
{
    GetMargins();
    double *margin = side == 0   ? &m_margins.left
                     : side == 1 ? &m_margins.top
                     : side == 2 ? &m_margins.right
                     : side == 3 ? &m_margins.bottom
                                 : nullptr;
    if (margin && value > *margin)
        *margin = value;
}

CBoxStyle CZTBox::GetGeometryStyle() const
{
    XPropAuto<CBoxStyleProp> style(CBoxStyle::mShape | CBoxStyle::mBorderStyle |
                                   CBoxStyle::mOuterFigure);
    if (XChPosition *position = GetRecord())
        if (CDataUnknown *object = position->AsDataUnknown())
            object->GetProp(&style, true);
    CBoxStyle out(style);
    // A box drawn without fill is framed as a rectangle. A box without a border (box border
    // kind 0) keeps the border style's room in both directions alike, so that the inner and
    // outer rectangles stay each other's inverse.
    if (!BoxIsFilled())
        out.m_shape = bsRectangle;
    return out;
}

CDRect CZTBox::GetInnerRect(const CDRect *base)
{
    CDRect rect = base ? *base : GetBorderRect(false);
    if (IsMRBInnerBox())
        return rect;
    rect = CZTShape::GetInnerRect(GetGeometryStyle(), rect);
    rect.DeflateRect(contentMargins());
    return rect;
}

CDRect CZTBox::GetOuterRect(const CDRect &inner)
{
    CDRect rect = inner;
    const CDRect margins = contentMargins();
    rect.InflateRect(margins.left, margins.top, margins.right, margins.bottom);
    return CZTShape::GetOuterRect(GetGeometryStyle(), rect);
}

CDRect CZTBox::contentMargins()
{
    // The layout counts the symbol row into the bottom margin; the content stops above it.
    CDRect margins = GetMargins();
    margins.bottom -= GetControlStringSize(false);
    return marginsAtLeastOnePoint(margins);
}

CDRect CZTBox::GetDefInnerRect() const
{
    CDRect rect = GetBorderRect(false);
    rect.DeflateRect(m_margins);
    return rect;
}

void CZTBox::GetBoxAndTextPosition(CDPoint &boxPos, CDSize &boxSize, CDPoint &textPos,
                                   CDSize &textSize) const
{
    boxPos = m_point;
    boxSize = m_adjustedSize;
    const CDRect text = GetDefInnerRect();
    textPos = text.TopLeft();
    textSize = text.Size();
}

CDRect CZTBox::GetDrillRect(bool up, const CViewInfo *view) const
{
    const IElementHost *chart = GetChart();
    if (chart && !IsExternalDrill(chart->GetChartArrowStyle()))
        return GetSymbolRect(view, stDrill);
    const CDRect r = GetRect(false);
    const CDSize drill = chart ? chart->GetDrillSize() : CDSize();
    const double w = drill.cx, l = drill.cy;
    const double midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
    switch (geometryOrientation(chart, up)) {
    case 1: return {r.right, midY - w / 2, r.right + l, midY + w / 2};
    case 2: return {r.left - l, midY - w / 2, r.left, midY + w / 2};
    case 3: return {midX - w / 2, r.top - l, midX + w / 2, r.top};
    default: return {midX - w / 2, r.bottom, midX + w / 2, r.bottom + l};
    }
}

double CZTBox::GetDrillLabelOffset(int side) const
{
    constexpr double offset = 1.0 / 18;
    const double below = m_layoutInfo ? m_layoutInfo->GetBelowHeight() : 0.0;
    switch (side) {
    case 0: return below < geometryEpsilon && m_downDrill ? offset : 0;
    case 1: return m_downDrill ? offset : 0;
    case 2: return m_upDrill ? offset : 0;
    case 3: return below < geometryEpsilon && m_upDrill ? offset : 0;
    default: return 0;
    }
}

zt::platform::Size CZTBox::GetSymbolPixelSize(const CViewInfo *view, int type)
{
    const double zoom = geometryZoom(view);
    auto odd = [&](double pixels) {
        int whole = int(std::lround(pixels * zoom));
        return whole % 2 == 0 ? whole + 1 : whole;
    };
    return {odd(type == stDotReport ? 13 : 9), odd(9)};
}

bool CZTBox::HasSymbol(int type) const
{
    const IElementHost *chart = GetChart();
    switch (type) {
    case stCollapse:
        return HasChilds() && chart && chart->IsCollapseBranches();
    case stDotReport:
        return const_cast<CZTBox *>(this)->IsDotReport() &&
               m_dottedLineAreaSize.cy < geometryEpsilon;
    case stDrill:
        return (m_downDrill || m_upDrill) && chart &&
               !IsExternalDrill(chart->GetChartArrowStyle());
    default:
        return false;
    }
}

CDPoint CZTBox::GetSymbolPoint(bool logical, int type, const CViewInfo *view) const
{
    const IElementHost *chart = GetChart();
    const CDRect border = GetBorderRect(logical);
    const CBoxStyle style = GetGeometryStyle();
    const double lineWidth = chart ? chart->GetSingleLineWidth() : 1.0 / 72;
    const double inset = CZTShape::GetBorderInset(style) + lineWidth;
    auto symbolSize = [&](int which) {
        const zt::platform::Size pixels = GetSymbolPixelSize(view, which);
        const CDSize size(pixels.cx, pixels.cy);
        const CDSize inches = chart ? chart->LPtoABS(size) : CDSize(size.cx / 96, size.cy / 96);
        const double zoom = geometryZoom(view);
        const CDSize absolute(inches.cx / zoom, inches.cy / zoom);
        return logical && chart ? chart->ABStoLP(absolute) : absolute;
    };
    CDPoint offset = CZTShape::GetSymbolPointOffset(style.m_shape, false, border, inset,
                                                    symbolSize(type));
    if (logical && chart)
        offset = CDPoint(offset.x * chart->GetABStoLPFactor().cx,
                         offset.y * chart->GetABStoLPFactor().cy);
    CDPoint point(border.right + offset.x, border.bottom + offset.y);
    const bool collapse = HasSymbol(stCollapse);
    if (type == stDotReport && collapse) {
        point.x -= 1.3 * symbolSize(stCollapse).cx;
    } else if (type == stDrill && chart) {
        const int arrow = chart->GetChartArrowStyle();
        if (arrow == 3) {
            point.x = border.left - offset.x + lineWidth + symbolSize(stDrill).cx;
        } else if (arrow == 4) {
            if (collapse)
                point.x -= 1.3 * symbolSize(stDrill).cx;
            if (HasSymbol(stDotReport))
                point.x -= 1.207 * symbolSize(stDotReport).cx;
        }
    }
    return point;
}

CDRect CZTBox::GetSymbolRect(const CViewInfo *view, int type) const
{
    const IElementHost *chart = GetChart();
    const CDPoint point = GetSymbolPoint(false, type, view);
    const zt::platform::Size pixels = GetSymbolPixelSize(view, type);
    const CDSize logical(pixels.cx, pixels.cy);
    const CDSize inches = chart ? chart->LPtoABS(logical) : CDSize(logical.cx / 96, logical.cy / 96);
    const double zoom = geometryZoom(view);
    return {point.x - inches.cx / zoom, point.y - inches.cy / zoom, point.x, point.y};
}

} // namespace kvx
