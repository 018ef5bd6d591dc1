#pragma once

// CPreviewBitmapFile: the bitmap form of a preview, an 8-bit device-independent bitmap in file
// form: the file header ("BM", the file size, two reserved words, the bits at 1078), the
// 40-byte information header (no compression, 256 colours used and important, no
// resolution), 256 palette entries, then the rows bottom-up, each padded with white to a
// multiple of 4 bytes. Entry 36 × r + 6 × b + g (r, g, b from 0 to 5) is the colour
// (51 r, 51 g, 51 b); entries 216 to 255 are the greys whose level is the entry's number.

#include <QtCore/QByteArray>

#include <cstdint>

class QImage;

namespace kvx {

class CPreviewBitmapFile
{
public:
    static constexpr long kBitsOffset = 1078;

    /// The bytes of one row: the width rounded up to a multiple of 4.
    static long RowSize(int width) { return (long(width) + 3) & ~3L; }
    /// The whole file's size for a bitmap of that size.
    static long FileSize(int width, int height) { return RowSize(width) * height + kBitsOffset; }
    /// The palette entry that stands for a colour (0xAARRGGBB, alpha ignored): the level of a
    /// light grey, else the nearest colour of the cube.
    static std::uint8_t PaletteIndex(std::uint32_t argb);
    /// The file of `pixels` (an empty text for a picture without pixels).
    static QByteArray Encode(const QImage &pixels);
};

} // namespace kvx
