#pragma once
// The little-endian structures of enhanced-metafile records, under the names and with the
// members the format gives them, each with its writer (put) and its bounds-checked reader
// (get: false when the bytes ran out).

#include <QtCore/QString>

#include <array>
#include <cstdint>

namespace zt::emf {

class EmfInStream;
class EmfOutStream;

struct POINTL
{
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const POINTL &, const POINTL &) = default;
};

struct SIZEL
{
    int32_t cx = 0;
    int32_t cy = 0;
    friend bool operator==(const SIZEL &, const SIZEL &) = default;
};

/// Inclusive bounds: right and bottom belong to the rectangle.
struct RECTL
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    friend bool operator==(const RECTL &, const RECTL &) = default;
};

struct XFORM
{
    float eM11 = 1.0f;
    float eM12 = 0.0f;
    float eM21 = 0.0f;
    float eM22 = 1.0f;
    float eDx = 0.0f;
    float eDy = 0.0f;
    friend bool operator==(const XFORM &, const XFORM &) = default;
};

/// The header record with its type and size; the 108-byte form.
struct ENHMETAHEADER
{
    uint32_t iType = 1;
    uint32_t nSize = 108;
    RECTL rclBounds;  ///< device units, inclusive
    RECTL rclFrame;   ///< 0.01 mm, inclusive
    uint32_t dSignature = 0x464D4520u;
    uint32_t nVersion = 0x00010000u;
    uint32_t nBytes = 0;
    uint32_t nRecords = 0;
    uint16_t nHandles = 1; ///< object table size, index 0 reserved
    uint16_t sReserved = 0;
    uint32_t nDescription = 0;
    uint32_t offDescription = 0;
    uint32_t nPalEntries = 0;
    SIZEL szlDevice;
    SIZEL szlMillimeters;
    uint32_t cbPixelFormat = 0;
    uint32_t offPixelFormat = 0;
    uint32_t bOpenGL = 0;
    SIZEL szlMicrometers;
    friend bool operator==(const ENHMETAHEADER &, const ENHMETAHEADER &) = default;
};

struct LOGPEN
{
    uint32_t lopnStyle = 0;
    POINTL lopnWidth; ///< x is the width
    uint32_t lopnColor = 0; ///< COLORREF 0x00BBGGRR
    friend bool operator==(const LOGPEN &, const LOGPEN &) = default;
};

struct LOGBRUSH
{
    uint32_t lbStyle = 0;
    uint32_t lbColor = 0;
    uint32_t lbHatch = 0;
    friend bool operator==(const LOGBRUSH &, const LOGBRUSH &) = default;
};

struct LOGFONTW
{
    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 400;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 1;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    std::array<char16_t, 32> lfFaceName{};
    /// The face name up to its first null.
    QString faceName() const;
    /// Sets the face, cut to 31 units so that a null always ends it.
    void setFaceName(const QString &face);
    friend bool operator==(const LOGFONTW &, const LOGFONTW &) = default;
};

struct BITMAPINFOHEADER
{
    uint32_t biSize = 40;
    int32_t biWidth = 0;
    int32_t biHeight = 0; ///< positive: bottom-up rows
    uint16_t biPlanes = 1;
    uint16_t biBitCount = 24;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};

void put(EmfOutStream &out, const POINTL &v);
void put(EmfOutStream &out, const SIZEL &v);
void put(EmfOutStream &out, const RECTL &v);
void put(EmfOutStream &out, const XFORM &v);
void put(EmfOutStream &out, const ENHMETAHEADER &v);
void put(EmfOutStream &out, const LOGPEN &v);
void put(EmfOutStream &out, const LOGBRUSH &v);
void put(EmfOutStream &out, const LOGFONTW &v);
void put(EmfOutStream &out, const BITMAPINFOHEADER &v);

bool get(EmfInStream &in, POINTL &v);
bool get(EmfInStream &in, SIZEL &v);
bool get(EmfInStream &in, RECTL &v);
bool get(EmfInStream &in, XFORM &v);
/// The header of 88, 100 or 108 bytes as its nSize says; missing members stay zero.
bool get(EmfInStream &in, ENHMETAHEADER &v);
bool get(EmfInStream &in, LOGPEN &v);
bool get(EmfInStream &in, LOGBRUSH &v);
bool get(EmfInStream &in, LOGFONTW &v);
bool get(EmfInStream &in, BITMAPINFOHEADER &v);

/// COLORREF (0x00BBGGRR) from the three components.
constexpr uint32_t RGB(uint8_t r, uint8_t g, uint8_t b)
{
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16;
}

} // namespace zt::emf
