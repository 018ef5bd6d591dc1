#pragma once

// CPositionFlagWord: a box's flag word that keeps the process-wide count of positions that may
// carry pfPeerGroup right whenever the bit comes or goes (set, cleared, read from a stored
// record, put back by an undo), so the end of a step can skip its walk for groups of peers
// when no position holds the bit. It keeps two more counts the same way, of the engine's
// boxes whose word carries a grouping mark (excluded, grouped, second mark) and of those whose
// branch continues on a sub-chart of its own: a chart walks its boxes to set every mark to
// none, or to list the sub-charts its boxes continue on, only while some box has one.

#include "Smorvale/Model/XChPosition.h"

#include <cstdint>

namespace kvx {

class CPositionFlagWord
{
public:
    /// The grouping marks of a box's word (excluded 0x10, grouped 0x20, second mark 0x40).
    static constexpr std::uint32_t groupMarkBits = 0x70;
    /// The bit of a box whose branch continues on a sub-chart of its own.
    static constexpr std::uint32_t ownSubChartBit = 0x1;

    /// How many flag words of the process carry a grouping mark now.
    static long GroupMarked();
    /// How many flag words of the process carry the own-sub-chart bit now.
    static long OwningSubCharts();

    CPositionFlagWord() = default;
    CPositionFlagWord(const CPositionFlagWord &other)
        : m_bits(other.m_bits)
    {
        countChange(0, m_bits);
    }
    CPositionFlagWord &operator=(const CPositionFlagWord &other) { return *this = other.m_bits; }
    ~CPositionFlagWord() { countChange(m_bits, 0); }

    CPositionFlagWord &operator=(std::uint32_t bits)
    {
        countChange(m_bits, bits);
        m_bits = bits;
        return *this;
    }
    CPositionFlagWord &operator|=(std::uint32_t bits) { return *this = m_bits | bits; }
    CPositionFlagWord &operator&=(std::uint32_t bits) { return *this = m_bits & bits; }
    operator std::uint32_t() const { return m_bits; }

private:
    static constexpr std::uint32_t countedBits = pfPeerGroup | groupMarkBits | ownSubChartBit;

    static void countChange(std::uint32_t before, std::uint32_t after)
    {
        if ((before ^ after) & countedBits)
            countCounted(before, after);
    }
    static void countCounted(std::uint32_t before, std::uint32_t after);

    std::uint32_t m_bits = 0;
};

} // namespace kvx
