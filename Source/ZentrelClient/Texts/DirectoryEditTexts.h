#pragma once
// The texts of the application's answers to the persons panel (the directory), in the main
// program's table (ClientStrings.h).

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmDirectoryEditText {
inline constexpr std::uint32_t kPlacePersonStep = 43530;  ///< "Place person"
inline constexpr std::uint32_t kNewDirectoryStep = 69520;    ///< "New Directory"
inline constexpr std::uint32_t kModifyDirectoryStep = 69521; ///< "Modify Directory"
} // namespace nmDirectoryEditText

/// A text of the directory answers in the loaded language.
QString directoryEditString(std::uint32_t id);

} // namespace kvx
