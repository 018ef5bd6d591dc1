// A free line: its end points from the drawing's rectangle and the line style's direction, its
// draw rectangle grown by the width, the shadow and its label, and its hit tests (a point
// within half the width plus a handle of the line through the end points, between them).

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Tessarin/Elements/ElHitTestInfo.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/SelectionInfo.h"
#include "Tessarin/FreeObjects/ChartLineLabels.h"
#include "Tessarin/FreeObjects/DrawingStyleReaders.h"
#include "Tessarin/FreeObjects/FreeObjectHost.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/Views/ViewInfo.h"

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {

constexpr double freeLineEps = 1e-6;

/// The handle's half size in chart units for the pass (none without one).
CDSize freeLineHandle(CViewInfo *viewInfo)
{
    const int half = CChartUnits::GetSelSquareSize();
    return viewInfo ? viewInfo->GetABSSize(half, half) : CDSize();
}

CDRect freeLineNormalised(const CDPoint &a, const CDPoint &b)
{
    CDRect rect(a.x, a.y, b.x, b.y);
    rect.NormalizeRect();
    return rect;
}

} // namespace

CZTFreeObjLine::CZTFreeObjLine(XChDrawing *drawing, IElementHost *chart, bool masterPageObject)
    : CZTFreeObj(drawing, chart, masterPageObject)
{
    CDrawing *label = drawing ? drawing->FirstBoundOfType(CDrawing::typeLineLabel) : nullptr;
    if (label) {
        m_label = new CZTFreeLineLabel(label, chart, this);
        if (chart)
            chart->LineLabels().SetFreeLineLabelsFlag();
    }
}

CZTFreeObjLine::~CZTFreeObjLine()
{
    delete m_label;
}

CZTLineLabel *CZTFreeObjLine::GetLineLabel()
{
    return m_label;
}

void CZTFreeObjLine::SetLineLabel(CZTFreeLineLabel *label)
{
    if (label == m_label)
        return;
    delete m_label;
    m_label = label;
}

void CZTFreeObjLine::Layout()
{
    XChDrawing *drawing = GetXDrawing();
    CLineStyle style(0);
    if (drawing)
        drawing->GetLineStyle(style);
    m_value = style.m_width;
    CDRect draw = drawing ? CDrawingStyleReaders::Rect(drawing) : CDRect();
    const double l = draw.left, t = draw.top, r = draw.right, b = draw.bottom;
    m_horizontal = m_vertical = false;
    switch (style.m_direction) {
    case 0:
    case 1:
        m_start = {l, t}, m_end = {r, b};
        break;
    case 2:
        m_start = {l, b}, m_end = {r, t};
        break;
    case 3:
        m_start = {l, t}, m_end = {r, t}, m_horizontal = true;
        break;
    case 4:
        m_start = {r, t}, m_end = {l, t}, m_horizontal = true;
        break;
    case 5:
        m_start = {l, t}, m_end = {l, b}, m_vertical = true;
        break;
    case 6:
        m_start = {l, b}, m_end = {l, t}, m_vertical = true;
        break;
    case 7:
        m_start = {r, b}, m_end = {l, t};
        break;
    case 8:
        m_start = {r, t}, m_end = {l, b};
        break;
    default:
        break; // the points stay as they were
    }
    SetRect(draw);
    if (IsEnableOffset())
        Offset(GetObjOffset(GetChart()));
    draw = GetDrawRect();
    const double grow = m_value > 1.0 / 72 ? m_value : 1.0 / 72;
    draw.InflateRect(grow, grow);
    CShadowStyle shadow(0);
    if (drawing && drawing->GetLineShadowStyle(shadow) && shadow.m_style != ssNone) {
        const CDSize move = CChartUnits::GetShadowOffset(shadow);
        (move.cx >= 0 ? draw.right : draw.left) += move.cx;
        (move.cy >= 0 ? draw.bottom : draw.top) += move.cy;
    }
    if (m_label) {
        m_label->Layout();
        const CDRect label = m_label->GetDrawRect();
        if (label.Width() > freeLineEps || label.Height() > freeLineEps)
            draw.UnionRect(label);
    }
    SetRect(draw);
}

void CZTFreeObjLine::Offset(CDPoint delta)
{
    CDRect draw = GetDrawRect();
    draw.OffsetRect(delta);
    SetRect(draw);
    m_start.x += delta.x, m_start.y += delta.y;
    m_end.x += delta.x, m_end.y += delta.y;
    if (m_label)
        m_label->Offset(delta);
}

bool CZTFreeObjLine::PtIn(CDPoint point, CViewInfo *viewInfo)
{
    const double tolerance = m_value / 2 + freeLineHandle(viewInfo).cx;
    CDRect bounds = freeLineNormalised(m_start, m_end);
    if (bounds.Width() < freeLineEps && bounds.Height() < freeLineEps)
        return false;
    bounds.InflateRect(tolerance, tolerance);
    if (!bounds.PtInRect(point))
        return false;
    if (m_horizontal || m_vertical)
        return true;
    const double ax = m_start.x - point.x, ay = m_start.y - point.y;
    const double bx = m_end.x - point.x, by = m_end.y - point.y;
    const double cross = ax * by - ay * bx;
    const double dx = m_end.x - m_start.x, dy = m_end.y - m_start.y;
    return cross * cross <= tolerance * tolerance * (dx * dx + dy * dy);
}

bool CZTFreeObjLine::InRect(CDRect rect, CViewInfo *viewInfo)
{
    (void)viewInfo;
    return rect.PtInRect(m_start) && rect.PtInRect(m_end);
}

int CZTFreeObjLine::PtInSelector(CDPoint point, CViewInfo *viewInfo)
{
    if (!viewInfo || !IsSelect(viewInfo->GetSelection()))
        return 0;
    const CDSize size = freeLineHandle(viewInfo);
    const CDRect line(m_start.x, m_start.y, m_end.x, m_end.y);
    for (const EHitTestType handle : {htLineStart, htLineEnd}) {
        if (CSelectionInfo::GetSelTrackRect(line, size, handle).PtInRect(point))
            return handle;
    }
    return 0;
}

CElHitTestInfo *CZTFreeObjLine::CreateElHitTestInfo(CDPoint point, EHitTestType type,
                                                    CViewInfo *viewInfo)
{
    (void)point;
    (void)viewInfo;
    return new CElHitTestInfo(type);
}

bool CZTFreeObjLine::GetSelInfo(CSelectionInfo &info)
{
    info.m_rect = CDRect(m_start.x, m_start.y, m_end.x, m_end.y);
    info.m_kind = CSelectionInfo::skLine;
    CLineStyle style(0);
    if (XChDrawing *drawing = GetXDrawing())
        drawing->GetLineStyle(style);
    info.m_lineWidth = style.m_width;
    info.m_lineColor = style.m_color;
    return true;
}

CDRect CZTFreeObjLine::GetAccurateRect() const
{
    const double c = m_value / 2;
    const CDRect n = freeLineNormalised(m_start, m_end);
    const double w = n.Width(), h = n.Height();
    const double length = std::sqrt(w * w + h * h);
    if (length < 0.00001)
        return CDRect(n.left - c, n.top - c, n.left + c, n.top + c);
    return CDRect(n.left - c * h / length, n.top - c * w / length, n.right + c * h / length,
                  n.bottom + c * w / length);
}

} // namespace kvx
