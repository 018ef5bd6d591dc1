#include "Common/Emf/EmfObjectTable.h"

#include <algorithm>

namespace zt::emf {

EmfObjectTable::EmfObjectTable(int capacity)
    : m_capacity(std::clamp(capacity, 1, 65534))
    , m_slots(1)
{}

uint32_t EmfObjectTable::find(const QByteArray &definition)
{
    for (size_t i = 1; i < m_slots.size(); ++i) {
        Slot &slot = m_slots[i];
        if (slot.live && !slot.pinned && slot.definition == definition) {
            slot.lastUse = ++m_clock;
            return uint32_t(i);
        }
    }
    return 0;
}

uint32_t EmfObjectTable::allocate(const QByteArray &definition,
                                  const std::function<bool(uint32_t)> &selected,
                                  uint32_t &evicted)
{
    evicted = 0;
    size_t index = 0;
    for (size_t i = 1; i < m_slots.size() && !index; ++i)
        if (!m_slots[i].live)
            index = i;
    if (!index && int(m_slots.size()) - 1 < m_capacity) {
        m_slots.emplace_back();
        index = m_slots.size() - 1;
    }
    if (!index) {
        uint64_t oldest = UINT64_MAX;
        for (size_t i = 1; i < m_slots.size(); ++i) {
            const Slot &slot = m_slots[i];
            if (!slot.pinned && slot.lastUse < oldest && !selected(uint32_t(i))) {
                oldest = slot.lastUse;
                index = i;
            }
        }
        if (!index)
            return 0;
        evicted = uint32_t(index);
    }
    m_slots[index] = {definition, ++m_clock, true, false};
    m_handles = std::max<uint16_t>(m_handles, uint16_t(index + 1));
    return uint32_t(index);
}

EmfObjectTable::Selection EmfObjectTable::select(const QByteArray &definition, uint32_t current,
                                                 const std::function<bool(uint32_t)> &selected)
{
    Selection out;
    out.index = find(definition);
    if (out.index) {
        if (out.index == current)
            out.index = 0;
        return out;
    }
    out.index = allocate(definition, selected, out.evicted);
    out.created = out.index != 0;
    return out;
}

void EmfObjectTable::pin(uint32_t index)
{
    if (index == 0 || index > 65534)
        return;
    if (m_slots.size() <= index)
        m_slots.resize(index + 1);
    m_slots[index] = {QByteArray(), ++m_clock, true, true};
    m_handles = std::max<uint16_t>(m_handles, uint16_t(index + 1));
}

void EmfObjectTable::release(uint32_t index)
{
    if (index > 0 && index < m_slots.size())
        m_slots[index] = Slot();
}

} // namespace zt::emf
