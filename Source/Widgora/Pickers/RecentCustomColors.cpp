#include "Widgora/Pickers/RecentCustomColors.h"

#include <algorithm>

namespace kvx {

CRecentCustomColors &CRecentCustomColors::Shared()
{
    static CRecentCustomColors colors;
    return colors;
}

void CRecentCustomColors::Add(std::uint32_t color)
{
    if (std::find(m_colors.begin(), m_colors.end(), color) != m_colors.end())
        return;
    while (m_colors.size() >= kMaxColors)
        m_colors.erase(m_colors.begin());
    m_colors.push_back(color);
}

} // namespace kvx
