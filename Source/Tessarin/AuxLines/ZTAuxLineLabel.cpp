// CZTAuxLineLabel: the label takes its point on the line as its offset directly (the size
// layout centred it on the origin).

#include "Tessarin/AuxLines/ZTAuxLineLabel.h"

#include "Tessarin/AuxLines/ZTAuxLine.h"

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

} // namespace kvx
