// The aux line as the chart view sees it: its styles from the model line, hit tests on its
// routed segments, the selection mark and its end handles, the travel among the chart's aux
// lines, the drag limits of an inner segment and the direction tests of the routing.

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Boxes/ZTAuxEdge.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/SelectionInfo.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/Views/ViewInfo.h"

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {
/// One point, the thinnest line and the least hit tolerance.
constexpr double auxLinePointInches = 1.0 / 72.0;
/// Points closer than this both ways are drawn as one.
constexpr double auxLineSamePoint = 1e-6;
/// The drag of an inner segment is not limited.
constexpr double auxLineNoLimit = 1e38;

CDataUnknown *auxLineModel(XObj *line)
{
    return line ? line->AsDataUnknown() : nullptr;
}

/// Left and top inclusive, right and bottom exclusive.
bool auxLineHolds(const CDRect &rect, const CDPoint &point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

bool auxLineBoxShown(CZTBox *box)
{
    return box && box->IsVisible() && !box->IsHiddenBox();
}
} // namespace

void CZTAuxLine::GetLineStyle(CLineStyle &style) const
{
    style = CLineStyle(0);
    CDataUnknown *object = auxLineModel(m_line);
    if (!object)
        return;
    XPropAuto<CLineStyleProp> line(CLineStyle::AllMembers);
    if (object->GetProp(&line, true))
        style = line;
}

void CZTAuxLine::GetLineShadow(CShadowStyle &shadow) const
{
    shadow = CShadowStyle(CShadowStyle::AllMembers);
    CDataUnknown *object = auxLineModel(m_line);
    if (!object)
        return;
    XPropAuto<CLineShadowProp> line(CShadowStyle::AllMembers);
    if (object->GetProp(&line, true))
        shadow = line;
}

double CZTAuxLine::GetLineWidth() const
{
    if (!m_line)
        return auxLinePointInches;
    CLineStyle style(0);
    GetLineStyle(style);
    return (style.m_members & CLineStyle::mWidth) ? style.m_width : auxLinePointInches;
}

bool CZTAuxLine::IsVisible() const
{
    return auxLineBoxShown(m_start) && auxLineBoxShown(m_end);
}

bool CZTAuxLine::IsConnectToFreeFormBox() const
{
    return m_start && m_end && (m_start->IsFreeFormOrChild() || m_end->IsFreeFormOrChild());
}

void CZTAuxLine::GetPointsForDrawing(std::vector<CDPoint> &out) const
{
    if (m_points.size() < 6)
        return;
    out.push_back(m_points.front());
    for (std::size_t i = 1; i < m_points.size(); ++i) {
        const CDPoint &before = m_points[i - 1], &at = m_points[i];
        if (std::fabs(at.x - before.x) > auxLineSamePoint ||
            std::fabs(at.y - before.y) > auxLineSamePoint)
            out.push_back(at);
    }
}

void CZTAuxLine::Offset(const CDPoint &d)
{
    for (CDPoint &point : m_points) {
        point.x += d.x;
        point.y += d.y;
    }
    // A cleared draw rectangle (a line whose box is hidden) stays cleared.
    if (!m_drawRect.IsNull())
        m_drawRect.OffsetRect(d);
    if (m_label)
        m_label->Offset(d);
}

double CZTAuxLine::hitTolerance() const
{
    return std::max(GetLineWidth() / 2, auxLinePointInches);
}

CDRect CZTAuxLine::segmentHitRect(std::size_t i, double tolerance) const
{
    CDRect rect(m_points[i].x, m_points[i].y, m_points[i + 1].x, m_points[i + 1].y);
    rect.NormalizeRect();
    rect.InflateRect(tolerance, tolerance);
    return rect;
}

bool CZTAuxLine::PtIn(CDPoint point, CViewInfo *)
{
    if (!IsVisible() || m_points.size() < 2)
        return false;
    const double tolerance = hitTolerance();
    for (std::size_t i = 0; i + 1 < m_points.size(); ++i)
        if (auxLineHolds(segmentHitRect(i, tolerance), point))
            return true;
    return false;
}

bool CZTAuxLine::InRect(CDRect rect, CViewInfo *)
{
    if (!IsVisible())
        return false;
    return std::all_of(m_points.begin(), m_points.end(),
                       [&rect](const CDPoint &point) { return auxLineHolds(rect, point); });
}

bool CZTAuxLine::GetSelInfo(CSelectionInfo &info)
{
    if (m_points.size() < 2)
        return false;
    CLineStyle style(0);
    GetLineStyle(style);
    info.m_kind = CSelectionInfo::skAuxLine;
    info.m_rect = CDRect(m_points.front().x, m_points.front().y, m_points.back().x,
                         m_points.back().y);
    info.m_lineWidth = GetLineWidth();
    info.m_lineDash = style.m_pattern;
    return true;
}

int CZTAuxLine::PtInSelector(CDPoint point, CViewInfo *viewInfo)
{
    // The handles belong to a selected line of a pass (the selection square keeps its pixel
    // size at every zoom).
    if (!IsVisible() || !viewInfo || !IsSelect(viewInfo->GetSelection()) || m_points.size() < 2)
        return 0;
    const int pixels = CChartUnits::GetSelSquareSize();
    const CDSize size = viewInfo->GetABSSize(pixels, pixels);
    const CDRect line(m_points.front().x, m_points.front().y, m_points.back().x,
                      m_points.back().y);
    if (CSelectionInfo::GetSelTrackRect(line, size, htLineStart).PtInRect(point))
        return htAuxLineStart;
    if (CSelectionInfo::GetSelTrackRect(line, size, htLineEnd).PtInRect(point))
        return htAuxLineEnd;
    return 0;
}

CElHitTestInfo *CZTAuxLine::CreateElHitTestInfo(CDPoint point, EHitTestType type, CViewInfo *)
{
    auto *info = new CAuxLineHitTestInfo(type);
    if (type == htAuxLineStart) {
        info->m_pointIndex = 0;
    } else if (type == htAuxLineEnd) {
        info->m_pointIndex = static_cast<int>(m_points.size()) - 1;
    } else {
        const double tolerance = hitTolerance();
        for (std::size_t i = 0; i + 1 < m_points.size(); ++i) {
            if (!auxLineHolds(segmentHitRect(i, tolerance), point))
                continue;
            info->m_pointIndex = static_cast<int>(i);
            const bool last = i + 2 == m_points.size();
            if (i > 0 && !last) {
                const bool vertical = m_points[i].x == m_points[i + 1].x;
                const bool verticalBefore = m_points[i - 1].x == m_points[i].x;
                info->m_turn = vertical != verticalBefore;
            }
            break;
        }
    }
    return info;
}

bool CZTAuxLine::GetDragInfo(int index, double &low, double &high, bool &horizontal,
                             CDPoint &first, CDPoint &second) const
{
    const int count = static_cast<int>(m_points.size());
    if (index < 1 || index >= count - 1)
        return false;
    first = m_points[static_cast<std::size_t>(index)];
    second = m_points[static_cast<std::size_t>(index) + 1];
    low = -auxLineNoLimit;
    high = auxLineNoLimit;
    horizontal = first.x != second.x;
    return true;
}

CZTElement *CZTAuxLine::GetNextObject()
{
    IElementHost *chart = GetChart();
    if (!chart)
        return nullptr;
    CZTAuxLineList &lines = chart->Items().GetAuxLineList();
    auto at = lines.Find(this);
    if (!at)
        return nullptr;
    // Once round the list at most, passing over empty entries.
    for (int step = 0; step < lines.GetCount(); ++step) {
        lines.GetNext(at);
        if (!at)
            at = lines.GetHeadPosition();
        if (CZTAuxLine *line = lines.GetAt(at))
            return line;
    }
    return this;
}

CZTElement *CZTAuxLine::GetPrevObject()
{
    IElementHost *chart = GetChart();
    if (!chart)
        return nullptr;
    CZTAuxLineList &lines = chart->Items().GetAuxLineList();
    auto at = lines.Find(this);
    if (!at)
        return nullptr;
    for (int step = 0; step < lines.GetCount(); ++step) {
        lines.GetPrev(at);
        if (!at)
            at = lines.GetTailPosition();
        if (CZTAuxLine *line = lines.GetAt(at))
            return line;
    }
    return this;
}

void CZTAuxLine::GetDirectionPoint(int edge, int &dx, int &dy)
{
    CZTAuxEdge::Direction(edge, dx, dy);
}

bool CZTAuxLine::IsSameDirection(const CDPoint &p, const CDPoint &direction, const CDPoint &q)
{
    return (q.x - p.x) * direction.x + (q.y - p.y) * direction.y >= 0;
}

bool CZTAuxLine::IsSameDirection(const CDPoint &p, const CDPoint &direction, const CDRect &rect)
{
    return IsSameDirection(p, direction, CDPoint(rect.left, rect.top)) &&
           IsSameDirection(p, direction, CDPoint(rect.right, rect.bottom));
}

int CZTAuxLine::GetArea(const CDPoint &p, const CDPoint &dp, int edge, const CDPoint &q,
                        const CDPoint &dq, const CDRect &box)
{
    if (IsSameDirection(p, dp, q) && IsSameDirection(q, dq, p))
        return 1;
    switch (edge) {
    case 1:
        return box.top <= q.y ? 2 : p.y <= q.y ? 3 : box.bottom <= q.y ? 4 : 5;
    case 2:
        return box.right <= q.x ? 2 : p.x <= q.x ? 3 : box.left <= q.x ? 4 : 5;
    case 3:
        return box.top <= q.y ? 5 : p.y <= q.y ? 4 : box.bottom <= q.y ? 3 : 2;
    case 4:
    case 5:
        return box.right <= q.x ? 5 : p.x <= q.x ? 4 : box.left <= q.x ? 3 : 2;
    default:
        return 0;
    }
}

} // namespace kvx
