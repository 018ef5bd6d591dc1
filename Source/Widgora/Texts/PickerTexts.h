#pragma once
// The texts of the colour and style pickers and of the colour popup they open.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmPickerText {

inline constexpr std::uint32_t kMoreColors = 5044;     ///< the colour picker's custom entry
inline constexpr std::uint32_t kTransparent = 5055;    ///< the background picker's default entry
inline constexpr std::uint32_t kMoreFillColors = 5232; ///< the background picker's custom entry
inline constexpr std::uint32_t kFillEffects = 5233;    ///< the background picker's sheet entry
inline constexpr std::uint32_t kCustomColorCaption = 59000; ///< the custom colour dialog's title
inline constexpr std::uint32_t kRecentColors = 59001;  ///< the label over the recent colours
inline constexpr std::uint32_t kNoColor = 59002;       ///< the border and line default entry

/// A text of the pickers in the loaded language.
QString pickerString(std::uint32_t id);

} // namespace kvx::nmPickerText
