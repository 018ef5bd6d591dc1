#include "Tessarin/ZTAuxLine.h"

namespace kvx {

CDRect CZTAuxLine::GetDrawRect()
{
    if (m_points.empty())
        return {};
    CDRect bound(m_points.front().x, m_points.front().y, m_points.front().x, m_points.front().y);
    for (const CDPoint &point : m_points)
        bound.UnionRect(CDRect(point.x, point.y, point.x, point.y));
    return bound;
}

} // namespace kvx
