// The ends of an aux line taken from its model line (the positions it joins and the edge
// codes of their boxes) and the straight route between them.

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChBackBone.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Boxes/ZTBoxEdges.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Elements/ElementHost.h"

namespace kvx {

namespace {
/// The shown box of the end `reference` names (a record of the hierarchy, resolved to its
/// position in the chart's sub-chart, or a position); none for a box the chart does not show.
CZTBox *auxLineEndBox(IElementHost &chart, XObj *reference)
{
    XChPosition *record = nullptr;
    if (auto *aux = dynamic_cast<XChAuxBox *>(reference))
        record = chart.GetXSubChart() ? aux->GetBoxInSubChart(chart.GetXSubChart()) : nullptr;
    else
        record = dynamic_cast<XChPosition *>(reference);
    CZTGroupBox *node =
        record ? chart.Finder().FindBox(record, wfHidden | wfCollapsed | wfRecordBoxes) : nullptr;
    CZTBox *box = node ? node->AsBox() : nullptr;
    return box && box->IsVisible() ? box : nullptr;
}
} // namespace

bool CZTAuxLine::PrepareEnds()
{
    m_start = m_end = nullptr;
    m_startEdge = m_endEdge = 0;
    IElementHost *chart = GetChart();
    CDataUnknown *object = m_line ? m_line->AsDataUnknown() : nullptr;
    if (!chart || !object)
        return false;
    XPropAuto<CAuxLineStyleProp> style(CAuxLineStyle::mFirstEnd | CAuxLineStyle::mFirstPosition |
                                       CAuxLineStyle::mSecondEnd |
                                       CAuxLineStyle::mSecondPosition);
    if (!object->GetProp(&style, true))
        return false;
    CZTBox *start = (style.m_members & CAuxLineStyle::mFirstPosition)
                        ? auxLineEndBox(*chart, style.m_firstPosition.Get())
                        : nullptr;
    CZTBox *end = (style.m_members & CAuxLineStyle::mSecondPosition)
                      ? auxLineEndBox(*chart, style.m_secondPosition.Get())
                      : nullptr;
    if (!start || !end)
        return false;
    m_start = start;
    m_end = end;
    // The edge keeps its side and its place along the side.
    const int endBits = CAuxLineStyle::endSideMask | CAuxLineStyle::endAttachMask;
    m_startEdge = style.m_firstEnd & endBits;
    m_endEdge = style.m_secondEnd & endBits;
    return true;
}

void CZTAuxLine::RouteStraight()
{
    m_points.clear();
    m_drawRect = CDRect();
    if (!m_start || !m_end)
        return;
    const char endEdge = static_cast<char>(m_endEdge);
    CDPoint endPoint((m_end->GetRect(false).left + m_end->GetRect(false).right) / 2,
                     (m_end->GetRect(false).top + m_end->GetRect(false).bottom) / 2);
    CZTBoxEdges(*m_end).GetAuxLinePoint(endEdge, endPoint);
    int dx = 0, dy = 0;
    GetDirectionPoint(m_endEdge & CAuxLineStyle::endSideMask, dx, dy);
    const CDPoint beforeEnd(endPoint.x + dx * GetDefStartOffset(),
                            endPoint.y + dy * GetDefStartOffset());
    CDPoint route[5];
    const int count =
        CZTBoxEdges(*m_start).GetAuxLinePoints(static_cast<char>(m_startEdge), beforeEnd, route);
    m_points.assign(route, route + count);
    m_points.push_back(endPoint);
    noteDrawRect();
}

} // namespace kvx
