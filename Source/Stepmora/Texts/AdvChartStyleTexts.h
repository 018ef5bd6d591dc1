#pragma once
// The texts of the advanced chart style dialog, registered under the wizards library's name.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmAdvChartStyleText {

// Block 84230 to 84249.
inline constexpr std::uint32_t kCaption = 84230;
inline constexpr std::uint32_t kLineForm = 84231;
inline constexpr std::uint32_t kTreeForm = 84232;
inline constexpr std::uint32_t kLeft = 84233;
inline constexpr std::uint32_t kCenter = 84234;
inline constexpr std::uint32_t kRight = 84235;
inline constexpr std::uint32_t kBanding = 84236;
inline constexpr std::uint32_t kStylesSection = 84237;
inline constexpr std::uint32_t kAlignmentSection = 84238;
inline constexpr std::uint32_t kMaximumSection = 84239;
// The status texts of the image buttons.
inline constexpr std::uint32_t kLineStatus = 84240;
inline constexpr std::uint32_t kTreeStatus = 84241;
inline constexpr std::uint32_t kLeftStatus = 84242;
inline constexpr std::uint32_t kCenterStatus = 84243;
inline constexpr std::uint32_t kRightStatus = 84244;
inline constexpr std::uint32_t kDefaultStatus = 84245;

/// A text of the dialog in the loaded language; empty for an id it does not have.
QString advChartStyleString(std::uint32_t id);

} // namespace kvx::nmAdvChartStyleText
