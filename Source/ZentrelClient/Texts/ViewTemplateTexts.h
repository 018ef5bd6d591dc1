#pragma once
// The texts of the chart window's template and page operations (applying a template file,
// storing the page setup), in the main program's table (ClientStrings.h).

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmViewTemplateText {
inline constexpr std::uint32_t kApplyTitle = 283;    ///< the open dialog's title
inline constexpr std::uint32_t kFilter = 326;        ///< the open dialog's filter
inline constexpr std::uint32_t kPageSetupStep = 711; ///< the step of a stored page setup
inline constexpr std::uint32_t kApplyStep = 62184;   ///< the step of an applied template
/// A chosen file that is no template or is damaged: "%1" its path.
inline constexpr std::uint32_t kNotATemplate = 75500;
} // namespace nmViewTemplateText

/// The text of `id` (nmViewTemplateText) in the user interface's language.
QString viewTemplateString(std::uint32_t id);

} // namespace kvx
