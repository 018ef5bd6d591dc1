#pragma once
// The records of an uncompressed packed bitmap as it lies in memory and in a ".bmp" file, all
// little-endian: the 40-byte information header, the palette entries (blue, green, red, a
// reserved byte) and a colour as one 32-bit value with red in the low byte.

#include <cstdint>

namespace kvx {

/// A colour: red in bits 0-7, green in bits 8-15, blue in bits 16-23.
using COLORREF = std::uint32_t;

constexpr COLORREF DibRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return COLORREF(red) | (COLORREF(green) << 8) | (COLORREF(blue) << 16);
}

struct RGBQUAD
{
    std::uint8_t rgbBlue = 0;
    std::uint8_t rgbGreen = 0;
    std::uint8_t rgbRed = 0;
    std::uint8_t rgbReserved = 0;
};
static_assert(sizeof(RGBQUAD) == 4);

/// No compression: the rows hold the pixels as they are.
constexpr std::uint32_t kDibUncompressed = 0;

struct BITMAPINFOHEADER
{
    std::uint32_t biSize = 40;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;
    std::uint16_t biPlanes = 1;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = kDibUncompressed;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

} // namespace kvx
