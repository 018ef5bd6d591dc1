#pragma once
// The texts of the chart-style gallery and of the branch styles it applies, in the main
// program's table (ClientStrings.h).

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmBranchStyleText {
inline constexpr std::uint32_t kChangeChartStyle = 548;   ///< the step of the selected boxes
inline constexpr std::uint32_t kChangeDefaultStyle = 710; ///< the step of the chart's default
/// The progress dialog's caption while the branch styles of every sub-chart are optimised.
inline constexpr std::uint32_t kOptimizingCaption = 831;
inline constexpr std::uint32_t kChartSection = 42100;
inline constexpr std::uint32_t kAssistantSection = 42101;
inline constexpr std::uint32_t kCoManagerSection = 42102;
inline constexpr std::uint32_t kAdvancedSection = 42103;
} // namespace nmBranchStyleText

/// The text of `id` (nmBranchStyleText) in the user interface's language.
QString branchStyleString(std::uint32_t id);

} // namespace kvx
