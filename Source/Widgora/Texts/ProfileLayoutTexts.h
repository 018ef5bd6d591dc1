#pragma once
// The texts of the composite profile layout dialog.

#include "Widgora/Texts/FtpTexts.h"

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmProfileLayoutText {

inline constexpr std::uint32_t kNameColumn = nmFtpText::kNameColumn; ///< "Name" (5260)
inline constexpr std::uint32_t kWidthColumn = 5189;                  ///< "Width"
inline constexpr std::uint32_t kCaption = 60000;     ///< "Composite Profile Layout"
inline constexpr std::uint32_t kRows = 60001;        ///< "&Rows"
inline constexpr std::uint32_t kColumns = 60002;     ///< "&Columns"
inline constexpr std::uint32_t kEditColumns = 60003; ///< "Edit Columns"
inline constexpr std::uint32_t kFixedWidth = 60004;  ///< "&Use fixed width columns"
inline constexpr std::uint32_t kWidthFormat = 60005; ///< "%1 %" (a share in percent)

/// A text of the dialog in the loaded language.
QString profileLayoutString(std::uint32_t id);

} // namespace kvx::nmProfileLayoutText
