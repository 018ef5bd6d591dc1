// The project's index of objects by their 64-bit key, and its unique-number counter.

#include "Corvalin/Project/ProjectKeys.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/LinearProbing.h"
#include "Corvalin/Project/ProjectImpl_p.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace kvx {

namespace {

constexpr std::int64_t projectKeysEmpty = XObject::noKey;
constexpr std::size_t projectKeysFirstSlots = 64;

bool projectKeysStoredNumber(std::int64_t key, std::int32_t *number)
{
    // Keys sort by class, then by the number's 32 bits unsigned: the stored numbers of the
    // project's class are those from 0 to the largest positive one.
    const std::int64_t family = std::int64_t(ciProject) << 32;
    if (key < family || key > (family | 0x7FFFFFFF))
        return false;
    *number = std::int32_t(key & 0x7FFFFFFF);
    return true;
}

} // namespace

CProjectKeys::~CProjectKeys()
{
    Slots held = std::exchange(m_slots, {});
    m_filled = 0;
    release(held);
}

std::size_t CProjectKeys::home(std::int64_t key) const
{
    // Fibonacci hashing: keys drawn one after another (the numbers of one class) land evenly
    // spread over the table.
    return std::size_t((std::uint64_t(key) * 0x9E3779B97F4A7C15ull) >> m_shift);
}

std::size_t CProjectKeys::slotOf(std::int64_t key) const
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = home(key);
    while (m_slots[at].key != projectKeysEmpty && m_slots[at].key != key)
        at = (at + 1) & mask;
    return at;
}

void CProjectKeys::grow()
{
    const std::size_t count = m_slots.empty() ? projectKeysFirstSlots : m_slots.size() * 2;
    Slots old = std::exchange(m_slots, Slots(count));
    for (SSlot &slot : m_slots)
        slot.key = projectKeysEmpty;
    m_shift = 64 - std::countr_zero(m_slots.size());
    for (SSlot &slot : old) {
        if (slot.key != projectKeysEmpty) {
            SSlot &to = m_slots[slotOf(slot.key)];
            to.key = slot.key;
            to.object = std::move(slot.object);
        }
    }
}

void CProjectKeys::noteNumber(std::int64_t key)
{
    std::int32_t number = 0;
    if (m_highestKnown && projectKeysStoredNumber(key, &number))
        m_highest = std::max(m_highest, number);
}

void CProjectKeys::RegisterKey(XObject *object)
{
    if (!object)
        return;
    const std::int64_t key = object->GetKey64();
    if (key == XObject::noKey)
        return;
    if ((m_filled + 1) * 8 > m_slots.size() * 7)
        grow();
    SSlot &slot = m_slots[slotOf(key)];
    // The object that held the key goes only once the table is whole again: it may
    // unregister on its way out.
    XPtr<XObject> replaced = std::exchange(slot.object, XPtr<XObject>(object));
    if (slot.key == projectKeysEmpty) {
        slot.key = key;
        ++m_filled;
    }
    noteNumber(key);
    // Keys of the project's own class carry unique numbers: later numbers are larger.
    const auto classId = static_cast<std::int32_t>(key >> 32);
    const auto number = static_cast<std::int32_t>(key & 0xFFFFFFFF);
    if (classId == ciProject && number > m_impl.version.UniqueNumber())
        m_impl.version.UniqueNumber() = number;
}

void CProjectKeys::UnregisterKey(XObject *object)
{
    if (!object || m_slots.empty())
        return;
    const std::int64_t key = object->GetKey64();
    std::size_t at = slotOf(key);
    // Another object registered under the same key later keeps its entry.
    if (m_slots[at].key != key || m_slots[at].object.Get() != object)
        return;
    // The object may go with its entry's reference: the table is mended before that.
    XPtr<XObject> dropped = std::move(m_slots[at].object);
    std::int32_t number = 0;
    if (projectKeysStoredNumber(key, &number) && number == m_highest)
        m_highestKnown = false;
    // Backward shift: each later entry of the run that may stand in the freed slot moves
    // into it, so that no search ever stops at a hole before its key.
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t next = (at + 1) & mask; m_slots[next].key != projectKeysEmpty;
         next = (next + 1) & mask) {
        if (linear_probing::StaysBehindHole(at, home(m_slots[next].key), next))
            continue;
        m_slots[at].key = m_slots[next].key;
        m_slots[at].object = std::move(m_slots[next].object);
        at = next;
    }
    m_slots[at].key = projectKeysEmpty;
    --m_filled;
}

XObject *CProjectKeys::FindByUniqueKey(std::int64_t key) const
{
    if (m_slots.empty() || key == projectKeysEmpty)
        return nullptr;
    const SSlot &slot = m_slots[slotOf(key)];
    return slot.key == key ? slot.object.Get() : nullptr;
}

int CProjectKeys::NextKeyNumber()
{
    return ++m_impl.version.UniqueNumber();
}

std::int32_t CProjectKeys::GetUniqueNumber() const
{
    return m_impl.version.UniqueNumber();
}

std::int32_t CProjectKeys::HighestNumber() const
{
    if (!m_highestKnown) {
        m_highest = 0;
        for (const SSlot &slot : m_slots) {
            std::int32_t number = 0;
            if (slot.key != projectKeysEmpty && projectKeysStoredNumber(slot.key, &number))
                m_highest = std::max(m_highest, number);
        }
        m_highestKnown = true;
    }
    return m_highest;
}

void CProjectKeys::release(Slots &table)
{
    std::vector<SSlot *> held;
    for (SSlot &slot : table) {
        if (slot.key != projectKeysEmpty)
            held.push_back(&slot);
    }
    std::sort(held.begin(), held.end(),
              [](const SSlot *a, const SSlot *b) { return a->key > b->key; });
    for (SSlot *slot : held)
        slot->object.Release();
    Slots().swap(table);
}

void CProjectKeys::Forget(bool keepShared)
{
    Slots dropped = std::exchange(m_slots, {});
    m_filled = 0;
    m_shift = 64;
    m_highest = 0;
    m_highestKnown = true;
    if (keepShared) {
        for (CDataUnknown *kept : {m_impl.collections.BuiltInCriteria().Get(),
                                   m_impl.collections.BuiltInExpGroup().Get()}) {
            if (kept && !kept->IsDeleted())
                RegisterKey(kept);
        }
    }
    release(dropped);
}

} // namespace kvx
