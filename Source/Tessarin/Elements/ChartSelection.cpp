// A list selection of chart elements.

#include "Tessarin/Elements/ChartSelection.h"

namespace kvx {

bool CChartSelection::IsSelected(const CZTElement *element) const
{
    return element && m_members.contains(element);
}

void CChartSelection::Select(CZTElement *element)
{
    if (element && m_members.insert(element).second)
        m_elements.AddTail(element);
}

void CChartSelection::Deselect(CZTElement *element)
{
    if (!element || !m_members.erase(element))
        return;
    if (auto at = m_elements.Find(element))
        m_elements.RemoveAt(at);
}

} // namespace kvx
