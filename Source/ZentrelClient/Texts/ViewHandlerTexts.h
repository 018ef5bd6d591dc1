#pragma once
// The captions of the select tool's context sub-menus of the chart window's stacking-order and
// hyperlink commands, in the main program's table (ClientStrings.h).

#include <cstdint>

namespace kvx::nmViewHandlerText {
inline constexpr std::uint32_t kOrderMenu = 47000;     ///< "&Order"
inline constexpr std::uint32_t kHyperlinkMenu = 47001; ///< "H&yperlink"
} // namespace kvx::nmViewHandlerText
