#pragma once

// The chart record stream ("UOCF" records, then a check trailer) as every writer and reader
// of chart files shares it: the tag words, the running check and the trailer's bytes.
//
// Tag word: bit 0x4000 set makes a group marker (the tag alone; 0x2000 clear a start, set the
// end, so 0x4003 ends with 0x6003); otherwise a data record follows with a 16-bit length and
// exactly that many bytes. All numbers are little-endian.
//
// The running check covers every byte before the trailer, the magic included: a 16-bit sum of
// the bytes, a 16-bit XOR rotated left by one bit after each byte, and a 32-bit byte count.
// The trailer is the data record 0x0FFF of 10 bytes: u16 10, u16 sum, u16 XOR, u32 count.

#include <QtCore/QByteArray>

#include <cstdint>

namespace ZTX {

inline constexpr char recordMagic[4] = {'U', 'O', 'C', 'F'};
inline constexpr std::uint16_t groupBit = 0x4000;
inline constexpr std::uint16_t groupEndBit = 0x2000;
inline constexpr std::uint16_t trailerTag = 0x0FFF;
inline constexpr int trailerSize = 14;
/// A stream of the magic and the trailer alone.
inline constexpr int emptyStreamSize = 4 + trailerSize;
/// The most data one record can carry.
inline constexpr std::uint32_t maxRecordLength = 0xFFFF;

class CRunningCheck
{
public:
    void Reset() { *this = CRunningCheck(); }
    /// Adds `count` bytes in stream order.
    void Add(const void *data, std::uint32_t count);
    /// Counts bytes that are not summed (the trailer itself).
    void AddUncounted(std::uint32_t count) { m_count += count; }

    std::uint16_t Sum() const { return m_sum; }
    std::uint16_t Xor() const { return m_xor; }
    std::uint32_t Count() const { return m_count; }

    /// The 14 bytes of the trailer for the check as it stands.
    QByteArray TrailerBytes() const;

private:
    std::uint16_t m_sum = 0;
    std::uint16_t m_xor = 0;
    std::uint32_t m_count = 0;
};

} // namespace ZTX
