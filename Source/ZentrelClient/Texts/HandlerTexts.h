#pragma once
// The undo texts of the chart window's label and anchor commands and the captions of the
// context sub-menus of its handler commands, in the main program's table (ClientStrings.h).

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmHandlerText {
inline constexpr std::uint32_t kUnanchor = 538;        ///< "Unanchor"
inline constexpr std::uint32_t kAnchor = 539;          ///< "Anchor"
inline constexpr std::uint32_t kAddLabels = 943;       ///< "Add Labels"
inline constexpr std::uint32_t kDeleteLabels = 944;    ///< "Delete Connector Labels"
inline constexpr std::uint32_t kEditLabel = 945;       ///< "Edit Connector Label"
/// The select tool's context sub-menus of these commands.
inline constexpr std::uint32_t kLabelMenu = 44000;     ///< "La&bel"
inline constexpr std::uint32_t kCommentMenu = 44001;   ///< "Co&mment"
inline constexpr std::uint32_t kAnchorMenu = 44002;    ///< "Ancho&r"
inline constexpr std::uint32_t kOrderMenu = 47000;     ///< "&Order"
inline constexpr std::uint32_t kHyperlinkMenu = 47001; ///< "H&yperlink"
} // namespace nmHandlerText

/// A text of the handlers in the loaded language.
QString handlerString(std::uint32_t id);

} // namespace kvx
