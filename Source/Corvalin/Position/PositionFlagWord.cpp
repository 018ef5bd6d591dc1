#include "Corvalin/Position/PositionFlagWord.h"

#include <atomic>

namespace kvx {

namespace position_flag_word {

std::atomic<long> groupMarkedCount{0};
std::atomic<long> owningSubChartCount{0};

/// +1 when `bits` came, -1 when they went, 0 when they stayed as they were.
int countDelta(std::uint32_t before, std::uint32_t after, std::uint32_t bits)
{
    const bool had = (before & bits) != 0;
    const bool has = (after & bits) != 0;
    return has == had ? 0 : (has ? 1 : -1);
}

} // namespace position_flag_word

long CPositionFlagWord::GroupMarked()
{
    return position_flag_word::groupMarkedCount.load(std::memory_order_relaxed);
}

long CPositionFlagWord::OwningSubCharts()
{
    return position_flag_word::owningSubChartCount.load(std::memory_order_relaxed);
}

void CPositionFlagWord::countCounted(std::uint32_t before, std::uint32_t after)
{
    namespace pfw = position_flag_word;
    if (const int delta = pfw::countDelta(before, after, pfPeerGroup))
        XChPosition::CountPeerGroupCandidates(delta);
    if (const int delta = pfw::countDelta(before, after, groupMarkBits))
        pfw::groupMarkedCount.fetch_add(delta, std::memory_order_relaxed);
    if (const int delta = pfw::countDelta(before, after, ownSubChartBit))
        pfw::owningSubChartCount.fetch_add(delta, std::memory_order_relaxed);
}

} // namespace kvx
