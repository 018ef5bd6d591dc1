#include "Marquelle/Reader/TextReader.h"

#include "Marquelle/Reader/ReadContext.h"

#include <climits>
#include <cstdlib>
#include <utility>

namespace ZT4 {

namespace {

/// The most lines a wrap can be held to (the look keeps the count in a byte).
constexpr std::int32_t textReaderMostWrapLines = 255;

const std::pair<const char *, std::int32_t> textReaderNameFormats[] = {
    {"First Middle Last", 1}, {"First M. Last", 2},       {"First Last", 3},
    {"F. M. Last", 4},        {"F. Last", 5},             {"First Middle LAST", 8},
    {"First M. LAST", 9},     {"First LAST", 10},         {"F. M. LAST", 11},
    {"F. LAST", 12},          {"Last, First Middle", 15}, {"Last, First M.", 16},
    {"Last, First", 17},      {"Last, F. M.", 18},        {"Last, F.", 19},
    {"Last", 21},             {"LAST, First Middle", 22}, {"LAST, First M.", 23},
    {"LAST, First", 24},      {"LAST, F. M.", 25},        {"LAST, F.", 26},
    {"LAST", 28},
};

} // namespace

std::int32_t CTxt::NameFormatOf(const QString &name)
{
    for (const auto &[text, format] : textReaderNameFormats) {
        if (name == QLatin1String(text))
            return format;
    }
    return 0;
}

void CTxt::ReadAsDefault(CReadContext &context)
{
    if (Element())
        m_nameFormat = NameFormatOf(context.AttrText(Element(), "@typeFormat"));
}

void CTxt::Read(CReadContext &context)
{
    _xmlNode *element = Element();
    if (!element) {
        m_shadow = context.Shadows().GetDefault();
        m_members = mHeight | mWeight | mItalic | mUnderline | mStrikeOut | mColor | mAlignment |
                    mWordWrap;
        m_font.lfHeight = -10;
        m_font.lfWeight = 400;
        m_font.lfItalic = m_font.lfUnderline = m_font.lfStrikeOut = 0;
        m_color = 0;
        m_alignment = 0x1E;
        m_wordWrap = 0;
        m_nameFormat = 0;
        m_showLabel = 0;
        if (CFnt *font = context.Fonts().GetDefault())
            CompleteFrom(*font, 0);
        return;
    }
    CTxt *base = context.Texts().GetDefault();
    if (base == this)
        base = nullptr;
    m_nameFormat = base ? base->m_nameFormat : 0;
    m_showLabel = base ? base->m_showLabel : 0;
    m_shadow = context.Shadows().Find(context.AttrText(element, "@shadowInfoRef"), true);

    const std::int32_t unsetSize = INT_MAX;
    std::int32_t size = unsetSize;
    context.ReadInt(element, "@size", size);
    if (size != unsetSize) {
        m_font.lfHeight = size == INT_MIN ? INT_MIN : -std::abs(size);
        m_members |= mHeight;
    }
    const QString style = context.AttrText(element, "@style");
    if (!style.isEmpty()) {
        m_font.lfWeight = style.contains(QLatin1String("bold")) ? 700 : 400;
        m_font.lfItalic = style.contains(QLatin1String("italic")) ? 1 : 0;
        m_font.lfUnderline = style.contains(QLatin1String("underline")) ? 1 : 0;
        m_font.lfStrikeOut = style.contains(QLatin1String("strikethrough")) ? 1 : 0;
        m_members |= mWeight | mItalic | mUnderline | mStrikeOut;
    }
    const QString showLabel = context.AttrText(element, "@showLabel");
    if (!showLabel.isEmpty())
        m_showLabel = showLabel == QLatin1String("true") ? 1 : 0;
    const QString wordWrap = context.AttrText(element, "@wordWrap");
    if (!wordWrap.isEmpty()) {
        m_wordWrap = wordWrap == QLatin1String("true") ? 1 : 0;
        m_members |= mWordWrap;
        // The lines a wrap is held to, from 2; any other number leaves the wrap unlimited.
        std::int32_t lines = 0;
        context.ReadInt(element, "@wrapLines", lines);
        if (m_wordWrap && lines >= 2 && lines <= textReaderMostWrapLines)
            m_wordWrap = std::uint8_t(lines);
    }
    const QString align = context.AttrText(element, "@align");
    const QString valign = context.AttrText(element, "@valign");
    if (!align.isEmpty() || !valign.isEmpty()) {
        // A look that names no place between top and bottom is centred there, as documents
        // before that place was written were read.
        std::uint8_t across = alignCenter;
        if (align == QLatin1String("left"))
            across = alignLeft;
        else if (align == QLatin1String("right"))
            across = alignRight;
        std::uint8_t down = alignMiddle;
        if (valign == QLatin1String("top"))
            down = alignTop;
        else if (valign == QLatin1String("bottom"))
            down = alignBottom;
        m_alignment = std::uint8_t(across | down);
        m_members |= mAlignment;
    }
    const std::uint32_t unsetColour = 0xFF000000u;
    m_color = unsetColour;
    context.ReadColor(element, "ztml:color", m_color);
    if (m_color != unsetColour)
        m_members |= mColor;
    const QString fontReference = context.AttrText(element, "@fontInfoRef");
    if (!fontReference.isEmpty()) {
        if (CFnt *font = context.Fonts().Find(fontReference, true))
            CompleteFrom(*font, 0);
    }
    if (base)
        CompleteFrom(*base, 0);
}

} // namespace ZT4
