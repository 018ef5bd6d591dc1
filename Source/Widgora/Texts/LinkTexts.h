#pragma once
// The texts of the hyperlink properties dialog.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmLinkText {

inline constexpr std::uint32_t kBrowseTip = 5193;   ///< the "..." button's tooltip
inline constexpr std::uint32_t kInsertLink = 5304;  ///< the file dialog's title
inline constexpr std::uint32_t kAllFiles = 5305;    ///< the file dialog's filter
inline constexpr std::uint32_t kCaption = 57100;    ///< the dialog's caption
inline constexpr std::uint32_t kTitleLabel = 57101; ///< "&Title:"
inline constexpr std::uint32_t kLinkLabel = 57102;  ///< "&Link:"

/// A text of the dialog in the loaded language.
QString linkString(std::uint32_t id);

} // namespace kvx::nmLinkText
