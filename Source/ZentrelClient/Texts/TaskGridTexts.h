#pragma once
// The column titles of the scheduled-task dialog's grid of chart files, in the main program's
// table (ClientStrings.h).

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmTaskGridText {
inline constexpr std::uint32_t kFileName = 43330;
inline constexpr std::uint32_t kFilePath = 43331;
inline constexpr std::uint32_t kSourceFile = 43332;
inline constexpr std::uint32_t kPublishDate = 43333;
inline constexpr std::uint32_t kLastUpdated = 43334; ///< " Last Updated", its blank kept
inline constexpr std::uint32_t kBoxCount = 43335;
} // namespace nmTaskGridText

/// The text of `id` (nmTaskGridText) in the user interface's language.
QString taskGridString(std::uint32_t id);

} // namespace kvx
