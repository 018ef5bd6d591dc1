#pragma once
// The main program's texts, registered under the library name "ZentrelClient" and looked up by
// id (other languages come from ZentrelClient_<lang>.qm in the translations folder).

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

/// The name the main program's texts are kept under.
inline constexpr const char *kClientStringTable = "ZentrelClient";

namespace nmClientText {
inline constexpr std::uint32_t kCantOpenFile = 26;         ///< "Can't open file: %s"
/// A chart file whose records break: where; what else the read met as damage.
inline constexpr std::uint32_t kDamagedAtRecord = 9120;
inline constexpr std::uint32_t kAlsoDamaged = 9126;
/// A chart opened from a damaged file, with what the read passed over.
inline constexpr std::uint32_t kOpenedDamaged = 9127;
inline constexpr std::uint32_t kChartFilesFilter = 106;    ///< the open dialog's filter name
inline constexpr std::uint32_t kStoreTabOrder = 410;       ///< the undo step of a tab reorder
inline constexpr std::uint32_t kOptimizeBranchStyle = 444; ///< the step of a marked sub-chart
inline constexpr std::uint32_t kAlreadyExists = 918;       ///< " already exist..." after a path
inline constexpr std::uint32_t kAppTitle = 57344;          ///< the profile's application name
inline constexpr std::uint32_t kFailedToCreateDoc = 61700;
/// The new-chart modes that make charts through wizards or the import are not there yet.
inline constexpr std::uint32_t kNewModeNotAvailable = 9101;
/// Starts for object embedding, automation or DDE are refused.
inline constexpr std::uint32_t kNoObjectServer = 9102;
/// A converted chart could not be saved.
inline constexpr std::uint32_t kConvertSaveFailed = 9103;
/// An existing target of a conversion is kept without "-y".
inline constexpr std::uint32_t kConvertTargetKept = 9104;
/// The title of the insert tab of a child frame.
inline constexpr std::uint32_t kInsertChartTip = 9105;
/// A foreign file type is not imported yet.
inline constexpr std::uint32_t kImportNotAvailable = 9107;
/// The name shown for a chart without one.
inline constexpr std::uint32_t kInvalidName = 9106;
/// The undo steps of the ruler command.
inline constexpr std::uint32_t kShowRulerStep = 9111;
inline constexpr std::uint32_t kHideRulerStep = 9112;
/// A print from the command line: no printer at all, the printer named is not there, the
/// print did not go through, no file named.
inline constexpr std::uint32_t kNoPrinter = 9121;
inline constexpr std::uint32_t kPrinterNotFound = 9122;
inline constexpr std::uint32_t kPrintFailed = 9123;
inline constexpr std::uint32_t kNoFileToPrint = 9125;
/// The copies of modified charts the end of the last session left, and their name's mark.
inline constexpr std::uint32_t kRecoveredCopies = 9141;
inline constexpr std::uint32_t kRecoveredSuffix = 9142;
} // namespace nmClientText

/// A text of the main program in the loaded language (English without a translation).
QString clientString(std::uint32_t id);

} // namespace kvx
