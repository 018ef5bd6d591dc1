#include "Tessarin/LayoutRun/ExtChartStyle.h"

namespace kvx {

CExtChartStyle::CExtChartStyle()
    : CChartStyle(0)
{
    m_layoutOptimisation = 0;
}

void CExtChartStyle::Save(long positionId, int branchStyle, int assistantStyle)
{
    m_saved.try_emplace(positionId, SSaved{branchStyle, assistantStyle});
}

const CExtChartStyle::SSaved *CExtChartStyle::Find(long positionId) const
{
    const auto at = m_saved.find(positionId);
    return at == m_saved.end() ? nullptr : &at->second;
}

} // namespace kvx
