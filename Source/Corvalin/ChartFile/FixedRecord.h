#pragma once

// ZTX::CFixedRecord: a data record of a fixed structure, held as it is written: the tag word,
// the length word and the data, contiguous. Two forms:
// - self-sized: the data's first word repeats its length (made with its data size: 4, 6, 8,
//   10, 14, 16, 17, 18, 20, 22, 26, 34, 36, 40 or 45 bytes);
// - plain: the data is the fields only (4 or 8 bytes, or 2, 10, 16 and 24 bytes written with
//   a tail: variable bytes after the fields that the length word covers too).
// The data starts zeroed; fields are set by data offset, little-endian, without padding.

#include <array>
#include <cstdint>

namespace ZTX {

class CRecordStream;

class CFixedRecord
{
public:
    static constexpr int maxDataSize = 45;

    /// A self-sized record of `dataSize` bytes: its first word holds `dataSize`.
    static CFixedRecord SelfSized(std::uint16_t tag, int dataSize);
    /// A plain record of `dataSize` bytes.
    static CFixedRecord Plain(std::uint16_t tag, int dataSize);

    /// Whether a data size and form belong to the family above.
    static bool IsFamilySize(int dataSize, bool selfSized);

    void Set8(int at, std::uint8_t value);
    void Set16(int at, std::uint16_t value);
    void Set32(int at, std::uint32_t value);
    void SetBytes(int at, const void *bytes, int count);

    std::uint16_t Tag() const;
    /// The length word (the data size, plus a tail while one is written).
    std::uint16_t Length() const;
    int DataSize() const { return m_dataSize; }
    /// The record's bytes: tag, length and data.
    const std::uint8_t *Bytes() const { return m_bytes.data(); }
    int ByteCount() const { return 4 + m_dataSize; }

    /// Tag, length and data in one summed write.
    bool Write(CRecordStream &stream);
    /// With `count` tail bytes after the data: the length word counts them, and a record that
    /// would pass 65,535 bytes is refused (the stream fails).
    bool WriteWithTail(CRecordStream &stream, const void *tail, std::uint32_t count);

private:
    CFixedRecord(std::uint16_t tag, int dataSize);
    void SetLength(std::uint32_t length);

    std::array<std::uint8_t, 4 + maxDataSize> m_bytes{};
    int m_dataSize;
};

} // namespace ZTX
