#include "Panovex/Search/SearchCfInfo.h"

#include "Panovex/Transfer/ClipboardRegistry.h"
#include "Platform/Archive/Archive.h"

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QMimeData>
#include <QtCore/QRandomGenerator>

#include <atomic>

namespace kvx {

void TSearchPersonCfInfo::serialize(zt::platform::Archive &archive)
{
    if (archive.isStoring()) {
        archive << m_timeStamp << static_cast<std::int32_t>(m_howCreate);
        archive.write(&m_personUNID, sizeof m_personUNID);
        return;
    }
    std::int32_t how = hcNotSet;
    archive >> m_timeStamp >> how;
    m_howCreate = static_cast<EHowCreate>(how);
    archive.readExactly(&m_personUNID, sizeof m_personUNID);
}

QByteArray TSearchPersonCfInfo::ToBytes() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    zt::platform::Archive archive(buffer, zt::platform::Archive::Mode::Store);
    TSearchPersonCfInfo copy = *this;
    copy.serialize(archive);
    return bytes;
}

bool TSearchPersonCfInfo::FromBytes(const QByteArray &bytes, TSearchPersonCfInfo &out)
{
    if (bytes.size() < kBytes)
        return false;
    QByteArray held = bytes.left(kBytes);
    QBuffer buffer(&held);
    buffer.open(QIODevice::ReadOnly);
    zt::platform::Archive archive(buffer, zt::platform::Archive::Mode::Load);
    TSearchPersonCfInfo read;
    try {
        read.serialize(archive);
    } catch (const zt::platform::ArchiveException &) {
        return false;
    }
    out = read;
    return true;
}

QString TSearchPersonCfInfo::MimeType()
{
    static const QString mime = RegisterClipboardFormat(QString::fromLatin1(kFormatName));
    return mime;
}

QMimeData *TSearchPersonCfInfo::MakeMimeData() const
{
    auto *data = new QMimeData;
    data->setData(MimeType(), ToBytes());
    return data;
}

bool TSearchPersonCfInfo::FromMimeData(const QMimeData *data, TSearchPersonCfInfo &out)
{
    return data && data->hasFormat(MimeType()) && FromBytes(data->data(MimeType()), out);
}

std::int32_t TSearchPersonCfInfo::NewPanelStamp()
{
    // The time alone is shared by every panel made in the same second (two running programs):
    // random bits tell them apart, and a count of the panels made here keeps two stamps of
    // this process apart whatever the random bits are.
    static std::atomic<std::uint32_t> made{0};
    const auto seconds = static_cast<std::uint32_t>(QDateTime::currentSecsSinceEpoch());
    const std::uint32_t random = QRandomGenerator::global()->generate();
    const std::uint32_t count = made.fetch_add(1);
    const std::uint32_t mixed = ((random & 0xFFFFF000u) ^ (seconds << 12)) | (count & 0xFFFu);
    return static_cast<std::int32_t>(mixed == 0 ? 1u : mixed);
}

} // namespace kvx
