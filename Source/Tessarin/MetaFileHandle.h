#pragma once
// CMetaFileHandle: an old-format metafile (behind its placeable header) held in memory, as
// RenderToWMF hands it to its caller (who owns it): the file's bytes, or none.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace kvx {

class CMetaFileHandle
{
public:
    CMetaFileHandle() = default;
    explicit CMetaFileHandle(QByteArray bytes);

    bool IsNull() const { return m_bytes.isEmpty(); }
    const QByteArray &Bytes() const { return m_bytes; }
    /// Writes the metafile through a temporary file; false (the old file kept) on failure.
    bool Save(const QString &path) const;

private:
    QByteArray m_bytes;
};

} // namespace kvx
