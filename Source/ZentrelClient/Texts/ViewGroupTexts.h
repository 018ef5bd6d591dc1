#pragma once
// The texts of the chart window's Create Group command (the name it proposes and its name
// refusals), in the main program's table (ClientStrings.h).

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmViewGroupText {
inline constexpr std::uint32_t kGroupBase = 206;       ///< "Group": the base of new names
inline constexpr std::uint32_t kEnterName = 744;       ///< an empty group name
inline constexpr std::uint32_t kNameTaken = 748;       ///< "%1": another group's name
} // namespace nmViewGroupText

QString viewGroupString(std::uint32_t id);

} // namespace kvx
