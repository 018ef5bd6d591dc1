#pragma once
// The texts of the Search panel, its result grid, its palette window and the drag-and-drop
// information dialog, in the library's table.

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmSearchText {
inline constexpr std::uint32_t kCaption = 12391;           ///< "Search"
inline constexpr std::uint32_t kDefineLink = 12397;        ///< "Click here to define..."
inline constexpr std::uint32_t kNoSearchDefined = 12455;   ///< the link of a read-only host
inline constexpr std::uint32_t kAdvanced = 12556;
inline constexpr std::uint32_t kBasic = 12547;
inline constexpr std::uint32_t kAdvancedTip = 12385;
inline constexpr std::uint32_t kStandardTip = 12386;
inline constexpr std::uint32_t kSubchartsLink = 12406;
inline constexpr std::uint32_t kShowSubchartsTip = 12407;
inline constexpr std::uint32_t kHideSubchartsTip = 12420;
inline constexpr std::uint32_t kDragDropLink = 49000;      ///< "Drag && Drop"
inline constexpr std::uint32_t kDragDropTip = 49001;
inline constexpr std::uint32_t kNoResults = 12261;         ///< "There are no results to display"
inline constexpr std::uint32_t kUnableToOpenLink = 12340;
inline constexpr std::uint32_t kEntireChart = 12056;
inline constexpr std::uint32_t kActiveSubchart = 12398;
inline constexpr std::uint32_t kOrphansWithManager = 12147;
inline constexpr std::uint32_t kOrphansWithoutManager = 12162;
inline constexpr std::uint32_t kAllOrphans = 12203;
inline constexpr std::uint32_t kAllRecords = 49002;        ///< "All Records"
inline constexpr std::uint32_t kSearchWhat = 49003;        ///< "Search What:"
inline constexpr std::uint32_t kSearchButton = 49004;      ///< "Search"
inline constexpr std::uint32_t kMenuPrint = 49005;
inline constexpr std::uint32_t kMenuPrintPreview = 49006;
inline constexpr std::uint32_t kMenuCopy = 49007;
inline constexpr std::uint32_t kMenuSendToSpreadsheet = 49008;
inline constexpr std::uint32_t kMenuModify = 49009;
inline constexpr std::uint32_t kNoSpreadsheet = 61241;     ///< "Can't open Excel application"
inline constexpr std::uint32_t kDragInfoCaption = 49010;   ///< "Drag & Drop"
inline constexpr std::uint32_t kDragLabel = 49011;
inline constexpr std::uint32_t kCtrlDragLabel = 49012;
inline constexpr std::uint32_t kDragOntoBox = 49013;
inline constexpr std::uint32_t kCtrlDragOntoBox = 49014;
inline constexpr std::uint32_t kDragOntoSubchart = 49015;
inline constexpr std::uint32_t kCtrlDragOntoSubchart = 49016;
inline constexpr std::uint32_t kOrphansWithManagerLegend = 49017;
inline constexpr std::uint32_t kOrphansWithoutManagerLegend = 49018;
inline constexpr std::uint32_t kInvalidName = 49019;       ///< "--invalid name--"
inline constexpr std::uint32_t kSearchRefused = 49020;     ///< the criterion is not complete
} // namespace nmSearchText

/// The text `id` of the library's table.
QString searchString(std::uint32_t id);

} // namespace kvx
