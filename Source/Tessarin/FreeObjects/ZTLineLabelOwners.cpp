// The label owned by a free line: near the end of a straight line or one third of the way
// back along a slanted one. It takes the point as its offset directly: the size layout
// centred it on the origin.

#include "Tessarin/FreeObjects/ZTLineLabel.h"

namespace kvx {

CDPoint CZTFreeLineLabel::GetObjOffset(IElementHost *chart)
{
    (void)chart;
    if (!m_line)
        return CDPoint(0, 0);
    const CDPoint start = m_line->GetStartPoint();
    const CDPoint end = m_line->GetEndPoint();
    if (m_line->IsHorizontal() || m_line->IsVertical())
        return GetSegmentLabelPoint(start, end);
    return CDPoint((start.x + 2 * end.x) / 3, (start.y + 2 * end.y) / 3);
}

CZTElement *CZTFreeLineLabel::GetPrevObject()
{
    return m_line;
}

CZTElement *CZTFreeLineLabel::GetNextObject()
{
    return m_line;
}

CZTElement *CZTFreeLineLabel::GetOwnerLine()
{
    return m_line;
}

int CZTFreeLineLabel::GetHorizBinding()
{
    return m_line ? m_line->GetHorizBinding() : 0;
}

int CZTFreeLineLabel::GetVertBinding()
{
    return m_line ? m_line->GetVertBinding() : 0;
}

} // namespace kvx
