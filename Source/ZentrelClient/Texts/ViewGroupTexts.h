#pragma once
// The texts of the chart window's Create Group command and its group dialog, in the main
// program's table (ClientStrings.h).

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmViewGroupText {
inline constexpr std::uint32_t kGroupBase = 206;       ///< "Group": the base of new names
inline constexpr std::uint32_t kEnterName = 744;       ///< an empty group name
inline constexpr std::uint32_t kNameTaken = 748;       ///< "%1": another group's name
inline constexpr std::uint32_t kCaption = 63020;       ///< the dialog's caption
inline constexpr std::uint32_t kNameLabel = 63021;
inline constexpr std::uint32_t kConditionLabel = 63022;
inline constexpr std::uint32_t kOutsideLabel = 63023;
inline constexpr std::uint32_t kOutsideGrey = 63024;
inline constexpr std::uint32_t kOutsideHide = 63025;
inline constexpr std::uint32_t kHideContent = 63026;
inline constexpr std::uint32_t kBadCondition = 63027; ///< "%1": the reader's message
} // namespace nmViewGroupText

QString viewGroupString(std::uint32_t id);

} // namespace kvx
