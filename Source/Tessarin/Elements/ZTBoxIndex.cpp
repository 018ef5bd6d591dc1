#include "Tessarin/Elements/ZTBoxIndex.h"

#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Elements/ZTGroupBox.h"

#include <cstdint>

namespace kvx {

namespace {
constexpr std::size_t boxIndexFirstSize = 64;
/// The room of the noted list kept from batch to batch: a branch's worth. A whole tree's
/// batch (a chart's build) gives its list back, which would otherwise stay as large as the
/// tree (16 bytes a box) until the chart goes.
constexpr std::size_t boxIndexNotedKeptAtMost = 4096;

std::size_t boxIndexHash(const XChPosition *position)
{
    // Objects lie at least 8 bytes apart: mix the address so that neighbours spread.
    auto bits = reinterpret_cast<std::uintptr_t>(position);
    bits ^= bits >> 33;
    bits *= 0xff51afd7ed558ccdULL;
    bits ^= bits >> 33;
    return static_cast<std::size_t>(bits);
}
} // namespace

std::size_t CZTBoxIndex::slotOf(const XChPosition *position) const
{
    // Linear probing over a power-of-two table: the slot of the position, or the empty slot
    // where it would go.
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = boxIndexHash(position) & mask;
    while (m_slots[slot].position && m_slots[slot].position != position)
        slot = (slot + 1) & mask;
    return slot;
}

void CZTBoxIndex::Reserve(std::size_t count)
{
    std::size_t size = boxIndexFirstSize;
    while (size < 2 * count)
        size *= 2;
    if (size <= m_slots.size())
        return;
    std::vector<Slot> old(size);
    old.swap(m_slots);
    enterAll(old.data(), old.size(), false);
}

void CZTBoxIndex::grow()
{
    Reserve(m_slots.empty() ? boxIndexFirstSize / 2 : m_slots.size());
}

void CZTBoxIndex::enterAll(const Slot *entries, std::size_t count, bool fresh)
{
    // Far enough ahead for the slot to arrive while the entries before it are entered.
    constexpr std::size_t ahead = 16;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = 0; at < count; ++at) {
        if (at + ahead < count) {
            if (const XChPosition *later = entries[at + ahead].position)
                __builtin_prefetch(&m_slots[boxIndexHash(later) & mask], 1);
        }
        const Slot &entry = entries[at];
        if (!entry.position)
            continue;
        if (fresh)
            enter(entry.position, entry.node);
        else
            m_slots[slotOf(entry.position)] = entry;
    }
}

void CZTBoxIndex::Add(CZTGroupBox *node)
{
    ++m_changes;
    m_clearing = false;
    XChPosition *position = node ? node->GetRecord() : nullptr;
    if (!position)
        return;
    // Room is made for the noted nodes as well, so that entering them needs no larger table.
    if (2 * (m_count + m_noted.size() + 1) > m_slots.size())
        grow();
    if (m_batchDepth > 0) {
        m_noted.push_back({position, node});
        return;
    }
    enter(position, node);
}

void CZTBoxIndex::enter(XChPosition *position, CZTGroupBox *node)
{
    Slot &slot = m_slots[slotOf(position)];
    if (slot.position) {
        m_more.emplace(position, node);
        return;
    }
    slot = {position, node};
    ++m_count;
    if (m_byIdKept)
        m_byId.emplace(position->GetID(), position);
}

void CZTBoxIndex::CloseBatch()
{
    if (m_batchDepth > 0 && --m_batchDepth == 0)
        enterNoted();
}

void CZTBoxIndex::enterNoted()
{
    if (m_noted.empty())
        return;
    // Taken out first: should entering fail half way, no node is left noted to be entered
    // twice. The room of a branch's list is kept for the next batch.
    std::vector<Slot> noted;
    noted.swap(m_noted);
    enterAll(noted.data(), noted.size(), true);
    if (noted.capacity() > boxIndexNotedKeptAtMost)
        return;
    noted.clear();
    m_noted.swap(noted);
}

void CZTBoxIndex::eraseSlot(std::size_t slot)
{
    // Backward-shift deletion keeps every probe sequence unbroken without tombstones.
    const std::size_t mask = m_slots.size() - 1;
    std::size_t hole = slot;
    for (std::size_t next = (hole + 1) & mask; m_slots[next].position; next = (next + 1) & mask) {
        const std::size_t home = boxIndexHash(m_slots[next].position) & mask;
        // The entry may fill the hole unless its home lies cyclically in (hole, next].
        const bool homeBetween =
            hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
        if (!homeBetween) {
            m_slots[hole] = m_slots[next];
            hole = next;
        }
    }
    m_slots[hole] = {};
    --m_count;
}

void CZTBoxIndex::Remove(CZTGroupBox *node)
{
    ++m_changes;
    XChPosition *position = node ? node->GetRecord() : nullptr;
    if (m_clearing || !position || m_slots.empty())
        return;
    enterNoted();
    auto range = m_more.equal_range(position);
    for (auto at = range.first; at != range.second; ++at) {
        if (at->second == node) {
            m_more.erase(at);
            return;
        }
    }
    const std::size_t slot = slotOf(position);
    if (m_slots[slot].node != node)
        return;
    // Another node of the position takes the table's place.
    auto other = m_more.find(position);
    if (other != m_more.end()) {
        m_slots[slot].node = other->second;
        m_more.erase(other);
        return;
    }
    eraseSlot(slot);
    if (m_byIdKept)
        forgetId(position);
}

void CZTBoxIndex::forgetId(XChPosition *position)
{
    auto range = m_byId.equal_range(position->GetID());
    for (auto at = range.first; at != range.second; ++at) {
        if (at->second == position) {
            m_byId.erase(at);
            return;
        }
    }
    // The id the position had when it came in has changed since: look for its entry.
    for (auto at = m_byId.begin(); at != m_byId.end(); ++at) {
        if (at->second == position) {
            m_byId.erase(at);
            return;
        }
    }
}

void CZTBoxIndex::PositionsWithId(long id, std::vector<XChPosition *> &out)
{
    out.clear();
    enterNoted();
    if (!m_byIdKept) {
        m_byId.clear();
        m_byId.reserve(m_count);
        for (const Slot &slot : m_slots) {
            if (slot.position)
                m_byId.emplace(slot.position->GetID(), slot.position);
        }
        m_byIdKept = true;
    }
    auto range = m_byId.equal_range(id);
    for (auto at = range.first; at != range.second; ++at) {
        if (at->second->GetID() == id)
            out.push_back(at->second);
    }
}

void CZTBoxIndex::Clear()
{
    ++m_changes;
    std::fill(m_slots.begin(), m_slots.end(), Slot{});
    m_count = 0;
    m_more.clear();
    m_noted.clear();
    m_byId.clear();
    m_byIdKept = false;
    m_clearing = true;
}

CZTGroupBox *CZTBoxIndex::First(XChPosition *position)
{
    if (m_slots.empty() || !position)
        return nullptr;
    enterNoted();
    const Slot &slot = m_slots[slotOf(position)];
    return slot.position ? slot.node : nullptr;
}

void CZTBoxIndex::FirstOfEach(XChPosition *const *positions, std::size_t count,
                              CZTGroupBox **nodes)
{
    if (m_slots.empty()) {
        for (std::size_t at = 0; at < count; ++at)
            nodes[at] = nullptr;
        return;
    }
    enterNoted();
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = 0; at < count; ++at)
        __builtin_prefetch(&m_slots[boxIndexHash(positions[at]) & mask]);
    for (std::size_t at = 0; at < count; ++at) {
        const Slot *slot = positions[at] ? &m_slots[slotOf(positions[at])] : nullptr;
        nodes[at] = slot && slot->position ? slot->node : nullptr;
    }
}

} // namespace kvx
