#pragma once

// The small values every reader of the older chart-file record layouts shares: little-endian
// fields at an offset of a record's data, size-checked records, distances in file units,
// colours stored red-blue-green, the attribute record 0x61, and the tables that turn the
// older layouts' codes into the model's.
//
// Records are read in place: every reader checks a record's length before it reads a field,
// so that no read passes the record's end.

#include <cstdint>

namespace ZTX {

class CReader;

/// Little-endian fields at byte `at` of `data`; the caller has checked the length.
std::uint16_t LegacyU16(const char *data, int at);
std::int16_t LegacyS16(const char *data, int at);
std::uint32_t LegacyU32(const char *data, int at);
std::int32_t LegacyS32(const char *data, int at);

/// Fails the read with 136 unless the record holds at least `minimum` bytes.
void LegacyNeed(std::uint16_t length, int minimum);
/// A size-checked record: its first u16 is its declared size, and the record holds at least
/// that many bytes and at least `minimum`; else the read fails with 136.
void LegacyNeedSized(std::uint16_t length, const char *data, int minimum);

/// The colour of the three bytes at `at`, stored red, blue, green, as a COLORREF
/// (red | green << 8 | blue << 16).
std::uint32_t LegacyColour(const char *data, int at);

/// A distance in file units as inches, at the read's distance scale.
double LegacyDistance(const CReader &reader, double units);

/// The attribute record 0x61: an id, a 32-bit value, and the position in the text it applies
/// from (0: the whole text).
struct CLegacyAttribute
{
    std::uint16_t id = 0;
    std::uint32_t value = 0;
    std::uint16_t run = 0;
    std::int32_t Signed() const { return std::int32_t(value); }
};
/// The attribute record of `length` bytes at `data`; shorter than 8 bytes fails with 136.
CLegacyAttribute ReadLegacyAttribute(std::uint16_t length, const char *data);

// The attribute ids the older layouts use.
enum ELegacyAttribute : std::uint16_t {
    laFontStyle = 1,
    laFontId = 2,
    laTextColour = 3,
    laWordWrap = 6,
    laAlignment = 7,
    laNameFormat = 8,
    laFontHeight = 9,
    laShadowColour = 10,
    laShadowHighlight = 11,
    laShadowOffsetY = 12,
    laShadowOffsetX = 13,
    laShadowKind = 14,
};

// Bits of the font style attribute's value.
enum : std::uint32_t {
    lfsBold = 0x1,
    lfsItalic = 0x2,
    lfsUnderline = 0x4,
    lfsStrikeOut = 0x400,
};

/// Windows pen styles the older layouts' pen codes become.
enum : std::int32_t {
    legacyPenSolid = 0x12000,  ///< geometric, mitre join, solid
    legacyPenDashed = 0x12001, ///< geometric, mitre join, dashed
    legacyPenDotted = 0x12002, ///< geometric, mitre join, dotted
    legacyPenNone = 5,         ///< no line
};

/// Shadow kinds 1 to 9 stay; anything else is no shadow.
std::int32_t ShadowKindFromLegacy(std::int64_t code);
/// The box shape: 1 becomes 2, 2 becomes 3, anything else 1.
std::int32_t BoxShapeFromLegacy(std::int64_t code);
/// The border kind of the older layouts' border codes; an unknown code 1.
std::int32_t BorderKindFromLegacy(std::int64_t code);
/// The pen style of a pen code: 1 and 2 solid, 3 dotted, 4 dashed, anything else no line.
std::int32_t PenStyleFromLegacy(std::int64_t code);
/// An arrow code of 0 means the arrow is absent (1); anything else 0.
std::int32_t ArrowAbsentFromLegacy(std::int64_t code);
/// Person-name formats 1 to 5, 8 to 12 and 15 to 28 stay; anything else 0.
std::int32_t PersonNameFormatFromLegacy(std::int64_t code);
/// Subtitle numbers 0 to 5 become 1 to 6; anything else 0, no subtitle.
std::int32_t SubTitleNumberFromLegacy(std::int64_t code);

} // namespace ZTX
