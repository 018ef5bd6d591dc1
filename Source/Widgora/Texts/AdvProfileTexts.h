#pragma once
// The texts of the "Advanced Profile Settings" dialog.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmAdvProfileText {

inline constexpr std::uint32_t kCaption = 69020;
inline constexpr std::uint32_t kShowGrid = 69021;
inline constexpr std::uint32_t kExcludeFromSelector = 69022;
inline constexpr std::uint32_t kShowForTopBox = 69023;

QString advProfileString(std::uint32_t id);

} // namespace kvx::nmAdvProfileText
