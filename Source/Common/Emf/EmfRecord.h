#pragma once
// One metafile record as a reader found it and a writer writes it: its type and the bytes
// that follow the type and size words (a multiple of four bytes). And the status every
// reading step answers.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>

namespace zt::emf {

struct EmfRecord
{
    uint32_t iType = 0;
    QByteArray data; ///< the record past its 8-byte type and size
    /// The record's nSize.
    uint32_t size() const { return uint32_t(8 + data.size()); }
    friend bool operator==(const EmfRecord &, const EmfRecord &) = default;
};

enum class EmfStatus : int {
    Ok = 0,
    TooShort,        ///< fewer bytes than a header
    NotEmf,          ///< the first record is no metafile header
    BadHeader,       ///< header sizes or counts that do not fit the file
    Truncated,       ///< a record runs past the end of the bytes
    BadRecordSize,   ///< a record size below 8 or not a multiple of four
    BadRecordData,   ///< a record's contents do not fit its size or are out of range
    BadObjectIndex,  ///< an object index outside the table or of no object
    BadSaveDepth,    ///< a restore without its save, or saves nested too deep
    MissingEof,      ///< the records end without an end-of-file record
    TooLarge,        ///< more data than a metafile may hold
    WriteFailed,     ///< the file could not be written
};

/// Writes `bytes` to `path` through a temporary beside it, so a failed write leaves what was
/// there: Ok or WriteFailed.
EmfStatus saveMetafileBytes(const QString &path, const QByteArray &bytes);

/// A name for logs and test messages.
const char *emfStatusName(EmfStatus status);

} // namespace zt::emf
