#pragma once
// The bounds-checked metafile reader: the header and every record in file order, each
// record's framing and contents checked against its size (EmfRecordCheck), object indices
// against the header's table size and the objects made so far, and save and restore depths
// against each other. A failure answers its status with the offset of the record at fault;
// the records before it are kept. Nothing read is trusted for an allocation larger than the
// input.

#include "Common/Emf/EmfRecord.h"
#include "Common/Emf/EmfStructs.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QString>

#include <vector>

namespace zt::emf {

struct EmfReadResult
{
    EmfStatus status = EmfStatus::TooShort;
    qsizetype offset = 0; ///< where the fault lies; the end of the records when Ok
    ENHMETAHEADER header;
    std::vector<EmfRecord> records; ///< past the header, up to and with the end-of-file record
    bool ok() const { return status == EmfStatus::Ok; }
};

class EmfReader
{
public:
    /// The deepest nesting of saved states a metafile may use.
    static constexpr int kMaxSaveDepth = 1024;
    /// The largest file read.
    static constexpr qint64 kMaxFileBytes = qint64(1) << 30;

    static EmfReadResult read(QByteArrayView bytes);
    /// A missing or unreadable file answers TooShort at offset 0.
    static EmfReadResult readFile(const QString &path);
};

} // namespace zt::emf
