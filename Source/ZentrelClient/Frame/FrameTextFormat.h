#pragma once
// CFrameTextFormat: the main window's way to the text being formatted: the property
// catalogue's text sink (CXTextSink) over the tool of the active chart window, made the
// catalogue's agent first (the select tool formats the selected boxes' fields in one step,
// the in-place text editor the text being edited), and what the ribbon's Font group and the
// text commands do with it: the check of an attribute, its toggle, and the face, size,
// alignment and colour the user picked. The checks and the changes go through the catalogue's
// text rows (one step each); a row the selection cannot edit (read-only) changes nothing and
// answers false. The sink is the gate (no sink: nothing is formatted) and serves the Font
// dialog, which hands several members at once in one step.

#include <QtCore/QString>

#include <cstdint>
#include <optional>

namespace kvx {

class CMainFrameBase;
class CTextStyle;
class CXTextSink;
class CZTController;

namespace nmZTUI::Commands {
struct CCmdUIState;
}

class CFrameTextFormat
{
public:
    /// The text sink of the active chart window's tool (made the catalogue's agent unless the
    /// current one is busy, whose sink it is then); none without a chart window or tool.
    static std::optional<CXTextSink> TextSink(CMainFrameBase &frame);
    /// The check of attribute `member` (bold, italic, underline, strike-out) put into `state`
    /// (when given): 1 uniformly on, 0 uniformly off, 2 mixed (enabled); unchecked and
    /// disabled without a sink. Answers whether it is uniformly on.
    static bool QueryTextAttribute(const std::optional<CXTextSink> &sink, std::int32_t member,
                                   nmZTUI::Commands::CCmdUIState *state);
    /// The attribute toggled over the target: on unless it is on everywhere.
    static bool ToggleTextAttribute(std::optional<CXTextSink> sink, std::int32_t member);
    /// Whether member `member` (one CTextStyle member bit) is uniform over the target: `style`
    /// then holds it. The catalogue's text row of the member answers (false without rows).
    static bool QueryTextMember(const std::optional<CXTextSink> &sink, std::int32_t member,
                                CTextStyle &style);
    /// The horizontal alignment (CTextStyle::alignLeft, alignCenter or alignRight) of the
    /// target's text; nothing for another value.
    static bool SetSelectedHorzAlign(CMainFrameBase &frame, std::uint8_t alignment);

    /// The face picked in the ribbon's font field given to the target; nothing without a
    /// sink or for an empty face.
    static bool SetSelectedFontFace(CMainFrameBase &frame, const QString &face,
                                    std::uint8_t charSet);
    /// The size (points) typed or picked in the ribbon's size field; nothing for a size out
    /// of range.
    static bool SetSelectedFontSize(CMainFrameBase &frame, int points);
    /// The colour (0x00BBGGRR) of the target's text.
    static bool SetSelectedTextColor(CMainFrameBase &frame, std::uint32_t color);
    /// The tool of the active chart window; none.
    static CZTController *ActiveTool(CMainFrameBase &frame);
    /// Whether the active tool has a field whose cell a fill can go to (CFieldFill).
    static bool CanFillFields(CMainFrameBase &frame);
    /// The cells of the fields being formatted filled with `color`, one step "field fill
    /// color" (CFieldFill); nothing without a tool or a field.
    static bool SetFieldFillColor(CMainFrameBase &frame, std::uint32_t color);
};

} // namespace kvx
