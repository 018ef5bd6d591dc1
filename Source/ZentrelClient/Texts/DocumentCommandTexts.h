#pragma once
// The texts of the chart document's commands (the view options the chart keeps, discarding
// changes, a new chart, field definitions and formulas), in the main program's table
// (ClientStrings.h).

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmDocumentText {

/// The default name of a new chart ("%d": a number).
inline constexpr std::uint32_t kChartNameFormat = 65;
inline constexpr std::uint32_t kNameIsEmpty = 184;
/// The words the grid's and the ruler's steps are named from: "Show Grid", "Hide Ruler".
inline constexpr std::uint32_t kShowWord = 755;
inline constexpr std::uint32_t kHideWord = 756;
inline constexpr std::uint32_t kGridWord = 757;
inline constexpr std::uint32_t kRulerWord = 758;
inline constexpr std::uint32_t kDefineFieldsStep = 445;
inline constexpr std::uint32_t kRecalculateStep = 490;
inline constexpr std::uint32_t kAutoRecalcStep = 491;
inline constexpr std::uint32_t kFieldDefsLocked = 751;
/// The name of the picture field the photo manager adds ("Photo", then "Photo1" ...).
inline constexpr std::uint32_t kPhotoFieldName = 557;
/// The fields of an org-unit chart and the progress dialog's caption while it is built.
inline constexpr std::uint32_t kOrgUnitField = 659;
inline constexpr std::uint32_t kHeadcountField = 113;
inline constexpr std::uint32_t kCreatingOrgUnitChart = 673;
/// The warnings before a refresh clears the change list, the staging entries or both.
inline constexpr std::uint32_t kRefreshTrackingList = 883;
inline constexpr std::uint32_t kRefreshTrackingAndStaging = 1008;
inline constexpr std::uint32_t kRefreshStaging = 1007;
/// The step of the comments switch, the same in both directions.
inline constexpr std::uint32_t kShowCommentsStep = 9500;
/// The step that adds a chart to the file, the new-chart dialog's title and its controls.
inline constexpr std::uint32_t kNewChartStep = 9501;
inline constexpr std::uint32_t kNewChartTitle = 9502;
inline constexpr std::uint32_t kChartNameLabel = 9503;
inline constexpr std::uint32_t kCopyBranchOption = 9504;
inline constexpr std::uint32_t kChartNotMade = 9505;
/// Discarding changes when the file cannot be read again.
inline constexpr std::uint32_t kReloadFailed = 9510;
/// The field list refused: formulas using each other in a cycle, an empty name, a name taken.
inline constexpr std::uint32_t kFormulaCycle = 9520;
inline constexpr std::uint32_t kFieldNameEmpty = 9521;
inline constexpr std::uint32_t kFieldNameTaken = 9522;

} // namespace kvx::nmDocumentText

namespace kvx {

/// A text of the document's commands in the loaded language.
QString documentText(std::uint32_t id);

} // namespace kvx
