#pragma once
// The texts of the chart window's Photo Manager command, in the main program's table
// (ClientStrings.h).

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmPhotoManagerCommandText {
inline constexpr std::uint32_t kPhotoManagerStep = 84150; ///< "Photo manager changes"
} // namespace nmPhotoManagerCommandText

/// A text of the Photo Manager command in the loaded language.
QString photoManagerCommandString(std::uint32_t id);

} // namespace kvx
