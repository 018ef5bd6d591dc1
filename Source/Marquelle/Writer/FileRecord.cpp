#include "Marquelle/Writer/FileRecord.h"

#include "Corvalin/Styles/PUPicture.h"
#include "ImageHelper/ZtImage.h"
#include "Marquelle/Values/ValueForms.h"
#include "Marquelle/Writer/BodyWriter.h"
#include "Platform/CompoundFile/CompoundFile.h"

#include <QtCore/QHash>

#include <libxml/tree.h>

namespace ZT4_WRITE {

namespace {

/// Formats embedded as they are held: unspecified, bmp, jpeg and wmf.
bool fileRecordKeepsFormat(std::int32_t format)
{
    return format == 0 || format == zt::eImgBmp || format == zt::eImgJpeg ||
           format == zt::eImgWmf;
}

} // namespace

ChCopFileInfo::ChCopFileInfo(kvxpu::IPUPicture *picture, EUse use)
    : m_use(use)
{
    if (!picture)
        return;
    m_sourceKind = picture->GetSourceKind();
    if (m_sourceKind != zt::eSourceStream) {
        QString name;
        if (picture->GetPath(name))
            m_name = name;
        return;
    }
    m_format = picture->GetDataFormat();
    zt::platform::MemoryStream stream;
    if (fileRecordKeepsFormat(m_format)) {
        std::int32_t saved = 0;
        if (!picture->SaveToStream(&stream, saved))
            return;
    } else {
        m_format = zt::eImgBmp;
        zt::IZtImage *image = picture->GetImage();
        zt::EImgType type = zt::eImgBmp;
        if (!image || !image->saveToStream(&stream, type) || type != zt::eImgBmp)
            return;
    }
    m_data = stream.bytes();
}

QString ChCopFileInfo::GetPrefix() const
{
    switch (m_use) {
    case useBackgroundPicture: return QStringLiteral("Picture_");
    case useBackgroundTexture: return QStringLiteral("Texture_");
    default: return QStringLiteral("Photo_");
    }
}

bool ChCopFileInfo::IsEqual(const ChCop &other) const
{
    const auto *file = dynamic_cast<const ChCopFileInfo *>(&other);
    return file && file->m_use == m_use && file->m_sourceKind == m_sourceKind &&
           file->m_format == m_format && file->m_data.size() == m_data.size() &&
           file->m_name.compare(m_name, Qt::CaseInsensitive) == 0 && file->m_data == m_data;
}

std::size_t ChCopFileInfo::ExactHash() const
{
    std::size_t hash = std::size_t(std::uint32_t(m_use));
    for (std::uint64_t value :
         {std::uint64_t(std::uint32_t(m_sourceKind)), std::uint64_t(std::uint32_t(m_format)),
          std::uint64_t(qHash(m_data)), std::uint64_t(qHash(m_name.toCaseFolded()))})
        hash = hash * 0x100000001b3ull ^ value;
    return hash;
}

QByteArray ChCopFileInfo::FileSectionText(const QByteArray &bytes)
{
    const QByteArray text = ZTML::CValueForms::EncodeA85(bytes);
    QByteArray section;
    section.reserve(text.size() + text.size() / 80 + 2);
    for (qsizetype start = 0; start < text.size(); start += 80) {
        section += '\n';
        section += text.mid(start, 80);
    }
    section += '\n';
    return section;
}

bool ChCopFileInfo::Write(ZT4::CBodyWriter &writer, xmlNodePtr list, const QString &indent) const
{
    xmlNodePtr item = BeginItem(writer, list, indent, "fileInfo");
    if (!item)
        return false;
    if (!m_name.isEmpty())
        return writer.SetAttribute(item, "url", m_name);
    const char *type = m_format == zt::eImgBmp    ? "bmp"
                       : m_format == zt::eImgJpeg ? "jpeg"
                       : m_format == zt::eImgWmf  ? "wmf"
                                                  : nullptr;
    if (type && !writer.SetAttribute(item, "type", QString::fromLatin1(type)))
        return false;
    return writer.AppendCData(item, FileSectionText(m_data));
}

} // namespace ZT4_WRITE
