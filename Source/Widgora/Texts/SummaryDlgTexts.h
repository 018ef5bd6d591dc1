#pragma once
// The texts of the summary settings dialog: its caption and note, the titles of its lists and
// grid, its buttons, its check boxes, its grid's menu and the name a new summary gets.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmSummaryDlgText {

inline constexpr std::uint32_t kNewSummaryName = 4698;   ///< "Summary"
inline constexpr std::uint32_t kLabelHeader = 33019;     ///< "Label"
inline constexpr std::uint32_t kFieldHeader = 33020;     ///< "Field"
inline constexpr std::uint32_t kFieldsColumn = 61250;    ///< "Fields"
inline constexpr std::uint32_t kTextRow = 62188;         ///< "Text"

inline constexpr std::uint32_t kCaption = 72500;         ///< "Summary Settings"
inline constexpr std::uint32_t kNote = 72501;
inline constexpr std::uint32_t kAvailable = 72502;       ///< "A&vailable Fields:"
inline constexpr std::uint32_t kAdd = 72503;
inline constexpr std::uint32_t kRemove = 72504;
inline constexpr std::uint32_t kAddAll = 72505;
inline constexpr std::uint32_t kRemoveAll = 72506;
inline constexpr std::uint32_t kSelected = 72507;        ///< "&Selected Fields:"
inline constexpr std::uint32_t kMoveUp = 72508;
inline constexpr std::uint32_t kMoveDown = 72509;
inline constexpr std::uint32_t kFieldProperties = 72510; ///< "Field Properties"
inline constexpr std::uint32_t kFillColor = 72511;       ///< "F&ill Color:"
inline constexpr std::uint32_t kMergeCells = 72512;      ///< "&Merge Cells"
inline constexpr std::uint32_t kShowGrid = 72513;        ///< "S&how Grid"
inline constexpr std::uint32_t kMenuOriginalLabel = 72514; ///< "&Use Original Label"
inline constexpr std::uint32_t kFormat = 72515;          ///< "&Format..."
inline constexpr std::uint32_t kMenuFormat = 72516;      ///< "&Format..." (the grid's menu)

/// A text of the summary settings dialog in the loaded language.
QString summaryDlgString(std::uint32_t id);

} // namespace kvx::nmSummaryDlgText
