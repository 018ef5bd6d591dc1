#include "Corvalin/Model/PartList.h"

#include "Corvalin/Model/DataUnknown.h"

#include <algorithm>
#include <utility>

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
    const XPtr<CDataUnknown> *begin = m_parts.get();
    const auto *at =
        std::lower_bound(begin, begin + m_size, std::pair{classId, id},
                         [](const XPtr<CDataUnknown> &part, const std::pair<int, int> &wanted) {
                             return std::pair{part->GetClassId(), part->GetId()} < wanted;
                         });
    return static_cast<std::size_t>(at - begin);
}

CDataUnknown *CPartList::Find(int classId, int id) const
{
    const std::size_t at = lowerBound(classId, id);
    if (at < m_size && classOf(at) == classId && m_parts[at]->GetId() == id)
        return m_parts[at].Get();
    return nullptr;
}

CDataUnknown *CPartList::First(int classId) const
{
    const std::size_t at = lowerBound(classId, lowestId);
    return at < m_size && classOf(at) == classId ? m_parts[at].Get() : nullptr;
}

void CPartList::Put(CDataUnknown *part)
{
    const int classId = part->GetClassId();
    const int id = part->GetId();
    const std::size_t at = lowerBound(classId, id);
    if (at < m_size && classOf(at) == classId && m_parts[at]->GetId() == id) {
        m_parts[at] = XPtr<CDataUnknown>(part);
        return;
    }
    if (m_size == m_capacity) {
        const std::size_t capacity =
            m_size + std::max(part_list::minimumGrowth, static_cast<std::size_t>(m_size / 4));
        auto grown = std::make_unique<XPtr<CDataUnknown>[]>(capacity);
        std::move(m_parts.get(), m_parts.get() + m_size, grown.get());
        m_parts = std::move(grown);
        m_capacity = static_cast<std::uint32_t>(capacity);
    }
    XPtr<CDataUnknown> *begin = m_parts.get();
    std::move_backward(begin + at, begin + m_size, begin + m_size + 1);
    begin[at] = XPtr<CDataUnknown>(part);
    ++m_size;
}

bool CPartList::Remove(CDataUnknown *part)
{
    const std::size_t at = lowerBound(part->GetClassId(), part->GetId());
    if (at >= m_size || m_parts[at].Get() != part)
        return false;
    XPtr<CDataUnknown> *begin = m_parts.get();
    // The part is let go last, when the list is whole again.
    XPtr<CDataUnknown> removed = std::move(begin[at]);
    std::move(begin + at + 1, begin + m_size, begin + at);
    --m_size;
    begin[m_size] = XPtr<CDataUnknown>();
    if (m_size == 0) {
        m_parts.reset();
        m_capacity = 0;
    }
    return true;
}

void CPartList::Clear()
{
    // Taken out whole first: a part let go may reach back into its box's list.
    std::unique_ptr<XPtr<CDataUnknown>[]> parts = std::move(m_parts);
    m_size = 0;
    m_capacity = 0;
    parts.reset();
}

} // namespace kvx
