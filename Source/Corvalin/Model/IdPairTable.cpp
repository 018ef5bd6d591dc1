// Numbers by object id in an open-addressing table.

#include "Corvalin/Model/IdPairTable.h"

#include "Corvalin/Model/LinearProbing.h"

#include <bit>
#include <limits>
#include <utility>

namespace kvx {

namespace {

constexpr int idPairTableEmpty = std::numeric_limits<int>::min();

} // namespace

std::size_t CIdPairTable::home(int id) const
{
    // Fibonacci hashing: ids drawn one after another land evenly spread over the table.
    return std::size_t((std::uint32_t(id) * 2654435769u) >> m_shift);
}

std::size_t CIdPairTable::slotOf(int id) const
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = home(id);
    while (m_slots[at].id != idPairTableEmpty && m_slots[at].id != id)
        at = (at + 1) & mask;
    return at;
}

void CIdPairTable::grow()
{
    const std::size_t count = m_slots.empty() ? 16 : m_slots.size() * 2;
    std::vector<SSlot> old =
        std::exchange(m_slots, std::vector<SSlot>(count, SSlot{idPairTableEmpty, 0}));
    m_shift = 32 - std::countr_zero(count);
    for (const SSlot &slot : old) {
        if (slot.id != idPairTableEmpty)
            m_slots[slotOf(slot.id)] = slot;
    }
}

void CIdPairTable::Set(int id, int number)
{
    if (id == idPairTableEmpty) {
        m_lowestHeld = true;
        m_lowestNumber = number;
        return;
    }
    if ((m_filled + 1) * 8 > m_slots.size() * 7)
        grow();
    SSlot &slot = m_slots[slotOf(id)];
    if (slot.id == idPairTableEmpty) {
        slot.id = id;
        ++m_filled;
    }
    slot.number = number;
}

void CIdPairTable::Erase(int id)
{
    if (id == idPairTableEmpty) {
        m_lowestHeld = false;
        return;
    }
    if (m_slots.empty())
        return;
    std::size_t at = slotOf(id);
    if (m_slots[at].id != id)
        return;
    // Backward shift: each later entry of the run that may stand in the freed slot moves
    // into it, so that no search ever stops at a hole before its id.
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t next = (at + 1) & mask; m_slots[next].id != idPairTableEmpty;
         next = (next + 1) & mask) {
        if (linear_probing::StaysBehindHole(at, home(m_slots[next].id), next))
            continue;
        m_slots[at] = m_slots[next];
        at = next;
    }
    m_slots[at].id = idPairTableEmpty;
    --m_filled;
}

bool CIdPairTable::Find(int id, int *number) const
{
    if (id == idPairTableEmpty) {
        if (m_lowestHeld && number)
            *number = m_lowestNumber;
        return m_lowestHeld;
    }
    if (m_slots.empty())
        return false;
    const SSlot &slot = m_slots[slotOf(id)];
    if (slot.id != id)
        return false;
    if (number)
        *number = slot.number;
    return true;
}

} // namespace kvx
