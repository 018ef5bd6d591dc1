#include "Corvalin/Model/PartList.h"

#include "Corvalin/Model/DataUnknown.h"

#include <algorithm>

namespace kvx {

namespace part_list {
/// A box of a chart with a few dozen fields grows its list a few entries at a time.
constexpr std::size_t minimumGrowth = 4;
} // namespace part_list

int CPartList::classOf(std::size_t at) const
{
    return m_parts[at]->GetClassId();
}

std::size_t CPartList::lowerBound(int classId, int id) const
{
    const auto at =
        std::lower_bound(m_parts.begin(), m_parts.end(), std::pair{classId, id},
                         [](const XPtr<CDataUnknown> &part, const std::pair<int, int> &wanted) {
                             return std::pair{part->GetClassId(), part->GetId()} < wanted;
                         });
    return static_cast<std::size_t>(at - m_parts.begin());
}

CDataUnknown *CPartList::Find(int classId, int id) const
{
    const std::size_t at = lowerBound(classId, id);
    if (at < m_parts.size() && classOf(at) == classId && m_parts[at]->GetId() == id)
        return m_parts[at].Get();
    return nullptr;
}

CDataUnknown *CPartList::First(int classId) const
{
    const std::size_t at = lowerBound(classId, lowestId);
    return at < m_parts.size() && classOf(at) == classId ? m_parts[at].Get() : nullptr;
}

void CPartList::Put(CDataUnknown *part)
{
    const int classId = part->GetClassId();
    const int id = part->GetId();
    const std::size_t at = lowerBound(classId, id);
    if (at < m_parts.size() && classOf(at) == classId && m_parts[at]->GetId() == id) {
        m_parts[at] = XPtr<CDataUnknown>(part);
        return;
    }
    if (m_parts.size() == m_parts.capacity())
        m_parts.reserve(m_parts.size() + std::max(part_list::minimumGrowth, m_parts.size() / 4));
    m_parts.insert(m_parts.begin() + static_cast<std::ptrdiff_t>(at), XPtr<CDataUnknown>(part));
}

bool CPartList::Remove(CDataUnknown *part)
{
    const std::size_t at = lowerBound(part->GetClassId(), part->GetId());
    if (at >= m_parts.size() || m_parts[at].Get() != part)
        return false;
    m_parts.erase(m_parts.begin() + static_cast<std::ptrdiff_t>(at));
    if (m_parts.empty())
        m_parts.shrink_to_fit();
    return true;
}

} // namespace kvx
