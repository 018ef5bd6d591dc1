// The line widths of one styles epoch by the box that gives them.

#include "Tessarin/Elements/LineBoxWidths.h"

#include <algorithm>

namespace kvx {

std::size_t CLineBoxWidths::slotOf(const void *box) const
{
    // Boxes lie at least 16 bytes apart: the low bits say nothing.
    const auto key = reinterpret_cast<std::uintptr_t>(box) >> 4;
    return std::size_t((key * 0x9E3779B97F4A7C15ull) >> 20) & (m_slots.size() - 1);
}

bool CLineBoxWidths::Find(std::uint32_t epoch, const void *box, double &width) const
{
    if (epoch != m_epoch || m_slots.empty() || !box)
        return false;
    if (box == m_last.box) {
        width = m_last.width;
        return true;
    }
    for (std::size_t at = slotOf(box);; at = (at + 1) & (m_slots.size() - 1)) {
        const SSlot &slot = m_slots[at];
        if (slot.box == box) {
            width = slot.width;
            m_last = slot;
            return true;
        }
        if (!slot.box)
            return false;
    }
}

void CLineBoxWidths::Note(std::uint32_t epoch, const void *box, double width)
{
    if (!box)
        return;
    if (epoch != m_epoch) {
        m_epoch = epoch;
        m_count = 0;
        std::fill(m_slots.begin(), m_slots.end(), SSlot{nullptr, 0.0});
    }
    m_last = SSlot{box, width};
    // At most half the slots are taken, so that every probe meets a free one soon.
    if ((m_count + 1) * 2 > m_slots.size())
        grow();
    for (std::size_t at = slotOf(box);; at = (at + 1) & (m_slots.size() - 1)) {
        SSlot &slot = m_slots[at];
        if (slot.box == box) {
            slot.width = width;
            return;
        }
        if (!slot.box) {
            slot = SSlot{box, width};
            ++m_count;
            return;
        }
    }
}

void CLineBoxWidths::grow()
{
    std::vector<SSlot> old(std::max<std::size_t>(m_slots.size() * 2, 1024), SSlot{nullptr, 0.0});
    old.swap(m_slots);
    for (const SSlot &slot : old) {
        if (!slot.box)
            continue;
        std::size_t at = slotOf(slot.box);
        while (m_slots[at].box)
            at = (at + 1) & (m_slots.size() - 1);
        m_slots[at] = slot;
    }
}

} // namespace kvx
