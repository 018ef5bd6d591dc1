#pragma once
// The staging area's texts: its caption, its empty state, its commands and their tips. The
// commands are the panel's own: its toolbar and its menu send them to the panel itself.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmStagingText {

inline constexpr std::uint32_t kCaption = 13259;    ///< "Staging Area"
inline constexpr std::uint32_t kEmpty = 12185;      ///< "Release a box here to move to staging."

/// The panel's commands.
inline constexpr std::uint32_t kPrintCommand = 13151;
inline constexpr std::uint32_t kPrintPreviewCommand = 13053;
inline constexpr std::uint32_t kSendToExcelCommand = 13152;
inline constexpr std::uint32_t kInsertPersonCommand = 13153;
inline constexpr std::uint32_t kDeletePersonCommand = 13154;
inline constexpr std::uint32_t kSettingsCommand = 13155;
inline constexpr std::uint32_t kSelectAllCommand = 13102;

// The commands' texts, in the library's table under ids of their own.
inline constexpr std::uint32_t kPrintText = 50001;         ///< "&Print"
inline constexpr std::uint32_t kPrintPreviewText = 50002;  ///< "Print Pre&view"
inline constexpr std::uint32_t kSendToExcelText = 50003;   ///< "Send to &Excel"
inline constexpr std::uint32_t kInsertPersonText = 50004;  ///< "&Insert New Person"
inline constexpr std::uint32_t kDeletePersonText = 50005;  ///< "&Delete Person"
inline constexpr std::uint32_t kSettingsText = 50006;      ///< "&Modify Staging Area Settings"
inline constexpr std::uint32_t kSelectAllText = 50007;     ///< "Select &All"
inline constexpr std::uint32_t kNoSpreadsheet = 50008;     ///< "Can't open Excel application"
inline constexpr std::uint32_t kToolBar = 50009;           ///< "Staging Area panel"

/// The text `id` of the library's table.
QString stagingString(std::uint32_t id);
/// The menu text of the panel's command `command`; empty for another id.
QString commandText(std::uint32_t command);

} // namespace kvx::nmStagingText
