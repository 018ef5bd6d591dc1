#pragma once
// The texts of the application's answers to the staging area, in the main program's table
// (ClientStrings.h): the name of its undo step.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmStagingAreaText {

inline constexpr std::uint32_t kStagingAreaStep = 221; ///< "Staging Area"

/// The id of the step's name, with its text registered (the registration goes wherever the
/// id is used).
std::uint32_t stagingAreaStepId();
/// A text of the staging area's answers in the loaded language.
QString stagingAreaString(std::uint32_t id);

} // namespace kvx::nmStagingAreaText
