#pragma once
// Small pictures built byte by byte for the tests, so that each test knows exactly
// what the bytes hold.

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QtEndian>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include <algorithm>
#include <initializer_list>

namespace zt::test {

inline void put32(QByteArray &b, uint32_t v)
{
    char raw[4];
    qToLittleEndian(v, raw);
    b.append(raw, 4);
}

inline void put16(QByteArray &b, uint16_t v)
{
    char raw[2];
    qToLittleEndian(v, raw);
    b.append(raw, 2);
}

/// An enhanced metafile 100 by 50 pixels at 96 dpi: one rectangle filled with `colour`
/// (0x00BBGGRR) over the whole picture. A `description` (its two texts and their terminators,
/// as "maker\0title\0\0") is kept in the header, behind its fixed part.
inline QByteArray makeEmf(uint32_t colour = 0x000000FF, const QString &description = {})
{
    QByteArray records;
    // Brush, select, rectangle, end of file.
    put32(records, 39);
    put32(records, 24);
    put32(records, 1);
    put32(records, 0);
    put32(records, colour);
    put32(records, 0);
    put32(records, 37);
    put32(records, 12);
    put32(records, 1);
    // Pen: null pen (stock object NULL_PEN = 0x80000008), so only the fill shows.
    put32(records, 37);
    put32(records, 12);
    put32(records, 0x80000008);
    put32(records, 43);
    put32(records, 24);
    put32(records, 0);
    put32(records, 0);
    put32(records, 100);
    put32(records, 50);
    put32(records, 14);
    put32(records, 20);
    put32(records, 0);
    put32(records, 16);
    put32(records, 20);

    QByteArray text;
    for (const QChar c : description)
        put16(text, c.unicode());
    QByteArray header;
    const uint32_t headerSize = 108 + uint32_t(text.size());
    put32(header, 1);
    put32(header, headerSize);
    for (int v : {0, 0, 99, 49})
        put32(header, uint32_t(v)); // bounds in device pixels
    for (int v : {0, 0, 2646, 1323})
        put32(header, uint32_t(v)); // frame in hundredths of a millimetre
    put32(header, 0x464D4520);
    put32(header, 0x10000);
    put32(header, headerSize + uint32_t(records.size()));
    put32(header, 6); // records
    put16(header, 2); // handles
    put16(header, 0);
    put32(header, uint32_t(description.size())); // description
    put32(header, description.isEmpty() ? 0 : 108);
    put32(header, 0); // palette entries
    put32(header, 1024);
    put32(header, 768); // device pixels
    put32(header, 271);
    put32(header, 203); // device millimetres
    put32(header, 0);
    put32(header, 0);
    put32(header, 0); // pixel format, OpenGL
    put32(header, 270933);
    put32(header, 203200); // device micrometres
    return header + text + records;
}

/// A placeable Windows metafile of 100 by 50 units at 96 units per inch: one rectangle
/// filled with `colour` (0x00BBGGRR) over the whole picture.
inline QByteArray makeWmf(uint32_t colour = 0x00FF0000, const QByteArray &text = {})
{
    QByteArray records;
    uint32_t largest = 8;
    auto record = [&records](uint16_t function, std::initializer_list<uint16_t> params) {
        put32(records, uint32_t(3 + params.size()));
        put16(records, function);
        for (uint16_t p : params)
            put16(records, p);
    };
    record(0x020B, {0, 0});                                                    // window origin
    record(0x020C, {50, 100});                                                 // window extent
    record(0x02FC, {0, uint16_t(colour & 0xFFFF), uint16_t(colour >> 16), 0}); // brush
    record(0x012D, {0});                                                       // select it
    record(0x02FA, {5, 0, 0, 0, 0});                                           // null pen
    record(0x012D, {1});                                                       // select it
    record(0x041B, {50, 100, 0, 0});                                           // rectangle
    if (!text.isEmpty()) { // TEXTOUT: count, the bytes padded to a word, y, x
        QByteArray padded = text;
        if (padded.size() % 2)
            padded.append('\0');
        const uint32_t words = uint32_t(3 + 1 + padded.size() / 2 + 2);
        largest = std::max(largest, words);
        put32(records, words);
        put16(records, 0x0521);
        put16(records, uint16_t(text.size()));
        records.append(padded);
        put16(records, 30);
        put16(records, 5);
    }
    record(0x0000, {}); // end

    QByteArray placeable;
    put32(placeable, 0x9AC6CDD7);
    for (uint16_t v : {0, 0, 0, 100, 50, 96})
        put16(placeable, v);
    put32(placeable, 0);
    uint16_t checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= uint16_t(uchar(placeable[i]) | uchar(placeable[i + 1]) << 8);
    put16(placeable, checksum);

    QByteArray header;
    put16(header, 1);
    put16(header, 9);
    put16(header, 0x300);
    put32(header, uint32_t((18 + records.size()) / 2));
    put16(header, 2);       // objects
    put32(header, largest); // largest record in words
    put16(header, 0);
    return placeable + header + records;
}

/// A run-length encoded 24-bit TGA without footer: `width` by 2, the top row one
/// colour, the bottom row another (stored bottom row first).
inline QByteArray makeRleTga(int width, QRgb top, QRgb bottom)
{
    QByteArray b(18, '\0');
    b[2] = 10;
    b[12] = char(width);
    b[14] = 2;
    b[16] = 24;
    for (QRgb colour : {bottom, top}) {
        b.append(char(0x80 | (width - 1)));
        b.append(char(qBlue(colour)));
        b.append(char(qGreen(colour)));
        b.append(char(qRed(colour)));
    }
    return b;
}

/// A PCX picture, 8 bits in one plane with its 256-colour table: `width` by 16 pixels,
/// the upper eight rows colour index 1 (red), the lower eight colour index 2 (blue).
inline QByteArray makePcx8(int width)
{
    QByteArray b(128, '\0');
    b[0] = 0x0A;
    b[1] = 5;
    b[2] = 1;
    b[3] = 8;
    auto set16 = [&b](int at, int v) {
        b[at] = char(v & 0xFF);
        b[at + 1] = char(v >> 8);
    };
    set16(4, 0);
    set16(6, 0);
    set16(8, width - 1);
    set16(10, 15);
    set16(12, 96);
    set16(14, 96);
    b[65] = 1;
    const int bytesPerLine = (width + 1) / 2 * 2;
    set16(66, bytesPerLine);
    for (int row = 0; row < 16; ++row) {
        // One run for the row: counts above 63 are split.
        int left = bytesPerLine;
        while (left > 0) {
            const int run = std::min(left, 63);
            b.append(char(0xC0 | run));
            b.append(char(row < 8 ? 1 : 2));
            left -= run;
        }
    }
    b.append(char(0x0C));
    QByteArray palette(768, '\0');
    palette[3] = char(255);     // 1: red
    palette[6 + 2] = char(255); // 2: blue
    return b + palette;
}

/// An uncompressed 24-bit TGA, `width` by `height`, all one colour.
inline QByteArray makeTga(int width, int height, QRgb colour)
{
    QByteArray b(18, '\0');
    b[2] = 2; // true colour
    b[12] = char(width & 0xFF);
    b[13] = char(width >> 8);
    b[14] = char(height & 0xFF);
    b[15] = char(height >> 8);
    b[16] = 24;
    b[17] = 0x20; // top-left origin
    for (int i = 0; i < width * height; ++i) {
        b.append(char(qBlue(colour)));
        b.append(char(qGreen(colour)));
        b.append(char(qRed(colour)));
    }
    return b;
}

/// A picture of one colour encoded by Qt in `format` ("png", "jpeg", "bmp").
inline QByteArray encoded(const char *format, int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

/// The format Qt recognises in the bytes ("jpeg", "png", ...).
inline QByteArray formatOf(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer);
}

/// Whether two colours are within `tolerance` on each channel (JPEG is lossy).
inline bool near(QRgb a, QRgb b, int tolerance = 40)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace zt::test
