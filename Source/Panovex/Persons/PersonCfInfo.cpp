#include "Panovex/Persons/PersonCfInfo.h"

#include "Panovex/Transfer/ClipboardRegistry.h"
#include "Platform/Archive/Archive.h"

#include <QtCore/QBuffer>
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
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    zt::platform::Archive archive(buffer, zt::platform::Archive::Mode::Store);
    TPersonCfInfo copy = *this;
    copy.serialize(archive);
    return bytes;
}

bool TPersonCfInfo::FromBytes(const QByteArray &bytes, TPersonCfInfo &out)
{
    if (bytes.size() < kBytes)
        return false;
    QByteArray held = bytes.left(kBytes);
    QBuffer buffer(&held);
    buffer.open(QIODevice::ReadOnly);
    zt::platform::Archive archive(buffer, zt::platform::Archive::Mode::Load);
    TPersonCfInfo read;
    try {
        read.serialize(archive);
    } catch (const zt::platform::ArchiveException &) {
        return false;
    }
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
    auto *data = new QMimeData;
    data->setData(MimeType(), ToBytes());
    return data;
}

bool TPersonCfInfo::FromMimeData(const QMimeData *data, TPersonCfInfo &out)
{
    return data && data->hasFormat(MimeType()) && FromBytes(data->data(MimeType()), out);
}

} // namespace kvx
