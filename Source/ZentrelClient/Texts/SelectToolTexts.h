#pragma once
// The texts of the select tool, registered with the main program's texts.

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmSelectToolText {
/// The question before a link of a scheme the link opener does not open is handed on.
inline constexpr std::uint32_t kAskOtherLink = 41000;
/// A local file the link opener does not open (a program, a script, a folder).
inline constexpr std::uint32_t kLocalLinkRefused = 41001;
/// A link the desktop did not take.
inline constexpr std::uint32_t kLinkFailed = 41002;
} // namespace nmSelectToolText

/// A text of the select tool in the loaded language.
QString selectToolString(std::uint32_t id);

} // namespace kvx
