#pragma once
// The texts of the editing tools' context menus (their titles; the captions of their sub-menus
// as those come), among the main program's texts (ClientStrings.h). Ids 9700 to 9799,
// 74700 to 74709, and 81250 to 81259.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmContextMenuText {
inline constexpr std::uint32_t kSelectTitle = 9700;        ///< "Select Controller Context"
inline constexpr std::uint32_t kSelectNothingTitle = 9701; ///< "Select Controller Sub-chart Context"
inline constexpr std::uint32_t kCommentTitle = 74900;      ///< "Comment Context"
inline constexpr std::uint32_t kTextEditTitle = 74700;      ///< "Text Edit Controller Context"
inline constexpr std::uint32_t kAutoTextMenu = 74701;       ///< "Auto Te&xt"
inline constexpr std::uint32_t kBoxTitle = 81250;           ///< "Box Context"
inline constexpr std::uint32_t kFreeTextTitle = 81251;      ///< "Free Text Controller Context"
inline constexpr std::uint32_t kFreePictureTitle = 81252;   ///< "Free Picture Controller Context"
inline constexpr std::uint32_t kVisibilityMenu = 81253;     ///< "&Visibility"

/// Text `id` in the user interface's language.
QString text(std::uint32_t id);
} // namespace kvx::nmContextMenuText
