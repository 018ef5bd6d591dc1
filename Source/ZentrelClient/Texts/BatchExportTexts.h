#pragma once
// The texts of the export of a chart that a stored task runs from the command line, in the
// main program's table (ClientStrings.h).

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmBatchExportText {

/// The target's format has no exporter here: the target file, the chart.
inline constexpr std::uint32_t kFormatNotBuilt = 41600;
/// The export exists but not its way of writing into an existing file: the mode, the target.
inline constexpr std::uint32_t kWriteModeNotBuilt = 41601;
/// A table export whose task holds no table of fields: the task, the target.
inline constexpr std::uint32_t kNoTableDefinition = 41602;
/// The target exists and was kept without "-y": the target.
inline constexpr std::uint32_t kTargetKept = 41603;
/// The target's folder is missing or read-only: the target, the chart.
inline constexpr std::uint32_t kTargetNotWritable = 41604;
/// The chart could not be written into the target: the target, the chart.
inline constexpr std::uint32_t kExportFailed = 41605;
/// The chart has no boxes to put in a table: the chart.
inline constexpr std::uint32_t kNothingToExport = 41606;
/// An export task without a target file: the task.
inline constexpr std::uint32_t kNoTarget = 41607;

/// The text `id` in the loaded language.
QString batchExportString(std::uint32_t id);

} // namespace kvx::nmBatchExportText
