#pragma once
// The texts of the application's answer to the Summary panel, in the main program's table
// (ClientStrings.h).

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmSummaryEditText {
inline constexpr std::uint32_t kEditSummaryStep = 707; ///< "Edit Summary"
} // namespace nmSummaryEditText

/// A text of the summary answer in the loaded language.
QString summaryEditString(std::uint32_t id);

} // namespace kvx
