#pragma once
// The texts of the composite profile's format sheet.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmProfileFormatText {

inline constexpr std::uint32_t kSheetCaption = 4625; ///< "Composite Profile Format"

// The library's own texts of the sheet (block 82500 to 82549).
inline constexpr std::uint32_t kShowProfileName = 82500;
inline constexpr std::uint32_t kFont = 82501;
inline constexpr std::uint32_t kFontSheetCaption = 82502;

QString profileFormatString(std::uint32_t id);

} // namespace kvx::nmProfileFormatText
