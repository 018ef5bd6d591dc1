#pragma once
// The texts of the application's answers to the staging area, in the main program's table
// (ClientStrings.h): the name of its undo step.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmStagingAreaText {

inline constexpr std::uint32_t kStagingAreaStep = 221; ///< "Staging Area"

/// A text of the staging area's answers in the loaded language.
QString stagingAreaString(std::uint32_t id);

} // namespace kvx::nmStagingAreaText
