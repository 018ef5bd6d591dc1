#include "Corvalin/ChartDownLevel/DownLevelBackgrounds.h"

#include "Corvalin/ChartDownLevel/DownLevelStyleTable.h"
#include "Corvalin/ChartFile/RecordStream.h"
#include "Corvalin/ChartFile/UocfBackground.h"
#include "Corvalin/Styles/BoxStyle.h"

namespace ZTX {

namespace {

constexpr std::uint16_t backgroundsItemGroup = 0x4020;
constexpr std::uint16_t backgroundsItemEnd = 0x6020;
constexpr std::uint16_t backgroundsOpenTag = 0x00A4;
constexpr std::uint16_t backgroundsBytesTag = 0x00A3;
/// The open record counts the number record's 4 bytes with the blob.
constexpr long backgroundsNumberBytes = 4;

} // namespace

CDownLevelBackgrounds::CDownLevelBackgrounds(CRecordStream &stream,
                                             kvx::CProjectServices *project,
                                             const CDownLevelStyleTable &table)
    : m_stream(stream)
    , m_project(project)
    , m_table(table)
{}

bool CDownLevelBackgrounds::WriteChunks(CRecordStream &stream, std::uint16_t tag,
                                        const char *data, long length)
{
    bool written = true;
    for (long at = 0; data && at < length; at += long(CRecordStream::chunkSize)) {
        const long rest = length - at;
        const std::uint32_t count =
            rest < long(CRecordStream::chunkSize) ? std::uint32_t(rest) : CRecordStream::chunkSize;
        written = stream.WriteRecord(tag, data + at, count) && written;
    }
    return written;
}

bool CDownLevelBackgrounds::WriteBlob(CRecordStream &stream, std::int32_t number,
                                      const char *data, long length)
{
    // The open record's 32-bit length must hold the blob and the number.
    if (!data || length <= 0 || length > long(0xFFFFFFFFu) - backgroundsNumberBytes)
        return true;
    bool written = stream.WriteMarker(backgroundsItemGroup);
    written = stream.WriteValue32(backgroundsOpenTag,
                                  std::uint32_t(length + backgroundsNumberBytes)) &&
              written;
    written = stream.WriteValue32(backgroundsBytesTag, std::uint32_t(number)) && written;
    written = WriteChunks(stream, backgroundsBytesTag, data, length) && written;
    return stream.WriteMarker(backgroundsItemEnd) && written;
}

bool CDownLevelBackgrounds::WriteBackgrounds()
{
    bool written = true;
    for (int number = 0; number < m_table.Count(); ++number) {
        const auto *style = dynamic_cast<const kvx::CBoxStyle *>(&m_table.At(number));
        if (!style)
            continue;
        const CUocfBackground blob(m_project, style->m_background);
        written = WriteBlob(m_stream, number, blob.BufPtr(), blob.BufLen()) && written;
    }
    return written;
}

} // namespace ZTX
