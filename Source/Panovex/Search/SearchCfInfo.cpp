#include "Panovex/Search/SearchCfInfo.h"

#include "Panovex/Transfer/ClipboardRegistry.h"
#include "Panovex/Transfer/DragRecordBytes.h"
#include "Platform/Archive/Archive.h"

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
    TSearchPersonCfInfo copy = *this;
    return nmDragRecord::Write(
        [&copy](zt::platform::Archive &archive) { copy.serialize(archive); });
}

bool TSearchPersonCfInfo::FromBytes(const QByteArray &bytes, TSearchPersonCfInfo &out)
{
    TSearchPersonCfInfo read;
    if (!nmDragRecord::Read(bytes, kBytes,
                            [&read](zt::platform::Archive &archive) { read.serialize(archive); }))
        return false;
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
    return nmDragRecord::MakeMimeData(MimeType(), ToBytes());
}

bool TSearchPersonCfInfo::FromMimeData(const QMimeData *data, TSearchPersonCfInfo &out)
{
    QByteArray bytes;
    return nmDragRecord::BytesOf(data, MimeType(), bytes) && FromBytes(bytes, out);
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
