#pragma once
// CXTextSink: the property catalogue's text and text-colour sink, the target of the text
// commands (bold, italic, underline, face, size, alignment, colour) over the catalogue's
// current agent: the tool editing the selection of the active chart window, or the text being
// edited in place. A question reads the text style the agent hands out (kind 4, intersected
// over everything it edits): an attribute it keeps is uniform over the target. A change hands
// the agent one text style holding only the changed attribute; the agent applies it in one
// step. Cheap to copy; it holds the agent without a reference while it is used.

#include "Corvalin/Styles/TextStyle.h"

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

class IXPropAgent;

class CXTextSink
{
public:
    explicit CXTextSink(IXPropAgent *agent)
        : m_pAgent(agent)
    {}

    /// The agent's text style into `style`; false when it hands out none. The members of the
    /// answer are the attributes uniform over the target.
    bool ReadStyle(CTextStyle &style) const;
    /// Whether attribute `member` (a CTextStyle member bit) is uniform: `style` then holds it.
    bool Query(std::int32_t member, CTextStyle &style) const;

    bool SetBold(bool on);
    bool SetItalic(bool on);
    bool SetUnderline(bool on);
    bool SetStrikeOut(bool on);
    /// The face and its character set; false for an empty face.
    bool SetFaceName(const QString &face, std::uint8_t charSet);
    /// The size in points (1 to 1638); false for another size.
    bool SetPointSize(int points);
    /// The horizontal alignment (CTextStyle::alignLeft, alignCenter or alignRight).
    bool SetHorzAlign(std::uint8_t alignment);
    /// The text colour (0x00BBGGRR).
    bool SetColor(std::uint32_t color);
    /// The attributes `style` defines (its members), all in one change.
    bool SetStyle(const CTextStyle &style);

    /// The largest size in points a change takes.
    static constexpr int kMaxPoints = 1638;

    /// What ReadStyle answers from now on without asking the agent (a caller that read it
    /// for the same target moments ago): `style`, or none for a target that hands out none.
    void SetKnownStyle(const CTextStyle *style);
    /// How many changes sinks handed to their agents in this process (a reader's cache of the
    /// target's style is stale once it moved).
    static unsigned ChangeCount();

private:
    bool Apply(CTextStyle &style);

    IXPropAgent *m_pAgent;
    bool m_known = false;
    bool m_knownFound = false;
    CTextStyle m_knownStyle{0};
};

} // namespace kvx
