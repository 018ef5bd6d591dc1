#pragma once

// The order of a box's groups and ordinary children: sided demote groups and sided groups by
// their group bits, demote groups of one side by their demote level.

#include <cstdint>

namespace kvx {

class PositionGroupOrder
{
public:
    /// The group bits of a box's flag word that decide its place.
    static constexpr std::uint32_t groupBits = 0x34000;
    /// The side bits of a group: before the box's other children, or after them.
    static constexpr std::uint32_t firstSide = 0x20000;
    static constexpr std::uint32_t secondSide = 0x10000;

    struct Key
    {
        std::uint32_t bits = 0; ///< the flag word's bits under groupBits
        int level = -1;         ///< the demote level
    };

    /// True when `p` stands before `q`.
    static bool Before(const Key &p, const Key &q);
};

} // namespace kvx
