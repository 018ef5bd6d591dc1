#pragma once
// The bytes of a drag record that a panel offers and a view takes: written and read through the
// class library's archive, the read bounded to the record's own size (a short or damaged record
// is no record), and carried in drag data under the record's registered format.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>

class QMimeData;

namespace zt::platform {
class Archive;
}

namespace kvx::nmDragRecord {

/// The bytes `store` writes into a storing archive.
QByteArray Write(const std::function<void(zt::platform::Archive &)> &store);
/// Runs `load` over the first `size` bytes of `bytes` in a loading archive; false when there
/// are fewer or the archive runs out.
bool Read(const QByteArray &bytes, int size,
          const std::function<void(zt::platform::Archive &)> &load);
/// New drag data holding `bytes` under `mimeType`.
QMimeData *MakeMimeData(const QString &mimeType, const QByteArray &bytes);
/// The bytes `data` holds under `mimeType`; false when it holds none.
bool BytesOf(const QMimeData *data, const QString &mimeType, QByteArray &bytes);

} // namespace kvx::nmDragRecord
