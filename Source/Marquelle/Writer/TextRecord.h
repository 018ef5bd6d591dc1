#pragma once
// ZT4_WRITE::ChCopTextInfo: a text look as the writer collects it: the style bits (bold from a
// weight of 600, italic, underline, strikeout), the identifiers of its font and shadow
// records, the size (the font height without its sign), colour, word wrap and the lines it is
// held to, alignment (left, right or centre, and top, middle or bottom), the show-label flag
// its caller gives, and the font's character set, whose code page the writers of texts encode
// in. Written as "textInfo".

#include "Marquelle/Writer/StyleRecord.h"

namespace kvx {
class CTextStyle;
}

namespace ZT4_WRITE {

class ChCopTextInfo final : public ChCop
{
public:
    enum : std::int32_t { bold = 0x01, italic = 0x02, underline = 0x04, strikeOut = 0x08 };

    ChCopTextInfo(const kvx::CTextStyle &text, const QString &fontReference,
                  const QString &shadowReference, std::int32_t fontCharSet, bool showLabel);

    bool IsEqual(const ChCop &other) const override;
    bool Write(ZT4::CBodyWriter &writer, _xmlNode *list, const QString &indent) const override;
    QString GetPrefix() const override { return QStringLiteral("TextInfo_"); }
    std::size_t ExactHash() const override;

    /// The code page of the font's character set (0 when it has none).
    unsigned GetCodePage() const;
    /// The character set of the text look's font.
    std::int32_t FontCharSet() const { return m_fontCharSet; }

    std::int32_t StyleBits() const { return m_styleBits; }
    const QString &FontReference() const { return m_fontReference; }
    const QString &ShadowReference() const { return m_shadowReference; }
    std::int32_t Size() const { return m_size; }
    std::int32_t Alignment() const { return m_alignment; }

private:
    std::int32_t m_styleBits = 0;
    QString m_fontReference;
    QString m_shadowReference;
    std::int32_t m_size = 0;
    std::uint32_t m_color = 0;
    std::uint8_t m_wordWrap = 0;
    std::int32_t m_alignment = 0;
    std::uint8_t m_showLabel = 0;
    std::int32_t m_fontCharSet = 0;
};

} // namespace ZT4_WRITE
