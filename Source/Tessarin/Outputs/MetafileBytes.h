#pragma once
// CMetafileBytes: a metafile held in memory, as the chart's output operations hand it to their
// callers (who own it): the file's bytes, or none. The enhanced and the old-format handles are
// this with a type of their own each.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace kvx {

class CMetafileBytes
{
public:
    CMetafileBytes() = default;
    explicit CMetafileBytes(QByteArray bytes);

    bool IsNull() const { return m_bytes.isEmpty(); }
    const QByteArray &Bytes() const { return m_bytes; }
    /// Writes the metafile through a temporary file; false (the old file kept) on failure.
    bool Save(const QString &path) const;

private:
    QByteArray m_bytes;
};

} // namespace kvx
