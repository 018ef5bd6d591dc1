#include "Panovex/Persons/PersonCfInfo.h"

#include "Panovex/Transfer/ClipboardRegistry.h"
#include "Panovex/Transfer/DragRecordBytes.h"
#include "Platform/Archive/Archive.h"

#include <QtCore/QMimeData>

namespace kvx {

void TPersonCfInfo::serialize(zt::platform::Archive &archive)
{
    if (archive.isStoring()) {
        archive << m_timeStamp;
        archive.write(&m_personUNID, sizeof m_personUNID);
        return;
    }
    archive >> m_timeStamp;
    archive.readExactly(&m_personUNID, sizeof m_personUNID);
}

QByteArray TPersonCfInfo::ToBytes() const
{
    TPersonCfInfo copy = *this;
    return nmDragRecord::Write(
        [&copy](zt::platform::Archive &archive) { copy.serialize(archive); });
}

bool TPersonCfInfo::FromBytes(const QByteArray &bytes, TPersonCfInfo &out)
{
    TPersonCfInfo read;
    if (!nmDragRecord::Read(bytes, kBytes,
                            [&read](zt::platform::Archive &archive) { read.serialize(archive); }))
        return false;
    out = read;
    return true;
}

QString TPersonCfInfo::MimeType()
{
    static const QString mime = RegisterClipboardFormat(QString::fromLatin1(kFormatName));
    return mime;
}

QMimeData *TPersonCfInfo::MakeMimeData() const
{
    return nmDragRecord::MakeMimeData(MimeType(), ToBytes());
}

bool TPersonCfInfo::FromMimeData(const QMimeData *data, TPersonCfInfo &out)
{
    QByteArray bytes;
    return nmDragRecord::BytesOf(data, MimeType(), bytes) && FromBytes(bytes, out);
}

} // namespace kvx
