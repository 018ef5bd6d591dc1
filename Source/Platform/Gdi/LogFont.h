#pragma once
// Stands for the Windows LOGFONTW record: a logical font as styles store it in chart
// files. The field order and widths are those of the stored record (92 bytes,
// little-endian); read and write it field by field with the helpers below, never by
// copying the struct's memory.

#include <array>
#include <cstddef>
#include <cstdint>

namespace zt::platform {

struct LogFontW
{
    static constexpr int FaceSize = 32;   ///< characters of room for the face name
    static constexpr int StoredSize = 92; ///< bytes of the stored record

    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    /// Zero-terminated within the 32 characters when the record is sound.
    char16_t lfFaceName[FaceSize] = {};
};

/// Writes the 92-byte stored form of a logical font.
inline std::array<uint8_t, LogFontW::StoredSize> writeLogFont(const LogFontW &font)
{
    std::array<uint8_t, LogFontW::StoredSize> out{};
    size_t at = 0;
    auto put32 = [&](int32_t value) {
        const auto u = uint32_t(value);
        for (int i = 0; i < 4; ++i)
            out[at++] = uint8_t(u >> (8 * i));
    };
    put32(font.lfHeight);
    put32(font.lfWidth);
    put32(font.lfEscapement);
    put32(font.lfOrientation);
    put32(font.lfWeight);
    for (uint8_t b :
         {font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
          font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily})
        out[at++] = b;
    for (char16_t c : font.lfFaceName) {
        out[at++] = uint8_t(c & 0xFF);
        out[at++] = uint8_t(c >> 8);
    }
    return out;
}

/// Reads a logical font from its stored form; false (and the font untouched) when fewer
/// than 92 bytes are given.
inline bool readLogFont(const uint8_t *bytes, size_t size, LogFontW &font)
{
    if (!bytes || size < size_t(LogFontW::StoredSize))
        return false;
    size_t at = 0;
    auto get32 = [&]() {
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= uint32_t(bytes[at++]) << (8 * i);
        return int32_t(u);
    };
    LogFontW f;
    f.lfHeight = get32();
    f.lfWidth = get32();
    f.lfEscapement = get32();
    f.lfOrientation = get32();
    f.lfWeight = get32();
    f.lfItalic = bytes[at++];
    f.lfUnderline = bytes[at++];
    f.lfStrikeOut = bytes[at++];
    f.lfCharSet = bytes[at++];
    f.lfOutPrecision = bytes[at++];
    f.lfClipPrecision = bytes[at++];
    f.lfQuality = bytes[at++];
    f.lfPitchAndFamily = bytes[at++];
    for (char16_t &c : f.lfFaceName) {
        c = char16_t(bytes[at] | (bytes[at + 1] << 8));
        at += 2;
    }
    font = f;
    return true;
}

} // namespace zt::platform
