#pragma once
// The texts of the comments panel, its grid and its in-place editor, in the library's string
// table.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmCommentText {

inline constexpr std::uint32_t kCaption = 12447;
inline constexpr std::uint32_t kColumnSubChart = 61226;
inline constexpr std::uint32_t kColumnName = 61227;
inline constexpr std::uint32_t kColumnAuthor = 61228;
inline constexpr std::uint32_t kColumnComment = 61229;
inline constexpr std::uint32_t kCannotOpenSpreadsheet = 61241;
// The editor's menu.
inline constexpr std::uint32_t kFont = 13069;
inline constexpr std::uint32_t kCut = 13070;
inline constexpr std::uint32_t kCopy = 13071;
inline constexpr std::uint32_t kPaste = 13072;
// The texts of the panel's commands (tooltip and status text, "tip\nstatus"); the library's
// table has other texts under the commands' own ids.
inline constexpr std::uint32_t kPrint = 43101;
inline constexpr std::uint32_t kPrintPreview = 43102;
inline constexpr std::uint32_t kCopyList = 43103;
inline constexpr std::uint32_t kSendToSpreadsheet = 43104;
inline constexpr std::uint32_t kInsertComment = 43105;
inline constexpr std::uint32_t kDeleteComment = 43106;
inline constexpr std::uint32_t kPreviousComment = 43107;
inline constexpr std::uint32_t kNextComment = 43108;
inline constexpr std::uint32_t kPageSetup = 43109;

} // namespace kvx::nmCommentText

namespace kvx {

/// A text of the comments panel; empty for an id it does not have.
QString commentString(std::uint32_t id);
/// The first line of a command's text (its tooltip).
QString commentCommandTip(std::uint32_t id);

} // namespace kvx
