#pragma once
// The texts of the format commands (the text formatting of the selection, sorting, links and
// the field choice), registered with the main program's texts.

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmFormatText {
inline constexpr std::uint32_t kUnableToOpenLink = 102;     ///< a link nothing could open
inline constexpr std::uint32_t kObjectSheetTitle = 524;     ///< the sheet of a selection
inline constexpr std::uint32_t kStationerySheetTitle = 525; ///< the sheet of no selection
inline constexpr std::uint32_t kCommentFontSheet = 742;     ///< the comment editor's font sheet
inline constexpr std::uint32_t kSelectFieldsCaption = 835;  ///< the field choice's caption
inline constexpr std::uint32_t kFontSheet = 4736;           ///< the font sheet
/// The caption of the font colour chooser.
inline constexpr std::uint32_t kFontColorCaption = 42400;
/// The link dialog: its caption and its two lines.
/// The caption of the field fill's colour chooser.
inline constexpr std::uint32_t kFieldFillCaption = 42404;
/// The nine choices of Field Borders, in their order (no border to thick outside borders).
inline constexpr std::uint32_t kFieldBorderChoices = 79000;
/// The step of a field's link edited.
inline constexpr std::uint32_t kEditHyperlinkStep = 443;
} // namespace nmFormatText

/// A text of the format commands in the loaded language.
QString formatString(std::uint32_t id);

} // namespace kvx
