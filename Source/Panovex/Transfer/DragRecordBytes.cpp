#include "Panovex/Transfer/DragRecordBytes.h"

#include "Platform/Archive/Archive.h"

#include <QtCore/QBuffer>
#include <QtCore/QMimeData>

namespace kvx::nmDragRecord {

QByteArray Write(const std::function<void(zt::platform::Archive &)> &store)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    zt::platform::Archive archive(buffer, zt::platform::Archive::Mode::Store);
    store(archive);
    return bytes;
}

bool Read(const QByteArray &bytes, int size,
          const std::function<void(zt::platform::Archive &)> &load)
{
    if (bytes.size() < size)
        return false;
    QByteArray held = bytes.left(size);
    QBuffer buffer(&held);
    buffer.open(QIODevice::ReadOnly);
    zt::platform::Archive archive(buffer, zt::platform::Archive::Mode::Load);
    try {
        load(archive);
    } catch (const zt::platform::ArchiveException &) {
        return false;
    }
    return true;
}

QMimeData *MakeMimeData(const QString &mimeType, const QByteArray &bytes)
{
    auto *data = new QMimeData;
    data->setData(mimeType, bytes);
    return data;
}

bool BytesOf(const QMimeData *data, const QString &mimeType, QByteArray &bytes)
{
    if (!data || !data->hasFormat(mimeType))
        return false;
    bytes = data->data(mimeType);
    return true;
}

} // namespace kvx::nmDragRecord
