#pragma once
// The texts of copying, cutting and deleting chart content, in the main program's table
// (ClientStrings.h).

#include <cstdint>

namespace kvx::nmClipboardText {

/// The copy of the selection could not be put together: the clipboard keeps what it held.
inline constexpr std::uint32_t kCopyFailed = 41401;
/// The undo step of clearing one field's value.
inline constexpr std::uint32_t kDeleteField = 478;

} // namespace kvx::nmClipboardText
