#pragma once
// The texts of the colour and style pickers and of the colour popup they open.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmPickerText {

inline constexpr std::uint32_t kMoreColors = 5044;     ///< the colour picker's custom entry
inline constexpr std::uint32_t kTransparent = 5055;    ///< the background picker's default entry
inline constexpr std::uint32_t kMoreFillColors = 5232; ///< the background picker's custom entry
inline constexpr std::uint32_t kFillEffects = 5233;    ///< the background picker's sheet entry
inline constexpr std::uint32_t kFillEffectsCaption = 5159; ///< the background sheet's title
inline constexpr std::uint32_t kSampleLabel = 5160;    ///< over the background sheet's sample
inline constexpr std::uint32_t kCustomColorCaption = 59000; ///< the custom colour dialog's title
inline constexpr std::uint32_t kRecentColors = 59001;  ///< the label over the recent colours
inline constexpr std::uint32_t kNoColor = 59002;       ///< the border and line default entry
inline constexpr std::uint32_t kLineWidthCaption = 59003; ///< the custom line width's title
inline constexpr std::uint32_t kLineWidthLabel = 59004;   ///< its label
inline constexpr std::uint32_t kLineWidthRange = 59005;   ///< a width outside 0 to 72 points
inline constexpr std::uint32_t kLineWidthNotNumber = 59006; ///< a text that is no number

/// A text of the pickers in the loaded language.
QString pickerString(std::uint32_t id);

} // namespace kvx::nmPickerText
