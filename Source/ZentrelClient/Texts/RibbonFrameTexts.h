#pragma once
// The texts of the main frame's ribbon that the frame adds of its own: the minimised ribbon's
// command, in the main program's string table (kClientStringTable).

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmRibbonFrameText {
/// The command that minimises the ribbon and shows it whole again (the tab row's menu).
inline constexpr std::uint32_t kMinimizeRibbon = 41500; ///< "Minimize the Ribbon"
} // namespace nmRibbonFrameText

/// A text of the frame's ribbon in the loaded language.
QString ribbonFrameString(std::uint32_t id);

} // namespace kvx
