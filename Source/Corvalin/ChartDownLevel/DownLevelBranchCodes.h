#pragma once

// The codes under which the version 4.1 layout stores branch arrangements: the assistant
// arrangement of an assistant header and the branch arrangement (with its variant) of every
// other box header. Arrangements the layout has no code for are stored as its plain tree.

#include <cstdint>

namespace ZTX {

struct CDownLevelBranchCode
{
    /// A variant that names none: the branch's first distance is given instead.
    static constexpr std::uint16_t noVariant = 0xFFFF;

    std::uint16_t code = 0;
    std::uint16_t variant = 0;
};

/// The file code of an assistant arrangement (kvx::EBranchStyle, 21 + 32 k); 29 for any other.
std::uint16_t DownLevelAssistantCode(std::int32_t assistantStyle);

/// The file code and variant of a branch arrangement (kvx::EBranchStyle); a tree arrangement
/// (0 to 5) whose first distance `firstDistanceUnits` is not 0 keeps no variant.
CDownLevelBranchCode DownLevelBranchCode(std::int32_t branchStyle,
                                         std::int32_t firstDistanceUnits);

} // namespace ZTX
