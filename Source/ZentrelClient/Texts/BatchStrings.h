#pragma once
// The texts of the command-line runs that need no window (printing, publishing, stored tasks,
// refreshing, importing quietly) and of the stored-task database, in the main program's table
// (ClientStrings.h).

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmBatchText {

/// A publish found no publisher of its target.
inline constexpr std::uint32_t kNoPublishers = 111;
/// The empty task database the program ships is not there: the file name.
inline constexpr std::uint32_t kInputFileNotFound = 591;
/// A chart could not be refreshed from its data source: the file.
inline constexpr std::uint32_t kRefreshFailed = 596;
/// A run asked for what this system does not have yet: what, then the file it was for.
inline constexpr std::uint32_t kNotBuilt = 9400;
/// The task number, the database.
inline constexpr std::uint32_t kTaskNotFound = 9401;
/// The task number.
inline constexpr std::uint32_t kTaskWithoutPaths = 9402;
/// The database, why.
inline constexpr std::uint32_t kTaskDatabaseDamaged = 9403;
/// The database folder or file could not be made: the path, why.
inline constexpr std::uint32_t kTaskDatabaseNotMade = 9404;
/// The chart has no data source: the file.
inline constexpr std::uint32_t kNoDataSource = 9405;
/// The refreshed chart could not be saved: the file.
inline constexpr std::uint32_t kRefreshSaveFailed = 9406;
/// A print to "PDF" without a file to print into.
inline constexpr std::uint32_t kPdfWithoutFile = 9407;
/// An existing print file is kept without "-y": the file.
inline constexpr std::uint32_t kPrintFileKept = 9408;
/// The PDF file cannot be written there: the file, the chart.
inline constexpr std::uint32_t kPrintFileNotWritable = 9410;
/// A command line for a run without a window was not understood: nothing was done.
inline constexpr std::uint32_t kBatchLineRefused = 9409;
/// What is missing, named in kNotBuilt.
inline constexpr std::uint32_t kWhatImport = 9420;
inline constexpr std::uint32_t kWhatRefresh = 9421;
inline constexpr std::uint32_t kWhatExport = 9422;
inline constexpr std::uint32_t kWhatPublish = 9423;
inline constexpr std::uint32_t kWhatTemplate = 9424;

/// The text `id` in the loaded language (its registration is in the same file, so that
/// every user of the texts links it).
QString batchString(std::uint32_t id);

} // namespace kvx::nmBatchText
