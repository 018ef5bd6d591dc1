#include "Corvalin/Position/PositionGroupOrder.h"

namespace kvx {

namespace position_group_order {
constexpr std::uint32_t demoteBit = 0x4000;
constexpr std::uint32_t firstSide = PositionGroupOrder::firstSide;
constexpr std::uint32_t secondSide = PositionGroupOrder::secondSide;
constexpr std::uint32_t sidedDemoteFirst = firstSide | demoteBit;
constexpr std::uint32_t sidedDemoteSecond = secondSide | demoteBit;
} // namespace position_group_order

bool PositionGroupOrder::Before(const Key &p, const Key &q)
{
    namespace order = position_group_order;
    const std::uint32_t a = p.bits & groupBits;
    const std::uint32_t b = q.bits & groupBits;
    if (a == b) {
        if (a == order::sidedDemoteFirst)
            return p.level > q.level;
        if (a == order::sidedDemoteSecond)
            return p.level < q.level;
        return false;
    }
    switch (a) {
    case order::sidedDemoteFirst:
        return true;
    case order::firstSide:
        return b != order::sidedDemoteFirst;
    case 0:
        return (b & order::firstSide) == 0;
    case order::secondSide:
        return b == order::sidedDemoteSecond;
    default:
        return false;
    }
}

} // namespace kvx
