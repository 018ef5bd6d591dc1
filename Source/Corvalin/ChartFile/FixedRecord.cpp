#include "Corvalin/ChartFile/FixedRecord.h"

#include "Corvalin/ChartFile/RecordCheck.h"
#include "Corvalin/ChartFile/RecordStream.h"

#include <algorithm>
#include <cstring>

namespace ZTX {

CFixedRecord::CFixedRecord(std::uint16_t tag, int dataSize)
    : m_dataSize(std::clamp(dataSize, 0, maxDataSize))
{
    m_bytes[0] = std::uint8_t(tag & 0xFF);
    m_bytes[1] = std::uint8_t(tag >> 8);
    SetLength(std::uint32_t(m_dataSize));
}

CFixedRecord CFixedRecord::SelfSized(std::uint16_t tag, int dataSize)
{
    CFixedRecord record(tag, dataSize);
    if (record.m_dataSize >= 2)
        record.Set16(0, std::uint16_t(record.m_dataSize));
    return record;
}

CFixedRecord CFixedRecord::Plain(std::uint16_t tag, int dataSize)
{
    return CFixedRecord(tag, dataSize);
}

bool CFixedRecord::IsFamilySize(int dataSize, bool selfSized)
{
    static constexpr int selfSizes[] = {4, 6, 8, 10, 14, 16, 17, 18, 20, 22, 26, 34, 36, 40, 45};
    static constexpr int plainSizes[] = {2, 4, 8, 10, 16, 24};
    if (selfSized)
        return std::find(std::begin(selfSizes), std::end(selfSizes), dataSize) !=
               std::end(selfSizes);
    return std::find(std::begin(plainSizes), std::end(plainSizes), dataSize) !=
           std::end(plainSizes);
}

void CFixedRecord::Set8(int at, std::uint8_t value)
{
    SetBytes(at, &value, 1);
}

void CFixedRecord::Set16(int at, std::uint16_t value)
{
    const std::uint8_t bytes[] = {std::uint8_t(value & 0xFF), std::uint8_t(value >> 8)};
    SetBytes(at, bytes, 2);
}

void CFixedRecord::Set32(int at, std::uint32_t value)
{
    const std::uint8_t bytes[] = {std::uint8_t(value & 0xFF), std::uint8_t(value >> 8 & 0xFF),
                                  std::uint8_t(value >> 16 & 0xFF), std::uint8_t(value >> 24)};
    SetBytes(at, bytes, 4);
}

void CFixedRecord::SetBytes(int at, const void *bytes, int count)
{
    // A field outside the structure is a mistake of the record's writer: it is not written.
    if (at < 0 || count < 0 || at + count > m_dataSize)
        return;
    std::memcpy(m_bytes.data() + 4 + at, bytes, std::size_t(count));
}

std::uint16_t CFixedRecord::Tag() const
{
    return std::uint16_t(m_bytes[0] | m_bytes[1] << 8);
}

std::uint16_t CFixedRecord::Length() const
{
    return std::uint16_t(m_bytes[2] | m_bytes[3] << 8);
}

void CFixedRecord::SetLength(std::uint32_t length)
{
    m_bytes[2] = std::uint8_t(length & 0xFF);
    m_bytes[3] = std::uint8_t(length >> 8 & 0xFF);
}

bool CFixedRecord::Write(CRecordStream &stream)
{
    return stream.WriteSummed(m_bytes.data(), std::uint32_t(ByteCount()));
}

bool CFixedRecord::WriteWithTail(CRecordStream &stream, const void *tail, std::uint32_t count)
{
    const std::uint64_t length = std::uint64_t(m_dataSize) + count;
    if (length > maxRecordLength) {
        stream.Refuse();
        return false;
    }
    SetLength(std::uint32_t(length));
    const bool written = stream.WriteSummed(m_bytes.data(), std::uint32_t(ByteCount())) &&
                         stream.WriteSummed(tail, count);
    SetLength(std::uint32_t(m_dataSize));
    return written;
}

} // namespace ZTX
