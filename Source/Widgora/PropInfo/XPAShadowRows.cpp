#include "Widgora/PropInfo/XPAShadowRows.h"

#include <algorithm>
#include <cmath>

namespace kvx {

void CXPAShadowOffset::doExchange(bool load)
{
    if (!m_member)
        return;
    if (load) {
        const double points = std::floor(std::fabs(*m_member * 72.0) + 0.5);
        m_value = long(std::min(points, double(kMaxPoints)));
        return;
    }
    *m_member = double(std::min(m_value, kMaxPoints)) / 72.0;
}

void CXPAShadowOffset::setTyped(long points)
{
    m_value = points;
    onStoreCtl();
}

} // namespace kvx
