#pragma once
// The texts of the chart window's editing tools, registered with the main program's texts.

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmEditingText {
inline constexpr std::uint32_t kCreateCount = 52;    ///< "Create: %d", the position tools' count
inline constexpr std::uint32_t kShowLevelStep = 439; ///< the step of showing levels
/// The tracking text of a rectangle and of a line (chart units).
inline constexpr std::uint32_t kTrackRect = 9600;
inline constexpr std::uint32_t kTrackLine = 9601;
} // namespace nmEditingText

/// A text of the editing tools in the loaded language.
QString editingString(std::uint32_t id);

} // namespace kvx
