#pragma once
// The tree panel's texts: its caption, its toolbar, the level box and the rows that gather
// co-managers (its commands' texts are those of the command table).

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmTreeText {

inline constexpr std::uint32_t kCaption = 12448;          ///< "Tree"
inline constexpr std::uint32_t kLevel = 12076;            ///< "Level %1"
inline constexpr std::uint32_t kToolBar = 13074;          ///< "Tree panel"
inline constexpr std::uint32_t kCoManagers = 42800;       ///< "Co-Managers"
inline constexpr std::uint32_t kLevelBoxTip = 42801;      ///< "Show the outline down to a level"

/// The panel's own commands, which its toolbar and its outline's menu send to the panel
/// itself (the frame's command route never sees them); their texts have ids of their own,
/// since the library's table gives these numbers to other texts.
inline constexpr std::uint32_t kPrintCommand = 13052;
inline constexpr std::uint32_t kPrintPreviewCommand = 13053;
inline constexpr std::uint32_t kSendToExcelCommand = 13054;
inline constexpr std::uint32_t kAddPositionCommand = 13055;
inline constexpr std::uint32_t kDeletePositionCommand = 13056;
inline constexpr std::uint32_t kMoveUpCommand = 13057;
inline constexpr std::uint32_t kMoveDownCommand = 13058;
inline constexpr std::uint32_t kSettingsCommand = 13059;
inline constexpr std::uint32_t kAddPositionText = 42802;     ///< "&Add Position"
inline constexpr std::uint32_t kDeletePositionText = 42803;  ///< "&Delete Position"
inline constexpr std::uint32_t kMoveUpText = 42804;          ///< "Move &Up"
inline constexpr std::uint32_t kMoveDownText = 42805;        ///< "Move D&own"
inline constexpr std::uint32_t kSendToExcelText = 42806;     ///< "Send Tree To &Excel"
inline constexpr std::uint32_t kPrintText = 42807;           ///< "&Print Tree..."
inline constexpr std::uint32_t kPrintPreviewText = 73300;    ///< "Print Pre&view..."
inline constexpr std::uint32_t kSettingsText = 73301;        ///< "Modify Tree &Settings..."
/// The page preparation's progress.
inline constexpr std::uint32_t kPreparingPage = 73302;       ///< "Preparing page %1 of %2"
/// The message when no spreadsheet takes the outline.
inline constexpr std::uint32_t kNoSpreadsheet = 61241;       ///< "Can't open Excel application"

/// The text `id` of the tree panel's table.
QString treeString(std::uint32_t id);
/// The text of the panel's command `command`; empty for another id.
QString commandText(std::uint32_t command);

} // namespace kvx::nmTreeText
