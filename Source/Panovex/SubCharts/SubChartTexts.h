#pragma once
// The texts of the Sub-charts palette: its caption, buttons, menus and messages, in a table of
// its own ("Panovex.SubCharts") so that its numbers meet no other text of the library.

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmSubChartText {
inline constexpr std::uint32_t kCaption = 12211;         ///< "Sub-charts"
inline constexpr std::uint32_t kWindowTitle = 12230;     ///< "Chart Palette"
inline constexpr std::uint32_t kUnnamed = 12831;         ///< a node of a sub-chart without a name
inline constexpr std::uint32_t kCheckAll = 12187;
inline constexpr std::uint32_t kUncheckAll = 12538;
inline constexpr std::uint32_t kPrintSubCharts = 12188;
inline constexpr std::uint32_t kPrintSubChart = 81600;    ///< the context menu's "&Print Sub-chart"
inline constexpr std::uint32_t kExportData = 12815;
inline constexpr std::uint32_t kSendToSpreadsheet = 12190;
inline constexpr std::uint32_t kNewChart = 12622;
inline constexpr std::uint32_t kCreateSubCharts = 12500;
inline constexpr std::uint32_t kCreateSubChartsMenu = 12881;
inline constexpr std::uint32_t kReconnect = 12501;
inline constexpr std::uint32_t kReconnectMenu = 51001;    ///< the context menu's "&Reconnect Sub-charts"
inline constexpr std::uint32_t kOrgUnitChart = 13023;
inline constexpr std::uint32_t kTreeInfo = 12623;
inline constexpr std::uint32_t kCopyTree = 12625;
inline constexpr std::uint32_t kExportTree = 12626;
inline constexpr std::uint32_t kPrintTree = 12624;
inline constexpr std::uint32_t kCopyTreeMenu = 51002;     ///< "&Copy Sub-chart Tree to Clipboard"
inline constexpr std::uint32_t kExportTreeMenu = 51003;   ///< "Export Sub-chart Tree..."
inline constexpr std::uint32_t kPrintTreeMenu = 51004;    ///< "&Print Sub-chart Tree..."
inline constexpr std::uint32_t kNothingToPrint = 12097;
inline constexpr std::uint32_t kNothingToCopy = 12098;
inline constexpr std::uint32_t kNothingToSend = 12099;
inline constexpr std::uint32_t kTreeDocument = 12818;     ///< "Zentrel Sub-chart Tree"
inline constexpr std::uint32_t kNoPrinter = 12627;
inline constexpr std::uint32_t kFileError = 12598;        ///< %s the file's name
inline constexpr std::uint32_t kTreeFilter = 12199;
inline constexpr std::uint32_t kExportCaption = 12313;    ///< "Export Data"
inline constexpr std::uint32_t kNothingInTable = 12613;   ///< "Nothing to copy"
inline constexpr std::uint32_t kSaveAs = 51007;           ///< the save dialog's caption
inline constexpr std::uint32_t kSpreadsheetFilter = 51008; ///< the workbook entry of the save dialog
inline constexpr std::uint32_t kTableFilter = 51009;      ///< the separated-values entries
} // namespace nmSubChartText

/// A text of the Sub-charts palette in the loaded language.
QString subChartString(std::uint32_t id);

} // namespace kvx
