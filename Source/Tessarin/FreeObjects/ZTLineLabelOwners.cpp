// The labels owned by their lines: an aux-line label sits on the last straight run of the
// routed line near its end, a free-line label near the end of a straight line or one third
// of the way back along a slanted one. Both take the point as their offset directly: the
// size layout centred them on the origin.

#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/FreeObjects/ZTLineLabel.h"

#include <cmath>

namespace kvx {

CDPoint CZTAuxLineLabel::GetObjOffset(IElementHost *chart)
{
    (void)chart;
    if (!m_auxLine)
        return CDPoint(0, 0);
    const std::vector<CDPoint> &points = m_auxLine->GetPoints();
    const std::size_t count = points.size();
    if (count < 2)
        return CDPoint(0, 0);
    const CDPoint end = points[count - 1];
    std::size_t a = count - 2;
    while (a >= 1) {
        const CDPoint &p = points[a - 1];
        const CDPoint &q = points[a];
        const bool sameX = std::fabs(p.x - q.x) < straightEps && std::fabs(q.x - end.x) < straightEps;
        const bool sameY = std::fabs(p.y - q.y) < straightEps && std::fabs(q.y - end.y) < straightEps;
        if (!sameX && !sameY)
            break;
        --a;
    }
    return GetSegmentLabelPoint(points[a], end);
}

CZTElement *CZTAuxLineLabel::GetPrevObject()
{
    return m_auxLine;
}

CZTElement *CZTAuxLineLabel::GetNextObject()
{
    return m_auxLine;
}

CZTElement *CZTAuxLineLabel::GetOwnerLine()
{
    return m_auxLine;
}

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
