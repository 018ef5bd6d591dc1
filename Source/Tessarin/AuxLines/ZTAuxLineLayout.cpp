// The two passes that route an aux line in the chart's aux-line layout: the reserve pass books
// the box edges the line will use in the chart's routing grid, the build pass chooses the
// attach slots and computes the six points; and the route of a line drawn with the mouse.

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Tessarin/AuxLines/ZTAuxLineBuilders.h"
#include "Tessarin/Boxes/ZTBoxEdges.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/FreeObjects/ZTLineLabel.h"

namespace kvx {

using Utils::Path::lst_auxpoints;

void CZTAuxLine::PrepareLayout()
{
    if (!PrepareEnds())
        return;
    if (m_label)
        m_label->LayoutLabelSize();
    XPropAuto<CAuxLineStyleProp> style(CAuxLineStyle::mLineMode);
    CDataUnknown *object = m_line ? m_line->AsDataUnknown() : nullptr;
    const int kind = object && object->GetProp(&style, true) ? style.m_lineMode : 0;
    lst_auxpoints scratch{};
    if (kind == nmAux::pathUnderBoxes)
        CUnderBoxBuilder(*this, &scratch).ReserveEdges();
    else
        CAroundBoxBuilder(*this, &scratch).ReserveEdges();
}

void CZTAuxLine::Layout()
{
    m_drawRect = CDRect();
    if (!m_start || !m_end)
        return;
    XPropAuto<CAuxLineStyleProp> style(CAuxLineStyle::mLineMode | CAuxLineStyle::mDisplacement);
    CDataUnknown *object = m_line ? m_line->AsDataUnknown() : nullptr;
    const bool read = object && object->GetProp(&style, true);
    const int kind = read ? style.m_lineMode : 0;
    if (m_label)
        m_label->LayoutLabelSize();
    lst_auxpoints path{};
    bool routed = false;
    if (kind == nmAux::pathCustom && read && (style.m_members & CAuxLineStyle::mDisplacement))
        routed = BuildByOffset(m_start, static_cast<char>(m_startEdge), m_end,
                               static_cast<char>(m_endEdge), &path, &style.m_displacement);
    if (!routed) {
        if (kind == nmAux::pathUnderBoxes)
            routed = CUnderBoxBuilder(*this, &path).Build();
        else
            routed = CAroundBoxBuilder(*this, &path).Build();
    }
    // A line that routes nowhere has no points: it draws nothing rather than a heap of
    // points at the chart's origin.
    if (routed)
        m_points.assign(path.begin(), path.end());
    else
        m_points.clear();
    noteDrawRect();
    // The label rides on the finished line, near its end.
    if (m_label)
        m_label->Layout();
}

int CZTAuxLine::GetSrchDirection()
{
    const int startEdge = m_startEdge, endEdge = m_endEdge;
    const bool resolved = PrepareEnds();
    m_startEdge = startEdge;
    m_endEdge = endEdge;
    if (!resolved)
        return 0;
    CDPoint pa, pb;
    CZTBoxEdges(*m_start).GetAuxLinePoint(static_cast<char>(m_startEdge), pa);
    CZTBoxEdges(*m_end).GetAuxLinePoint(static_cast<char>(m_endEdge), pb);
    return GetSrchDirection(m_startEdge & 0x0f, m_endEdge & 0x0f, pa, pb);
}

int CZTAuxLine::GetTrackShadowPoints(CZTBox *first, char a, CZTBox *second, char b,
                                     lst_auxpoints &path)
{
    const bool both = first && second;
    if (both) {
        lst_auxpoints scratch{};
        CAroundBoxBuilder(first, a, second, b, &scratch).ReserveEdges();
    }
    const bool built = CAroundBoxBuilder(first, a, second, b, &path).Build();
    if (both && first->GetChart()) {
        Utils::Path::CPathConstructInfo &grid = first->GetChart()->Items().GetPathConstructInfo();
        grid.RemoveAuxlineBoxEdge(first->GetRecord(), nullptr);
        grid.RemoveAuxlineBoxEdge(second->GetRecord(), nullptr);
    }
    return built ? 6 : 0;
}

} // namespace kvx
