#pragma once

// ZTX::CDownLevelBackgrounds: the background table of a down-level save (the records inside
// group 0x4016). Every entry of the writer's background table whose fill makes a non-empty
// blob (CUocfBackground) is written as a group 0x4020: record 0x00A4 with the blob's length
// plus 4, a value record 0x00A3 with the entry's number, then the blob in data records 0x00A3
// of at most 65,280 bytes each. An entry whose blob is empty writes nothing; the boxes and
// drawings that name its number keep it (the reader then finds no such background).

#include <cstdint>

namespace kvx {
class CProjectServices;
}

namespace ZTX {

class CDownLevelStyleTable;
class CRecordStream;

class CDownLevelBackgrounds
{
public:
    CDownLevelBackgrounds(CRecordStream &stream, kvx::CProjectServices *project,
                          const CDownLevelStyleTable &table);

    /// Every entry of the table in number order; false when a record did not reach the stream.
    bool WriteBackgrounds();

    /// The background blob `data` of `length` bytes under `number` (nothing for no bytes).
    static bool WriteBlob(CRecordStream &stream, std::int32_t number, const char *data,
                          long length);
    /// `length` bytes of `data` as data records `tag` of at most 65,280 bytes each, the last
    /// one carrying the rest (none for no bytes).
    static bool WriteChunks(CRecordStream &stream, std::uint16_t tag, const char *data,
                            long length);

private:
    CRecordStream &m_stream;
    kvx::CProjectServices *m_project;
    const CDownLevelStyleTable &m_table;
};

} // namespace ZTX
