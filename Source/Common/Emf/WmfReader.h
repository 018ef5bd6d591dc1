#pragma once
// The bounds-checked reader of old-format metafiles: the placeable header (key and checksum)
// when there is one, the metafile header, and every record in file order, each record's size
// checked against the bytes and the header's largest record, the point and string counts of
// the records WmfWriter writes against their size, object indices against the header's table
// (objects fill the lowest free place), and restores against saves. A failure answers its
// status with the offset of the record at fault; the records before it are kept.

#include "Common/Emf/EmfRecord.h"
#include "Common/Emf/WmfWriter.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace zt::emf {

struct WmfRecord
{
    uint16_t function = 0;
    QByteArray params; ///< past the six bytes of size and function
    friend bool operator==(const WmfRecord &, const WmfRecord &) = default;
};

struct WmfReadResult
{
    EmfStatus status = EmfStatus::TooShort;
    qsizetype offset = 0; ///< where the fault lies; the end of the records when Ok
    bool placeable = false;
    WmfRect bounds;            ///< the placeable header's box
    uint16_t unitsPerInch = 0; ///< the placeable header's resolution
    uint16_t objects = 0;      ///< the header's object table size
    uint32_t maxRecordWords = 0;
    std::vector<WmfRecord> records; ///< up to and with the end record
    bool ok() const { return status == EmfStatus::Ok; }
};

class WmfReader
{
public:
    static constexpr int kMaxSaveDepth = 1024;
    static constexpr qint64 kMaxFileBytes = qint64(1) << 30;

    static WmfReadResult read(QByteArrayView bytes);
    /// A missing or unreadable file answers TooShort at offset 0.
    static WmfReadResult readFile(const QString &path);
    /// Whether a record's counts fit its parameters.
    static bool fits(const WmfRecord &record);
};

} // namespace zt::emf
