#pragma once
// The texts of the editing tools' context menus (their titles; the captions of their sub-menus
// as those come), among the main program's texts (ClientStrings.h). Ids 9700 to 9799, and
// 74700 to 74709.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmContextMenuText {
inline constexpr std::uint32_t kSelectTitle = 9700;        ///< "Select Controller Context"
inline constexpr std::uint32_t kSelectNothingTitle = 9701; ///< "Select Controller Sub-chart Context"
inline constexpr std::uint32_t kCommentTitle = 74900;      ///< "Comment Context"
inline constexpr std::uint32_t kTextEditTitle = 74700;      ///< "Text Edit Controller Context"
inline constexpr std::uint32_t kAutoTextMenu = 74701;       ///< "Auto Te&xt"

/// Text `id` in the user interface's language.
QString text(std::uint32_t id);
} // namespace kvx::nmContextMenuText
