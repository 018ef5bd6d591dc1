#pragma once
// The editable trees' texts: their context menu, their drop menu and a new item's label.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmEditTreeText {

inline constexpr std::uint32_t kRename = 46500;             ///< "Rename\tF2"
inline constexpr std::uint32_t kDelete = 46501;             ///< "Delete\tDEL"
inline constexpr std::uint32_t kNewSibling = 46502;         ///< "New Sibling\tINS"
inline constexpr std::uint32_t kNewChild = 46503;           ///< "New Child Item\tCtrl+INS"
inline constexpr std::uint32_t kNewRoot = 46504;            ///< "New Root Item\tShift+INS"
inline constexpr std::uint32_t kSortLevel = 46505;          ///< "Current Level\tCtrl+S"
inline constexpr std::uint32_t kSortLevelAndBelow = 46506;  ///< "Current Level And Below\tCtrl+Shift+S"
inline constexpr std::uint32_t kAddMenu = 46507;            ///< "Add"
inline constexpr std::uint32_t kSortMenu = 46508;           ///< "Sort"
inline constexpr std::uint32_t kCopyHere = 46509;           ///< "Copy Here"
inline constexpr std::uint32_t kMoveHere = 46510;           ///< "Move Here"
inline constexpr std::uint32_t kCancelDrop = 46511;         ///< "Cancel"
inline constexpr std::uint32_t kNewItem = 46512;            ///< "New Item"
inline constexpr std::uint32_t kSelectAll = 46513;          ///< "Select All"
inline constexpr std::uint32_t kSelectNone = 46514;         ///< "Select None"

/// The text `id` of the editable trees' table.
QString editTreeString(std::uint32_t id);

} // namespace kvx::nmEditTreeText
