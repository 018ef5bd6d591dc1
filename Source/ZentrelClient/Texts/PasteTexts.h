#pragma once
// The texts of pasting chart content into a chart, in the main program's table
// (ClientStrings.h).

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmPasteText {

/// The undo step of a paste.
inline constexpr std::uint32_t kPaste = 411;
/// The undo step of a paste of floating objects.
inline constexpr std::uint32_t kPasteFloatingObjects = 413;
/// What the name of a pasted sub-chart gains when its own name is taken.
inline constexpr std::uint32_t kCopySuffix = 151;
/// The undo step of a paste that carries boxes cut from the same chart back in.
inline constexpr std::uint32_t kMoveBoxes = 408;
/// Boxes cannot go below the box that would receive them.
inline constexpr std::uint32_t kCannotInsertPositions = 36;
/// A box dragged onto itself stays where it is.
inline constexpr std::uint32_t kMoveOntoItself = 40;
/// None of the dragged boxes could be moved there.
inline constexpr std::uint32_t kCannotMovePositions = 39;
/// A box dragged into the sub-chart it opens stays where it is.
inline constexpr std::uint32_t kMoveIntoOwnSubChart = 32876;
/// The undo steps of a box's contents and of its format pasted onto the selected boxes.
inline constexpr std::uint32_t kPasteContents = 417;
inline constexpr std::uint32_t kPasteFormat = 421;
/// The undo steps of text and of a picture of other programs pasted as floating objects.
inline constexpr std::uint32_t kPasteTextObject = 436;
inline constexpr std::uint32_t kPastePicture = 422;
/// The question whether pasted contents replace the values the boxes hold.
inline constexpr std::uint32_t kReplaceFields = 244;
/// The box on the clipboard could not be read, or the copy of a box could not be made.
inline constexpr std::uint32_t kDamagedBox = 73100;
inline constexpr std::uint32_t kBoxCopyFailed = 73101;
/// The undo step of a person pasted or dropped onto a box.
inline constexpr std::uint32_t kPastePerson = 412;
/// The person on the clipboard could not be read: nothing was pasted.
inline constexpr std::uint32_t kDamagedPerson = 81300;
/// The chart on the clipboard could not be read: nothing was pasted.
inline constexpr std::uint32_t kDamagedChart = 42000;

} // namespace kvx::nmPasteText

namespace kvx {
/// The text of one of those ids in the loaded language.
QString pasteText(std::uint32_t id);
} // namespace kvx
