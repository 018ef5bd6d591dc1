#pragma once
// The texts of the report settings sheet's Sorting, Criteria and Range pages.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmReportPagesText {

inline constexpr std::uint32_t kRangeRefused = 5059;     // the range's top below its bottom
inline constexpr std::uint32_t kSortByFields = 5288;     // "&Sort by fields:"
inline constexpr std::uint32_t kSortBy = 5459;           // "Sort by"
inline constexpr std::uint32_t kSortNarrative = 68000;
inline constexpr std::uint32_t kAscending = 68001;
inline constexpr std::uint32_t kDescending = 68002;
inline constexpr std::uint32_t kCriteriaNarrative = 68003;
inline constexpr std::uint32_t kRangeNarrative = 68004;
inline constexpr std::uint32_t kRangeTop = 68005;
inline constexpr std::uint32_t kRangeBottom = 68006;
inline constexpr std::uint32_t kTopOfChart = 68007;
inline constexpr std::uint32_t kTopSelf = 68008;
inline constexpr std::uint32_t kTopLevelUp = 68009;
inline constexpr std::uint32_t kTopLevelDown = 68010;
inline constexpr std::uint32_t kBottomOfChart = 68011;
inline constexpr std::uint32_t kBottomSelf = 68012;
inline constexpr std::uint32_t kBottomLevelUp = 68013;
inline constexpr std::uint32_t kBottomLevelDown = 68014;
inline constexpr std::uint32_t kIncludePeers = 68015;
inline constexpr std::uint32_t kCountOutOfRange = 68016; // "%1" and "%2": the bounds

/// A text of the Sorting, Criteria and Range pages in the loaded language.
QString reportPagesString(std::uint32_t id);

} // namespace kvx::nmReportPagesText
