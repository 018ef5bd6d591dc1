#pragma once
// The texts of the select tool's header and footer fields and date formats of free texts, and
// the picture choice's messages, registered with the main program's texts. Ids 81150 to 81199
// are these commands' own.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmTextObjectText {
inline constexpr std::uint32_t kChangeDateFormat = 455;   ///< "Change date format"
inline constexpr std::uint32_t kInsertAutoText = 486;     ///< "Insert autotext element"
/// A vacant box's picture field: the picture is the person's, and there is none.
inline constexpr std::uint32_t kVacantPicture = 81150;
/// The model refused the picture chosen.
inline constexpr std::uint32_t kPictureNotSet = 81151;

/// The text of one of those ids (its use links the texts in).
QString text(std::uint32_t id);
} // namespace kvx::nmTextObjectText
