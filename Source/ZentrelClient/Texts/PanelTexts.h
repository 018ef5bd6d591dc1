#pragma once
// The texts of the main window's panels and of its modes, in the main program's table
// (ClientStrings.h): the captions of the panels whose contents come later and what such a
// panel says meanwhile, and the report manager's messages and step names.

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmPanelText {
/// What a panel whose contents are not built says.
inline constexpr std::uint32_t kNotAvailableYet = 10000;
/// The captions, 10001 to 10015 by panel id less 99 (10001 the profile panel, 100).
inline constexpr std::uint32_t kFirstCaption = 10001;
// The report manager's messages and steps.
inline constexpr std::uint32_t kDeleteReportQuestion = 234; ///< "... delete the report "%s"?"
inline constexpr std::uint32_t kCreateReportStep = 712;     ///< "Create report"
inline constexpr std::uint32_t kDeleteReportStep = 714;     ///< "Delete report"
inline constexpr std::uint32_t kSetReportStep = 716;        ///< "Set report"
inline constexpr std::uint32_t kReportNameTaken = 731;      ///< "A report name "%s" already ..."
inline constexpr std::uint32_t kEnterReportName = 732;      ///< "Please enter a report name"
/// The step of the frame's Snap To Chart.
inline constexpr std::uint32_t kSnapToChartStep = 327; ///< "Snap to chart"
} // namespace nmPanelText

/// A text of the panels in the loaded language.
QString panelString(std::uint32_t id);

} // namespace kvx
