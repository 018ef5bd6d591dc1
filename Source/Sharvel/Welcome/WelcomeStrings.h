#pragma once
// The welcome page's and panel's texts, by their ids in the library's table.

#include <cstdint>

namespace kvx::welcome {

inline constexpr std::uint32_t kCaptionString = 6701;
inline constexpr std::uint32_t kNoRecentString = 6711;
inline constexpr std::uint32_t kSamplesTitleString = 6698;

} // namespace kvx::welcome
