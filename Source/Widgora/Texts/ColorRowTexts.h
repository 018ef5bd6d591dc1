#pragma once
// The texts of the catalogue's colour rows: the entries a colour gallery offers for each.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmColorRowText {

inline constexpr std::uint32_t kMoreColors = 5335;
inline constexpr std::uint32_t kTransparent = 5055;
inline constexpr std::uint32_t kMoreLineColors = 5384;
inline constexpr std::uint32_t kNoLine = 5129;
inline constexpr std::uint32_t kLineColor = 5383;
inline constexpr std::uint32_t kMoreBorderColors = 5230;
inline constexpr std::uint32_t kBorderColor = 5228;
inline constexpr std::uint32_t kMoreTextColors = 5469;
inline constexpr std::uint32_t kMoreShadowColors = 5375;
inline constexpr std::uint32_t kMoreHighlightColors = 5377;
inline constexpr std::uint32_t kFillEffects = 5233;
inline constexpr std::uint32_t kMoreFillColors = 5232;

QString colorRowString(std::uint32_t id);

} // namespace kvx::nmColorRowText
