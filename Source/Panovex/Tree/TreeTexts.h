#pragma once
// The tree panel's texts: its caption, its toolbar's commands, the level box and the rows that
// gather co-managers.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmTreeText {

inline constexpr std::uint32_t kCaption = 12448;          ///< "Tree"
inline constexpr std::uint32_t kLevel = 12076;            ///< "Level %1"
inline constexpr std::uint32_t kPrintTree = 13052;        ///< "Print Tree"
inline constexpr std::uint32_t kPrintPreview = 13053;     ///< "Print Preview"
inline constexpr std::uint32_t kSendToExcel = 13054;      ///< "Send Tree to Excel"
inline constexpr std::uint32_t kAddPosition = 13055;      ///< "Add Position"
inline constexpr std::uint32_t kDeletePosition = 13056;   ///< "Delete Position"
inline constexpr std::uint32_t kMoveUp = 13057;           ///< "Move Up"
inline constexpr std::uint32_t kMoveDown = 13058;         ///< "Move Down"
inline constexpr std::uint32_t kToolBar = 13074;          ///< "Tree panel"
inline constexpr std::uint32_t kCoManagers = 42800;       ///< "Co-Managers"
inline constexpr std::uint32_t kLevelBoxTip = 42801;      ///< "Show the outline down to a level"

/// The text `id` of the tree panel's table.
QString treeString(std::uint32_t id);

} // namespace kvx::nmTreeText
