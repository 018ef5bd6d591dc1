#include "Marquelle/Writer/TextRecord.h"

#include "Corvalin/Styles/TextStyle.h"
#include "Marquelle/Values/CharSets.h"
#include "Marquelle/Values/ValueForms.h"
#include "Marquelle/Writer/BodyWriter.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

#include <climits>

#include <libxml/tree.h>

namespace ZT4_WRITE {

ChCopTextInfo::ChCopTextInfo(const kvx::CTextStyle &text, const QString &fontReference,
                             const QString &shadowReference, std::int32_t fontCharSet,
                             bool showLabel)
    : m_fontReference(fontReference)
    , m_shadowReference(shadowReference)
    , m_color(text.m_color)
    , m_wordWrap(text.m_wordWrap)
    , m_alignment(text.m_alignment &
                  (kvx::CTextStyle::alignHorzMask | kvx::CTextStyle::alignVertMask))
    , m_showLabel(showLabel ? 1 : 0)
    , m_fontCharSet(fontCharSet)
{
    const zt::platform::LogFontW &font = text.m_font;
    if (font.lfWeight >= 600)
        m_styleBits |= bold;
    if (font.lfItalic)
        m_styleBits |= italic;
    if (font.lfUnderline)
        m_styleBits |= underline;
    if (font.lfStrikeOut)
        m_styleBits |= strikeOut;
    // The size is written as a whole number of the schema's range: the one height without a
    // positive counterpart keeps the largest size.
    m_size = font.lfHeight == INT_MIN ? INT_MAX
                                      : (font.lfHeight < 0 ? -font.lfHeight : font.lfHeight);
}

unsigned ChCopTextInfo::GetCodePage() const
{
    return ZT4::CharsetToCodePage(m_fontCharSet);
}

bool ChCopTextInfo::IsEqual(const ChCop &other) const
{
    const auto *text = dynamic_cast<const ChCopTextInfo *>(&other);
    return text && text->m_styleBits == m_styleBits && text->m_fontReference == m_fontReference &&
           text->m_shadowReference == m_shadowReference && text->m_size == m_size &&
           text->m_color == m_color && text->m_wordWrap == m_wordWrap &&
           text->m_alignment == m_alignment && text->m_showLabel == m_showLabel &&
           text->m_fontCharSet == m_fontCharSet;
}

std::size_t ChCopTextInfo::ExactHash() const
{
    std::size_t hash = qHash(m_fontReference) ^ (qHash(m_shadowReference) << 1);
    for (std::uint64_t value :
         {std::uint64_t(std::uint32_t(m_styleBits)), std::uint64_t(std::uint32_t(m_size)),
          std::uint64_t(m_color), std::uint64_t(m_wordWrap),
          std::uint64_t(std::uint32_t(m_alignment)), std::uint64_t(m_showLabel),
          std::uint64_t(std::uint32_t(m_fontCharSet))})
        hash = hash * 0x100000001b3ull ^ value;
    return hash;
}

bool ChCopTextInfo::Write(ZT4::CBodyWriter &writer, xmlNodePtr list, const QString &indent) const
{
    xmlNodePtr item = BeginItem(writer, list, indent, "textInfo");
    if (!item || !writer.AppendChild(item, writer.WriteColor("color", m_color)))
        return false;
    if (!m_fontReference.isEmpty() && !writer.SetAttribute(item, "fontInfoRef", m_fontReference))
        return false;
    if (!m_shadowReference.isEmpty() &&
        !writer.SetAttribute(item, "shadowInfoRef", m_shadowReference))
        return false;
    const int across = m_alignment & kvx::CTextStyle::alignHorzMask;
    const QString align = across == kvx::CTextStyle::alignLeft    ? QStringLiteral("left")
                          : across == kvx::CTextStyle::alignRight ? QStringLiteral("right")
                                                                  : QStringLiteral("center");
    if (!writer.SetAttribute(item, "size", ZTML::CValueForms::FormatInteger(m_size)) ||
        !writer.SetAttribute(item, "align", align))
        return false;
    // The place between top and bottom; a look without it is read as centred, as it always was.
    const int vertical = m_alignment & kvx::CTextStyle::alignVertMask;
    if (vertical == kvx::CTextStyle::alignTop &&
        !writer.SetAttribute(item, "valign", QStringLiteral("top")))
        return false;
    if (vertical == kvx::CTextStyle::alignBottom &&
        !writer.SetAttribute(item, "valign", QStringLiteral("bottom")))
        return false;
    QStringList words;
    if (m_styleBits & bold)
        words << QStringLiteral("bold");
    if (m_styleBits & italic)
        words << QStringLiteral("italic");
    if (m_styleBits & underline)
        words << QStringLiteral("underline");
    if (m_styleBits & strikeOut)
        words << QStringLiteral("strikethrough");
    if (!words.isEmpty() && !writer.SetAttribute(item, "style", words.join(QLatin1Char(' '))))
        return false;
    if (m_wordWrap && !writer.SetAttribute(item, "wordWrap", QStringLiteral("true")))
        return false;
    // A wrap held to a number of lines names it; a plain wrap (1) has no limit.
    if (m_wordWrap > 1 &&
        !writer.SetAttribute(item, "wrapLines", ZTML::CValueForms::FormatInteger(m_wordWrap)))
        return false;
    return !m_showLabel || writer.SetAttribute(item, "showLabel", QStringLiteral("true"));
}

} // namespace ZT4_WRITE
