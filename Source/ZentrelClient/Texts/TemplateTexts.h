#pragma once
// The texts of applying chart templates to charts (a template named on the command line or in
// the options, the template of the current chart for a new one), in the main program's table
// (ClientStrings.h).

#include <cstdint>

namespace kvx::nmTemplateText {

/// Before a template's parts are matched to the chart's fields: the template, the chart.
inline constexpr std::uint32_t kMatchFields = 9950;
/// The caption of that question.
inline constexpr std::uint32_t kMatchFieldsCaption = 9951;

} // namespace kvx::nmTemplateText
