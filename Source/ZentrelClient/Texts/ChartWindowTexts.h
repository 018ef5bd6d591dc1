#pragma once
// The texts of the chart window's editing, zoom and find commands, registered with the main
// program's texts.

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmChartWindowText {
inline constexpr std::uint32_t kUndoStep = 398; ///< "&Undo %s", the Undo command's item text
inline constexpr std::uint32_t kRedoStep = 405; ///< "&Redo %s"
} // namespace nmChartWindowText

/// A text of the chart window's commands in the loaded language.
QString chartWindowText(std::uint32_t id);

} // namespace kvx
