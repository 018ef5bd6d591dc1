#include "Corvalin/Model/PointerTable.h"

#include <cstdint>

namespace kvx {

namespace pointer_table {

constexpr std::size_t firstCapacity = 64;

} // namespace pointer_table

CPointerTable::~CPointerTable() = default;

std::size_t CPointerTable::indexOf(const void *key) const
{
    // Fibonacci hashing: the multiply carries every bit of the address into the high bits of
    // the product, which the shift keeps. (Its low bits would repeat the address's: objects of
    // one size class sit a fixed stride apart, and would crowd a few runs of slots.)
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> m_shift);
}

const CPointerTable::Slot *CPointerTable::slotOf(const void *key) const
{
    if (!key || m_size == 0)
        return nullptr;
    const Slot &slot = placeOf(key);
    return slot.key ? &slot : nullptr;
}

CPointerTable::Slot &CPointerTable::placeOf(const void *key) const
{
    std::size_t at = indexOf(key);
    while (m_slots[at].key && m_slots[at].key != key)
        at = (at + 1) & (m_capacity - 1);
    return m_slots[at];
}

void *CPointerTable::Find(const void *key, void *missing) const
{
    const Slot *slot = slotOf(key);
    return slot ? slot->answer : missing;
}

bool CPointerTable::Put(const void *key, void *answer, void **previous)
{
    if (!key)
        return false;
    if ((m_size + 1) * 2 > m_capacity)
        grow();
    Slot &slot = placeOf(key);
    if (slot.key) {
        if (previous)
            *previous = slot.answer;
        slot.answer = answer;
        return false;
    }
    slot.key = key;
    slot.answer = answer;
    ++m_size;
    return true;
}

bool CPointerTable::Insert(const void *key)
{
    if (!key)
        return false;
    if ((m_size + 1) * 2 > m_capacity)
        grow();
    Slot &slot = placeOf(key);
    if (slot.key)
        return false;
    slot.key = key;
    slot.answer = const_cast<void *>(key);
    ++m_size;
    return true;
}

void CPointerTable::grow()
{
    const std::size_t capacity = m_capacity ? m_capacity * 2 : pointer_table::firstCapacity;
    std::unique_ptr<Slot[]> old = std::move(m_slots);
    const std::size_t oldCapacity = m_capacity;
    m_slots = std::make_unique<Slot[]>(capacity); // value-initialised: every key null
    m_capacity = capacity;
    m_shift = 64;
    for (std::size_t size = capacity; size > 1; size >>= 1)
        --m_shift;
    for (std::size_t at = 0; at < oldCapacity; ++at) {
        if (old[at].key)
            placeOf(old[at].key) = old[at];
    }
}

void CPointerTable::Clear()
{
    m_slots.reset();
    m_capacity = 0;
    m_shift = 64;
    m_size = 0;
}

void CPointerTable::ForEach(void (*visit)(const void *key, void *answer, void *context),
                            void *context) const
{
    for (std::size_t at = 0; at < m_capacity; ++at) {
        if (m_slots[at].key)
            visit(m_slots[at].key, m_slots[at].answer, context);
    }
}

} // namespace kvx
