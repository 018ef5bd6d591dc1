#pragma once
// The texts of the library's small shared pieces (the e-mail password prompt), registered with
// the library's other texts under its name.

#include <cstdint>

namespace kvx::nmSharedPieceText {

/// The password prompt's caption: "Enter E-mail Password".
inline constexpr std::uint32_t kPwdDlgCaption = 55000;
/// The label of its password box: "Password:".
inline constexpr std::uint32_t kPwdDlgLabel = 55001;
/// Its one button: "OK".
inline constexpr std::uint32_t kPwdDlgOk = 55002;

} // namespace kvx::nmSharedPieceText
