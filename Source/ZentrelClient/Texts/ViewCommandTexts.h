#pragma once
// The texts of the chart window's branch, level, group and binding commands (their
// undo steps, their dialogs' titles and the captions of their sub-menus), among the main
// program's texts (ClientStrings.h).

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmViewCommandText {
inline constexpr std::uint32_t kShowLevelsTitle = 196; ///< "Show Levels", the dialog's title
inline constexpr std::uint32_t kShowBranchStep = 473;  ///< the collapse toggle's step
inline constexpr std::uint32_t kChangeBindingStep = 590;
/// The sub-menus of the selection's context menu: "&Action" and "&Bind To".
inline constexpr std::uint32_t kActionMenu = 41900;
inline constexpr std::uint32_t kBindToMenu = 41901;
/// The chart's context menu's sub-menu of the chart sheet's pages: "Chart Propert&ies".
inline constexpr std::uint32_t kChartPropertiesMenu = 75100;

/// Text `id` in the user interface's language.
QString text(std::uint32_t id);
} // namespace kvx::nmViewCommandText
