#pragma once
// ZT4_WRITE::ChCopFontInfo: the font of a text look, its face name and character set, written
// as "fontInfo" with the set's name in a "winCharset" child on its own line.

#include "Marquelle/Writer/StyleRecord.h"

namespace kvx {
class CTextStyle;
}

namespace ZT4_WRITE {

class ChCopFontInfo final : public ChCop
{
public:
    explicit ChCopFontInfo(const kvx::CTextStyle &text);
    ChCopFontInfo(const QString &faceName, std::int32_t charSet);

    bool IsEqual(const ChCop &other) const override;
    bool Write(ZT4::CBodyWriter &writer, _xmlNode *list, const QString &indent) const override;
    QString GetPrefix() const override { return QStringLiteral("FontInfo_"); }
    std::size_t ExactHash() const override;

    const QString &FaceName() const { return m_faceName; }
    std::int32_t CharSet() const { return m_charSet; }

private:
    QString m_faceName;
    std::int32_t m_charSet = 0;
};

} // namespace ZT4_WRITE
