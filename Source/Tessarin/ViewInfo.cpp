#include "Tessarin/ViewInfo.h"

#include <cmath>
#include <cstdlib>

namespace kvx {

CViewInfo::CViewInfo(double zoom, CZTSelection *selection)
    : m_selection(selection)
    , m_zoom(zoom)
{}

bool CViewInfo::IsSmallBox(const CDRect &rect) const
{
    return rect.Width() * m_zoom < 0.1 && rect.Height() * m_zoom < 0.1;
}

bool CViewInfo::IsSmallTextSize(const CDSize &size, double a, double b) const
{
    return a * m_zoom < 0.05 && b * m_zoom < 0.05 &&
           (size.cx * m_zoom < 0.05 || size.cy * m_zoom < 0.05);
}

bool CViewInfo::IsSmallFont(int points) const
{
    return std::abs(points) * m_zoom < 5;
}

bool CViewInfo::IsSmallLine(const CDPoint &from, const CDPoint &to) const
{
    return std::fabs(from.x - to.x) * m_zoom < 0.01 && std::fabs(from.y - to.y) * m_zoom < 0.01;
}

} // namespace kvx
