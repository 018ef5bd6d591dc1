#pragma once
// CEnhMetaFileHandle: an enhanced metafile held in memory, as the chart's output operations
// hand it to their callers (who own it): the file's bytes, or none.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace kvx {

/// The records a metafile is recorded with. Our writer writes the enhanced records alone: the
/// kinds with the newer records give the same file.
enum class EEmfType : int {
    EmfOnly = 3,
    EmfPlusOnly = 4,
    EmfPlusDual = 5,
};

class CEnhMetaFileHandle
{
public:
    CEnhMetaFileHandle() = default;
    explicit CEnhMetaFileHandle(QByteArray bytes);

    bool IsNull() const { return m_bytes.isEmpty(); }
    const QByteArray &Bytes() const { return m_bytes; }
    /// Writes the metafile through a temporary file; false (the old file kept) on failure.
    bool Save(const QString &path) const;

private:
    QByteArray m_bytes;
};

} // namespace kvx
