#pragma once
// The texts of the Reports panel, its strip and the Summary panel, in the library's string
// table. Where another text of the library already holds an id these panels would share, the
// panel's own text has an id of its own.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmReportPanelText {

inline constexpr std::uint32_t kCaption = 12197;
inline constexpr std::uint32_t kDisplayModeTip = 62500; // "Display Mode"
inline constexpr std::uint32_t kCreateReportLink = 62501;
inline constexpr std::uint32_t kNoReportsDefined = 12394;
inline constexpr std::uint32_t kCannotOpenSpreadsheet = 12182;
// The display-mode button's texts.
inline constexpr std::uint32_t kButtonDynamic = 12201;
inline constexpr std::uint32_t kButtonSelectionOnly = 12202;
inline constexpr std::uint32_t kButtonOrphans = 62503;
inline constexpr std::uint32_t kButtonEntireChart = 62504;
inline constexpr std::uint32_t kButtonAllRecords = 62505;
inline constexpr std::uint32_t kButtonDynamicLimited = 12206;
// The display-mode menu.
inline constexpr std::uint32_t kMenuDynamic = 62506;
inline constexpr std::uint32_t kMenuSelectionOnly = 62507;
inline constexpr std::uint32_t kMenuEntireChart = 62508;
inline constexpr std::uint32_t kMenuAllRecords = 62509;
inline constexpr std::uint32_t kMenuLimitToSubChart = 62510;
inline constexpr std::uint32_t kMenuOrphans = 62511;
// The commands' texts ("tip\ntip").
inline constexpr std::uint32_t kPrint = 62520;
inline constexpr std::uint32_t kPrintPreview = 62521;
inline constexpr std::uint32_t kPageSetup = 62522;
inline constexpr std::uint32_t kCopy = 62523;
inline constexpr std::uint32_t kSendToExcel = 62524;
inline constexpr std::uint32_t kManageReports = 62525;
inline constexpr std::uint32_t kEditCurrentReport = 62526;
inline constexpr std::uint32_t kIdentifyFields = 62527;
inline constexpr std::uint32_t kSelectAll = 62528;
// The Summary panel.
inline constexpr std::uint32_t kSummaryCaption = 12456;
inline constexpr std::uint32_t kDefineSummaryLink = 12457;
inline constexpr std::uint32_t kNoSummaryDefined = 12393;
inline constexpr std::uint32_t kMultipleSelections = 62540;
inline constexpr std::uint32_t kSummaryPrint = 13228;
inline constexpr std::uint32_t kSummaryPrintPreview = 13229;
inline constexpr std::uint32_t kSummaryCopy = 13230;
inline constexpr std::uint32_t kSummarySend = 13231;
inline constexpr std::uint32_t kSummaryEdit = 13232;
inline constexpr std::uint32_t kSummaryMenuPrint = 62541;
inline constexpr std::uint32_t kSummaryMenuPrintPreview = 62542;
inline constexpr std::uint32_t kSummaryMenuCopy = 62543;
inline constexpr std::uint32_t kSummaryMenuSend = 62544;
inline constexpr std::uint32_t kSummaryMenuEdit = 62545;
inline constexpr std::uint32_t kInvalidName = 62546;

} // namespace kvx::nmReportPanelText

namespace kvx {

/// A text of these panels; empty for an id they do not have.
QString reportPanelString(std::uint32_t id);
/// The first line of a command's text (its tooltip).
QString reportPanelTip(std::uint32_t id);

} // namespace kvx
