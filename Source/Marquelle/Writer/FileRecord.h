#pragma once
// ZT4_WRITE::ChCopFileInfo: one picture file as the writer collects it, for one use (a photo,
// a background picture or a background texture): the picture's source kind, its format, and
// either its name (a local file or a web address, kind 1 or 2) or its bytes (data held in the
// chart, kind 3). Held data of a format other than bmp, jpeg, wmf or unspecified is embedded
// as bmp. Written as "fileInfo": only its "url" for a name, otherwise its "type" and its bytes
// as Ascii85 text in one CDATA section of lines of at most 80 characters.

#include "Marquelle/Writer/StyleRecord.h"

#include <QtCore/QByteArray>

#include <cstdint>

namespace kvxpu {
class IPUPicture;
}

namespace ZT4_WRITE {

class ChCopFileInfo final : public ChCop
{
public:
    enum EUse : std::int32_t { usePhoto = 0, useBackgroundPicture = 1, useBackgroundTexture = 2 };

    /// The record of `picture` (none gives a record without name or data) for `use`.
    ChCopFileInfo(kvxpu::IPUPicture *picture, EUse use);

    bool IsEqual(const ChCop &other) const override;
    bool Write(ZT4::CBodyWriter &writer, _xmlNode *list, const QString &indent) const override;
    QString GetPrefix() const override;
    std::size_t ExactHash() const override;

    /// The CDATA content of the file element for `bytes`: their Ascii85 text, "]]" written as
    /// "] ] ", each piece of at most 80 characters after a line feed, and a last line feed.
    static QByteArray FileSectionText(const QByteArray &bytes);

    std::int32_t Format() const { return m_format; }
    const QByteArray &Data() const { return m_data; }
    const QString &Name() const { return m_name; }

private:
    std::int32_t m_use = usePhoto;
    std::int32_t m_sourceKind = 0;
    std::int32_t m_format = 0;
    QByteArray m_data;
    QString m_name;
};

} // namespace ZT4_WRITE
