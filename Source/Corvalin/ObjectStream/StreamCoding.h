#pragma once

// The byte coding of the compact object stream (the payload of viewer files, the embedded copy
// of chart files and the store of single objects).
//
// Integers are var-ints, big-endian where they take several bytes:
//   11xxxxxx          -1 minus the six bits: -1 (0xC0) to -64 (0xFF)
//   10xxxxxx yyyyyyyy the fourteen bits: 0 to 0x3FFF
//   00xxxxxx + 3      the thirty bits plus 0x4000: 0x4000 to 0x40003FFF
//   01xxxxxx          never written; a reader takes it as a malformed stream
// A record is its class id and object id, each property as its tag less 63 and its value, the
// end of properties (the var-int -1 as stored tag, 0xFF), its child records and the close
// marker (0xC0 0xC0). Counted values carry their length in bytes less 64. Type 11 is narrow
// text: a wide text whose units all fit in one byte, stored one byte a unit.

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace QY5 {

inline constexpr std::int32_t varIntLowest = -64;
inline constexpr std::int32_t varIntHighest = 0x40003FFF;
/// What stored tags and lengths are offset by, so that small ones take one byte.
inline constexpr std::int32_t storedTagOffset = 63;
inline constexpr std::int32_t storedLengthOffset = 64;
/// The stream's own type for narrow text; the model's texts are type 3.
inline constexpr int narrowTextType = 11;
/// The types from here on carry no value.
inline constexpr int firstValuelessType = 12;

/// Whether `value` has a var-int form.
constexpr bool IsVarIntCodable(std::int64_t value)
{
    return value >= varIntLowest && value <= varIntHighest;
}

/// The shortest var-int form of `value`, which must have one (IsVarIntCodable), written at
/// `out` (room for four bytes); the bytes written. Inline: it codes most bytes of the heads.
inline std::size_t CodeVarInt(char *out, std::int64_t value)
{
    if (value < 0) {
        out[0] = char(0xC0 | (-1 - value));
        return 1;
    }
    if (value <= 0x3FFF) {
        out[0] = char(0x80 | (value >> 8));
        out[1] = char(value & 0xFF);
        return 2;
    }
    const std::uint32_t offset = std::uint32_t(value - 0x4000);
    out[0] = char(offset >> 24);
    out[1] = char((offset >> 16) & 0xFF);
    out[2] = char((offset >> 8) & 0xFF);
    out[3] = char(offset & 0xFF);
    return 4;
}

/// The value of a four-byte var-int form (00xxxxxx and three more bytes) at `at`.
inline std::int32_t VarIntFourByteValue(const std::uint8_t *at)
{
    const std::uint32_t value =
        std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
    return std::int32_t(value + 0x4000);
}

/// Appends the shortest var-int form of `value`; false (nothing appended) when it has none.
bool AppendVarInt(QByteArray &out, std::int64_t value);

/// The size in bytes of one element of a stream type (0 for the types without a value).
constexpr int StreamElementSize(int type)
{
    switch (type) {
    case 0:
    case 1:
    case narrowTextType:
        return 1;
    case 2:
    case 3:
        return 2;
    case 4:
    case 5:
    case 10:
        return 4;
    case 6:
    case 7:
    case 8:
    case 9:
        return 8;
    default:
        return 0;
    }
}

/// Whether a stream type carries a length before its bytes.
constexpr bool StreamTypeIsCounted(int type)
{
    return type == 1 || type == 3 || type == 5 || type == 7 || type == 9 || type == narrowTextType;
}

} // namespace QY5
