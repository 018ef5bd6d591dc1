// A list selection of chart elements.

#include "Tessarin/Elements/ChartSelection.h"

#include <algorithm>

namespace kvx {

bool CChartSelection::IsSelected(const CZTElement *element) const
{
    return element && std::find(m_elements.begin(), m_elements.end(), element) != m_elements.end();
}

void CChartSelection::Select(CZTElement *element)
{
    if (element && !IsSelected(element))
        m_elements.AddTail(element);
}

void CChartSelection::Deselect(CZTElement *element)
{
    if (auto at = m_elements.Find(element))
        m_elements.RemoveAt(at);
}

} // namespace kvx
