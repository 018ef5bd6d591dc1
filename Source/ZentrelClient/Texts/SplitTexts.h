#pragma once
// The texts of the split of a chart into sub-charts: the "Create sub-charts" dialog, its
// "Condition" dialog and the split's messages, in the main program's table (ClientStrings.h).

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmSplitText {
inline constexpr std::uint32_t kCaption = 84100;          ///< "Create sub-charts"
inline constexpr std::uint32_t kCreateLabel = 84101;      ///< "Create Sub-charts:"
inline constexpr std::uint32_t kEvery = 84102;            ///< "&Every"
inline constexpr std::uint32_t kUsingField = 84103;       ///< "&Using Field"
inline constexpr std::uint32_t kAtLevel = 84104;          ///< "At &Level"
inline constexpr std::uint32_t kLevelHint = 84105;        ///< "Enter level numbers ..."
inline constexpr std::uint32_t kCondition = 84106;        ///< "&Condition"
inline constexpr std::uint32_t kDefineCondition = 84107;  ///< "Defi&ne Condition..."
inline constexpr std::uint32_t kBranchAtLeast = 84108;    ///< "&Break only if branch has at least"
inline constexpr std::uint32_t kOrMoreBoxes = 84109;      ///< "or more boxes."
inline constexpr std::uint32_t kNameLabel = 84110;        ///< "Name Sub-charts:"
inline constexpr std::uint32_t kFromField = 84111;        ///< "From Field:"
inline constexpr std::uint32_t kNumbered = 84112;         ///< "<Numbered>"
inline constexpr std::uint32_t kApplyTo = 84113;          ///< "Apply to:"
inline constexpr std::uint32_t kEntireChart = 84114;      ///< "En&tire chart"
inline constexpr std::uint32_t kActiveSubChart = 84115;   ///< "&Active sub-chart"
inline constexpr std::uint32_t kSelection = 84116;        ///< "&Selection"
inline constexpr std::uint32_t kShowPanel = 84117;        ///< "Show Sub-chart panel"
inline constexpr std::uint32_t kInvalidLevels = 84118;    ///< "Please enter valid level(s)"
inline constexpr std::uint32_t kBranchRange = 84119;      ///< "%1" and "%2" the bounds
inline constexpr std::uint32_t kConditionCaption = 84120; ///< "Condition"
inline constexpr std::uint32_t kConstants = 84121;        ///< "Co&nstants..."
inline constexpr std::uint32_t kCannotSplitLevel = 84122; ///< "The chart cannot be split ..."
inline constexpr std::uint32_t kNoPositions = 84123;      ///< "Cannot split - no positions ..."
} // namespace nmSplitText

/// The text of `id` (nmSplitText) in the user interface's language.
QString splitString(std::uint32_t id);

} // namespace kvx
