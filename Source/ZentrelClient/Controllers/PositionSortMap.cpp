#include "ZentrelClient/Controllers/PositionSortMap.h"

#include "Smorvale/Model/XChPosition.h"

#include <algorithm>

namespace kvx {

bool CPositionSortMap::Add(XChPosition *position)
{
    XPtr<XChPosition> manager;
    if (!position || !position->GetParent(&manager) || !manager)
        return false;
    // The chart's hidden main root holds the top boxes: they are roots, not subordinates.
    if (XPtr<XChPosition> above; !manager->GetParent(&above) || !above)
        return false;
    auto group = std::find_if(m_groups.begin(), m_groups.end(), [&manager](const auto &entry) {
        return entry.first.Get() == manager.Get();
    });
    if (group == m_groups.end()) {
        m_groups.emplace_back(manager, std::vector<XPtr<XChPosition>>{});
        group = std::prev(m_groups.end());
    }
    group->second.emplace_back(position);
    return true;
}

} // namespace kvx
