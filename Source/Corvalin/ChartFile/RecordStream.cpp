#include "Corvalin/ChartFile/RecordStream.h"

#include "Corvalin/Boundary/XSaveFilter.h"
#include "Corvalin/ChartFile/FixedRecord.h"
#include "Platform/CodePage/CodePage.h"
#include "Smorvale/Streams/Stream.h"

#include <algorithm>
#include <cstring>

namespace ZTX {

namespace {

constexpr std::uint16_t streamPictureChunkTag = 0x0085;
constexpr int streamPictureChunkFixedSize = 16;
/// Records up to this many data bytes reach the sink in one piece with their head.
constexpr std::uint32_t streamSmallRecord = 60;

} // namespace

CRecordStream::CRecordStream(XSaveFilter *sink)
    : m_sink(sink)
{}

CRecordStream::~CRecordStream() = default;

bool CRecordStream::Holds() const
{
    return bool(m_sink);
}

void CRecordStream::Refuse()
{
    m_sink.Release();
}

bool CRecordStream::Begin()
{
    m_check.Reset();
    return WriteSummed(recordMagic, 4);
}

bool CRecordStream::End()
{
    if (!m_sink)
        return false;
    const QByteArray trailer = m_check.TrailerBytes();
    if (m_sink->Write(trailer.constData(), long(trailer.size())) == -1) {
        m_sink.Release();
        return false;
    }
    m_check.AddUncounted(std::uint32_t(trailer.size()));
    return true;
}

bool CRecordStream::WriteSummed(const void *bytes, std::uint32_t count)
{
    if (!m_sink)
        return false;
    if (count == 0)
        return true;
    if (m_sink->Write(bytes, long(count)) == -1) {
        m_sink.Release();
        return false;
    }
    m_check.Add(bytes, count);
    return true;
}

bool CRecordStream::WriteMarker(std::uint16_t tag)
{
    const std::uint8_t word[] = {std::uint8_t(tag & 0xFF), std::uint8_t(tag >> 8)};
    return WriteSummed(word, 2);
}

bool CRecordStream::WriteRecord(std::uint16_t tag, const void *data, std::uint32_t length)
{
    if (length > maxRecordLength) {
        Refuse();
        return false;
    }
    const std::uint8_t head[] = {std::uint8_t(tag & 0xFF), std::uint8_t(tag >> 8),
                                 std::uint8_t(length & 0xFF), std::uint8_t(length >> 8)};
    if (length > 0 && length <= streamSmallRecord && data) {
        // Most records are a few bytes: head and data go out as one write.
        std::uint8_t whole[4 + streamSmallRecord];
        std::memcpy(whole, head, 4);
        std::memcpy(whole + 4, data, length);
        return WriteSummed(whole, 4 + length);
    }
    return WriteSummed(head, 4) && WriteSummed(data, length);
}

bool CRecordStream::WriteTextRecord(std::uint16_t tag, const char *text)
{
    const char *own = text ? text : "";
    return WriteRecord(tag, own, std::uint32_t(std::strlen(own) + 1));
}

bool CRecordStream::WriteValue16(std::uint16_t tag, std::uint16_t value)
{
    const std::uint8_t bytes[] = {std::uint8_t(value & 0xFF), std::uint8_t(value >> 8)};
    return WriteRecord(tag, bytes, 2);
}

bool CRecordStream::WriteValue32(std::uint16_t tag, std::uint32_t value)
{
    std::uint8_t bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = std::uint8_t(value >> (8 * i) & 0xFF);
    return WriteRecord(tag, bytes, 4);
}

bool CRecordStream::WriteValue64(std::uint16_t tag, std::uint64_t value)
{
    std::uint8_t bytes[8];
    for (int i = 0; i < 8; ++i)
        bytes[i] = std::uint8_t(value >> (8 * i) & 0xFF);
    return WriteRecord(tag, bytes, 8);
}

bool CRecordStream::WriteText(std::uint16_t tag, QStringView text, int count, unsigned codePage)
{
    QStringView part = text;
    if (count > 0 && count < part.size())
        part = part.first(count);
    QByteArray narrow = codePage == 0 ? zt::platform::unicodeToAnsi(part)
                                      : zt::platform::unicodeToCodePage(part, codePage);
    // A NUL inside the text would end it early for a reader: the text ends there.
    const qsizetype nul = narrow.indexOf('\0');
    if (nul >= 0)
        narrow.truncate(nul);
    narrow.append('\0');
    return WriteRecord(tag, narrow.constData(), std::uint32_t(narrow.size()));
}

bool CRecordStream::readChunk(sm::IStream &stream, char *buffer, std::uint32_t count)
{
    std::uint32_t got = 0;
    while (got < count) {
        const std::int64_t n = stream.read(buffer + got, std::int64_t(count - got));
        if (n <= 0)
            return false;
        got += std::uint32_t(n);
    }
    return true;
}

template <typename Emit>
bool CRecordStream::forEachChunk(sm::IStream &stream, std::uint64_t size, Emit sendChunk)
{
    m_chunk.resize(qsizetype(std::min<std::uint64_t>(size, chunkSize)));
    for (std::uint64_t done = 0; done < size;) {
        const auto n = std::uint32_t(std::min<std::uint64_t>(size - done, chunkSize));
        if (!readChunk(stream, m_chunk.data(), n)) {
            Refuse();
            return false;
        }
        if (!sendChunk(m_chunk.constData(), n, done))
            return false;
        done += n;
    }
    return true;
}

bool CRecordStream::WriteStreamChunks(std::uint16_t tag, sm::IStream &stream, std::uint64_t size)
{
    if (!m_sink)
        return false;
    if (size == 0)
        return true;
    if (!stream.seek(0, sm::IStream::SeekOrigin::Begin)) {
        Refuse();
        return false;
    }
    return forEachChunk(stream, size, [&](const char *chunk, std::uint32_t n, std::uint64_t) {
        return WriteRecord(tag, chunk, n);
    });
}

bool CRecordStream::WritePictureChunks(sm::IStream &stream, std::uint64_t size,
                                       std::uint16_t format, std::uint16_t width,
                                       std::uint16_t height)
{
    if (!m_sink)
        return false;
    if (size == 0)
        return true;
    const std::uint64_t chunks = (size + chunkSize - 1) / chunkSize;
    if (chunks > 0xFFFF || !stream.seek(0, sm::IStream::SeekOrigin::Begin)) {
        Refuse();
        return false;
    }
    return forEachChunk(stream, size, [&](const char *chunk, std::uint32_t n, std::uint64_t done) {
        CFixedRecord record =
            CFixedRecord::Plain(streamPictureChunkTag, streamPictureChunkFixedSize);
        record.Set16(2, std::uint16_t(n));
        record.Set16(4, done == 0 ? std::uint16_t(chunks) : 0);
        record.Set16(6, format);
        record.Set16(12, width);
        record.Set16(14, height);
        return record.WriteWithTail(*this, chunk, n);
    });
}

} // namespace ZTX
