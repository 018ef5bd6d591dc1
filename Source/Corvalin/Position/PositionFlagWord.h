#pragma once

// CPositionFlagWord: a box's flag word that keeps the process-wide count of positions that may
// carry pfPeerGroup right whenever the bit comes or goes (set, cleared, read from a stored
// record, put back by an undo), so the end of a step can skip its walk for groups of peers
// when no position holds the bit.

#include "Smorvale/Model/XChPosition.h"

#include <cstdint>

namespace kvx {

class CPositionFlagWord
{
public:
    CPositionFlagWord() = default;
    CPositionFlagWord(const CPositionFlagWord &other)
        : m_bits(other.m_bits)
    {
        if (carries(m_bits))
            XChPosition::CountPeerGroupCandidates(1);
    }
    CPositionFlagWord &operator=(const CPositionFlagWord &other) { return *this = other.m_bits; }
    ~CPositionFlagWord()
    {
        if (carries(m_bits))
            XChPosition::CountPeerGroupCandidates(-1);
    }

    CPositionFlagWord &operator=(std::uint32_t bits)
    {
        if (carries(bits) != carries(m_bits))
            XChPosition::CountPeerGroupCandidates(carries(bits) ? 1 : -1);
        m_bits = bits;
        return *this;
    }
    CPositionFlagWord &operator|=(std::uint32_t bits) { return *this = m_bits | bits; }
    CPositionFlagWord &operator&=(std::uint32_t bits) { return *this = m_bits & bits; }
    operator std::uint32_t() const { return m_bits; }

private:
    static bool carries(std::uint32_t bits) { return (bits & pfPeerGroup) != 0; }

    std::uint32_t m_bits = 0;
};

} // namespace kvx
