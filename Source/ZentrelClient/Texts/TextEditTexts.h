#pragma once
// The texts of the in-place text editor's tool, registered with the main program's texts.

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmTextEditText {
inline constexpr std::uint32_t kSheetTitle = 526;     ///< the format sheet's caption
inline constexpr std::uint32_t kChangeLink = 547;     ///< the step of a link changed
inline constexpr std::uint32_t kFieldFillStep = 696;  ///< the step of a cell's fill changed
inline constexpr std::uint32_t kFieldBorderStep = 697; ///< the step of a cell's border changed
/// The message of a typed text the field cannot take, and its caption.
inline constexpr std::uint32_t kTextRefused = 41100;
inline constexpr std::uint32_t kTextRefusedCaption = 41101;
/// The message of such a text when the editor had to close: the text is not kept.
inline constexpr std::uint32_t kTextDropped = 41102;
} // namespace nmTextEditText

/// A text of the in-place text editor's tool in the loaded language.
QString textEditString(std::uint32_t id);

} // namespace kvx
