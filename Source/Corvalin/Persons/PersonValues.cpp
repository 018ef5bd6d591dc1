#include "Corvalin/Persons/PersonValues.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Persons/PersonValuesAllocator.h"

#include <new>

namespace kvx {

namespace person_values {

using Entries = CPersonValues::Entries;

Entries::iterator lowerBoundOfStandIn(Entries &entries, int id)
{
    return std::lower_bound(
        entries.begin(), entries.end(), id,
        [](const CPersonValues::Entry &entry, int wanted) { return entry.first < wanted; });
}

/// The engine heap group of the value blocks: the blocks of persons made one after another
/// lie side by side.
constexpr std::uint32_t valueBlockGroup = PersonValuesAllocator<char>::heapGroup;

} // namespace person_values

CPersonValues::~CPersonValues()
{
    clear();
}

void CPersonValues::reserveOneMore(std::size_t expected)
{
    const std::uint32_t size = m_block ? m_block->size : 0;
    const std::uint32_t capacity = m_block ? m_block->capacity : 0;
    if (size < capacity)
        return;
    constexpr std::size_t mostExpected = 1024;
    const std::uint32_t grown =
        capacity == 0
            ? static_cast<std::uint32_t>(std::clamp<std::size_t>(expected, 4, mostExpected))
            : capacity + capacity / 2;
    static_assert(alignof(Block) <= 8 && alignof(XPtr<CDataUnknown>) <= 8,
                  "a value block needs 8 bytes' alignment at most");
    void *memory = EngineHeapAllocateObject(
        valuesOffset(grown) + grown * sizeof(XPtr<CDataUnknown>), person_values::valueBlockGroup);
    if (!memory)
        throw std::bad_alloc();
    auto *block = static_cast<Block *>(memory);
    block->size = size;
    block->capacity = grown;
    Block *old = m_block;
    m_block = block;
    if (!old)
        return;
    // The old block's entries move over; the old block keeps no reference.
    const int *oldIds = reinterpret_cast<const int *>(reinterpret_cast<char *>(old) + idsOffset);
    auto *oldValues = reinterpret_cast<XPtr<CDataUnknown> *>(reinterpret_cast<char *>(old) +
                                                             valuesOffset(capacity));
    std::copy(oldIds, oldIds + size, ids());
    for (std::uint32_t index = 0; index < size; ++index) {
        new (values() + index) XPtr<CDataUnknown>(std::move(oldValues[index]));
        oldValues[index].~XPtr<CDataUnknown>();
    }
    EngineHeapFree(old);
}

void CPersonValues::Set(int id, CDataUnknown *value, std::size_t expected)
{
    XPtr<CDataUnknown> kept(value);
    if (m_block) {
        int *first = ids();
        int *at = std::lower_bound(first, first + m_block->size, id);
        if (at != first + m_block->size && *at == id) {
            // What was held goes after the entry holds the new value.
            std::swap(values()[at - first], kept);
            return;
        }
    }
    reserveOneMore(expected);
    int *first = ids();
    const std::uint32_t size = m_block->size;
    const auto index =
        static_cast<std::uint32_t>(std::lower_bound(first, first + size, id) - first);
    XPtr<CDataUnknown> *held = values();
    new (held + size) XPtr<CDataUnknown>();
    for (std::uint32_t at = size; at > index; --at) {
        first[at] = first[at - 1];
        held[at] = std::move(held[at - 1]);
    }
    first[index] = id;
    held[index] = std::move(kept);
    ++m_block->size;
}

XPtr<CDataUnknown> CPersonValues::Take(int id)
{
    XPtr<CDataUnknown> taken;
    if (!m_block)
        return taken;
    int *first = ids();
    const std::uint32_t size = m_block->size;
    int *at = std::lower_bound(first, first + size, id);
    if (at == first + size || *at != id)
        return taken;
    const auto index = static_cast<std::uint32_t>(at - first);
    XPtr<CDataUnknown> *held = values();
    taken = std::move(held[index]);
    for (std::uint32_t next = index + 1; next < size; ++next) {
        first[next - 1] = first[next];
        held[next - 1] = std::move(held[next]);
    }
    held[size - 1].~XPtr<CDataUnknown>();
    --m_block->size;
    return taken;
}

void CPersonValues::clear()
{
    Block *block = m_block;
    if (!block)
        return;
    // The block leaves the table first: letting go of a value may ask the person again.
    m_block = nullptr;
    auto *held = reinterpret_cast<XPtr<CDataUnknown> *>(reinterpret_cast<char *>(block) +
                                                        valuesOffset(block->capacity));
    for (std::uint32_t index = 0; index < block->size; ++index)
        held[index].~XPtr<CDataUnknown>();
    EngineHeapFree(block);
}

CDataUnknown *CPersonValues::StandInOf(int id) const
{
    if (m_oneStandIn)
        return m_oneStandIn->GetId() == id ? m_oneStandIn.Get() : nullptr;
    if (!m_standIns)
        return nullptr;
    const auto at = person_values::lowerBoundOfStandIn(*m_standIns, id);
    return at != m_standIns->end() && at->first == id ? at->second.Get() : nullptr;
}

void CPersonValues::KeepStandIn(int id, CDataUnknown *standIn)
{
    if (!m_standIns) {
        const bool sameField = m_oneStandIn && m_oneStandIn->GetId() == id;
        if ((!m_oneStandIn || sameField) && standIn && standIn->GetId() == id) {
            m_oneStandIn = XPtr<CDataUnknown>(standIn);
            return;
        }
        // A second field's stand-in (or one filed under another id): both go to the list.
        m_standIns = std::make_unique<Entries>();
        if (m_oneStandIn && !sameField) {
            const int oneId = m_oneStandIn->GetId();
            m_standIns->emplace_back(oneId, std::move(m_oneStandIn));
        }
        m_oneStandIn.Release();
    }
    auto at = person_values::lowerBoundOfStandIn(*m_standIns, id);
    if (at == m_standIns->end() || at->first != id)
        at = m_standIns->emplace(at, id, nullptr);
    at->second = XPtr<CDataUnknown>(standIn);
}

XPtr<CDataUnknown> CPersonValues::TakeStandIn(int id)
{
    XPtr<CDataUnknown> taken;
    if (m_oneStandIn) {
        if (m_oneStandIn->GetId() == id)
            taken = std::move(m_oneStandIn);
        return taken;
    }
    if (!m_standIns)
        return taken;
    const auto at = person_values::lowerBoundOfStandIn(*m_standIns, id);
    if (at == m_standIns->end() || at->first != id)
        return taken;
    taken = std::move(at->second);
    m_standIns->erase(at);
    if (m_standIns->empty())
        m_standIns.reset();
    return taken;
}

CPersonValues::Entries CPersonValues::TakeStandIns()
{
    Entries taken;
    if (m_standIns)
        taken.swap(*m_standIns);
    m_standIns.reset();
    if (m_oneStandIn) {
        const int id = m_oneStandIn->GetId();
        taken.emplace_back(id, std::move(m_oneStandIn));
    }
    return taken;
}

} // namespace kvx
