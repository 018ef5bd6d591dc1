#pragma once
// The texts of the field tools and of the move-person tool (their undo steps), registered with
// the main program's texts. Ids 423 to 426 are the field tools' steps; 77200 to 77399 and
// 79300 to 79499 and 82400 to 82449 the tools' own.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmFieldToolText {
inline constexpr std::uint32_t kDeleteFields = 423;         ///< "Delete fields"
inline constexpr std::uint32_t kPasteDate = 424;            ///< "Paste date"
inline constexpr std::uint32_t kPasteText = 425;            ///< "Paste text"
inline constexpr std::uint32_t kChangeFieldProperties = 426; ///< "Change field properties"
inline constexpr std::uint32_t kFieldsSheetTitle = 33;      ///< "Fields Properties"
inline constexpr std::uint32_t kPictureSheetTitle = 392;    ///< "Picture Field Properties"
inline constexpr std::uint32_t kMovePerson = 77200;         ///< "Move person"
inline constexpr std::uint32_t kFieldsMenuTitle = 77201;    ///< "Fields Controller Context"
inline constexpr std::uint32_t kPersonsMenuTitle = 77202;   ///< "Person Controller Context"
/// Edit Picture's menu text: the selected item has no picture yet, or it has one.
inline constexpr std::uint32_t kSelectPicture = 390;        ///< "Select P&icture..."
inline constexpr std::uint32_t kReplacePicture = 391;       ///< "Replace P&icture..."
/// The field tools' sub-menu of a link field's commands.
inline constexpr std::uint32_t kHyperlinkMenu = 79300;      ///< "Hyper&link"
/// The move-person tool's Cut of a box's person (its copy and the box made vacant).
inline constexpr std::uint32_t kCutPerson = 82400;          ///< "Cut"

/// The text of one of those ids (its use links the texts in).
QString text(std::uint32_t id);
} // namespace kvx::nmFieldToolText
