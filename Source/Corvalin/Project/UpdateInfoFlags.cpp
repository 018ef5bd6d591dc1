#include "Corvalin/Project/UpdateInfoFlags.h"

#include <algorithm>
#include <utility>

namespace kvx {

namespace update_info_flags {

std::size_t hashOfReported(const CDataUnknown *object)
{
    // A step reports objects made one after another, which lie side by side: the objects of
    // one 64 KB stretch keep their order in a run of slots, placed by a hash of the stretch,
    // so that the step's reports meet slots that are still in the cache.
    const auto address = reinterpret_cast<std::uintptr_t>(object);
    const std::uintptr_t stretch = (address >> 16) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>((address >> 4) + (stretch >> 32));
}

} // namespace update_info_flags

std::size_t CUpdateFlagTable::slotOf(const CDataUnknown *object) const
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = update_info_flags::hashOfReported(object) & mask;
    // An erased entry keeps its slot (its object is null), so that the objects filed after it
    // along the same run are still found.
    while (m_slots[slot] != 0 && m_entries[m_slots[slot] - 1].object != object)
        slot = (slot + 1) & mask;
    return slot;
}

std::size_t CUpdateFlagTable::freeSlotOf(const CDataUnknown *object) const
{
    // Only the slots are read: the entries met on the way (objects elsewhere in memory) are
    // not compared.
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = update_info_flags::hashOfReported(object) & mask;
    while (m_slots[slot] != 0)
        slot = (slot + 1) & mask;
    return slot;
}

int *CUpdateFlagTable::Find(const CDataUnknown *object)
{
    if (m_slots.empty() || !object)
        return nullptr;
    if (m_lastFound < m_entries.size() && m_entries[m_lastFound].object == object)
        return &m_entries[m_lastFound].flags;
    const std::uint32_t index = m_slots[slotOf(object)];
    if (index == 0)
        return nullptr;
    m_lastFound = index - 1;
    return &m_entries[index - 1].flags;
}

std::pair<int *, bool> CUpdateFlagTable::Insert(CDataUnknown *object, int flags)
{
    if (m_lastFound < m_entries.size() && m_entries[m_lastFound].object == object)
        return {&m_entries[m_lastFound].flags, false};
    // At most half the slots are taken, counting erased entries. One walk along the object's
    // run finds its entry or the slot it takes (growing first, so that the slot stays).
    if ((m_entries.size() + 1) * 2 > m_slots.size())
        grow();
    const std::size_t slot = slotOf(object);
    if (const std::uint32_t index = m_slots[slot]) {
        m_lastFound = index - 1;
        return {&m_entries[index - 1].flags, false};
    }
    m_entries.push_back({object, flags});
    m_slots[slot] = static_cast<std::uint32_t>(m_entries.size());
    m_lastFound = m_entries.size() - 1;
    ++m_live;
    return {&m_entries.back().flags, true};
}

int *CUpdateFlagTable::InsertUnfiled(CDataUnknown *object, int flags)
{
    if ((m_entries.size() + 1) * 2 > m_slots.size())
        grow();
    m_slots[freeSlotOf(object)] = static_cast<std::uint32_t>(m_entries.size() + 1);
    m_entries.push_back({object, flags});
    m_lastFound = m_entries.size() - 1;
    ++m_live;
    return &m_entries.back().flags;
}

bool CUpdateFlagTable::Erase(const CDataUnknown *object)
{
    if (m_slots.empty() || !object)
        return false;
    const std::uint32_t index = m_slots[slotOf(object)];
    if (index == 0)
        return false;
    m_entries[index - 1].object = nullptr;
    --m_live;
    return true;
}

void CUpdateFlagTable::grow()
{
    EntryList kept;
    kept.reserve(std::max<std::size_t>(m_live * 2, 16));
    for (const Entry &entry : m_entries) {
        if (entry.object)
            kept.push_back(entry);
    }
    m_entries = std::move(kept);
    std::size_t tableSize = 32;
    while (tableSize < (m_entries.size() + 1) * 4)
        tableSize *= 2;
    m_slots.assign(tableSize, 0);
    // The kept entries are distinct objects: each takes the first free slot of its run.
    for (std::size_t index = 0; index < m_entries.size(); ++index)
        m_slots[freeSlotOf(m_entries[index].object)] = static_cast<std::uint32_t>(index + 1);
}

} // namespace kvx
