#include "Common/Emf/EmfStructs.h"

#include "Common/Emf/EmfInStream.h"
#include "Common/Emf/EmfOutStream.h"

namespace zt::emf {

QString LOGFONTW::faceName() const
{
    qsizetype length = 0;
    while (length < qsizetype(lfFaceName.size()) && lfFaceName[size_t(length)] != 0)
        ++length;
    return QString(reinterpret_cast<const QChar *>(lfFaceName.data()), length);
}

void LOGFONTW::setFaceName(const QString &face)
{
    lfFaceName.fill(0);
    const qsizetype length = std::min<qsizetype>(face.size(), qsizetype(lfFaceName.size()) - 1);
    for (qsizetype i = 0; i < length; ++i)
        lfFaceName[size_t(i)] = face[i].unicode();
}

void put(EmfOutStream &out, const POINTL &v)
{
    out.i32(v.x);
    out.i32(v.y);
}

void put(EmfOutStream &out, const SIZEL &v)
{
    out.i32(v.cx);
    out.i32(v.cy);
}

void put(EmfOutStream &out, const RECTL &v)
{
    out.i32(v.left);
    out.i32(v.top);
    out.i32(v.right);
    out.i32(v.bottom);
}

void put(EmfOutStream &out, const XFORM &v)
{
    out.f32(v.eM11);
    out.f32(v.eM12);
    out.f32(v.eM21);
    out.f32(v.eM22);
    out.f32(v.eDx);
    out.f32(v.eDy);
}

void put(EmfOutStream &out, const ENHMETAHEADER &v)
{
    out.u32(v.iType);
    out.u32(v.nSize);
    put(out, v.rclBounds);
    put(out, v.rclFrame);
    out.u32(v.dSignature);
    out.u32(v.nVersion);
    out.u32(v.nBytes);
    out.u32(v.nRecords);
    out.u16(v.nHandles);
    out.u16(v.sReserved);
    out.u32(v.nDescription);
    out.u32(v.offDescription);
    out.u32(v.nPalEntries);
    put(out, v.szlDevice);
    put(out, v.szlMillimeters);
    out.u32(v.cbPixelFormat);
    out.u32(v.offPixelFormat);
    out.u32(v.bOpenGL);
    put(out, v.szlMicrometers);
}

void put(EmfOutStream &out, const LOGPEN &v)
{
    out.u32(v.lopnStyle);
    put(out, v.lopnWidth);
    out.u32(v.lopnColor);
}

void put(EmfOutStream &out, const LOGBRUSH &v)
{
    out.u32(v.lbStyle);
    out.u32(v.lbColor);
    out.u32(v.lbHatch);
}

void put(EmfOutStream &out, const LOGFONTW &v)
{
    out.i32(v.lfHeight);
    out.i32(v.lfWidth);
    out.i32(v.lfEscapement);
    out.i32(v.lfOrientation);
    out.i32(v.lfWeight);
    for (uint8_t b : {v.lfItalic, v.lfUnderline, v.lfStrikeOut, v.lfCharSet, v.lfOutPrecision,
                      v.lfClipPrecision, v.lfQuality, v.lfPitchAndFamily})
        out.u8(b);
    for (char16_t c : v.lfFaceName)
        out.u16(c);
}

void put(EmfOutStream &out, const BITMAPINFOHEADER &v)
{
    out.u32(v.biSize);
    out.i32(v.biWidth);
    out.i32(v.biHeight);
    out.u16(v.biPlanes);
    out.u16(v.biBitCount);
    out.u32(v.biCompression);
    out.u32(v.biSizeImage);
    out.i32(v.biXPelsPerMeter);
    out.i32(v.biYPelsPerMeter);
    out.u32(v.biClrUsed);
    out.u32(v.biClrImportant);
}

bool get(EmfInStream &in, POINTL &v)
{
    v.x = in.i32();
    v.y = in.i32();
    return in.ok();
}

bool get(EmfInStream &in, SIZEL &v)
{
    v.cx = in.i32();
    v.cy = in.i32();
    return in.ok();
}

bool get(EmfInStream &in, RECTL &v)
{
    v.left = in.i32();
    v.top = in.i32();
    v.right = in.i32();
    v.bottom = in.i32();
    return in.ok();
}

bool get(EmfInStream &in, XFORM &v)
{
    v.eM11 = in.f32();
    v.eM12 = in.f32();
    v.eM21 = in.f32();
    v.eM22 = in.f32();
    v.eDx = in.f32();
    v.eDy = in.f32();
    return in.ok();
}

bool get(EmfInStream &in, ENHMETAHEADER &v)
{
    v = ENHMETAHEADER();
    v.iType = in.u32();
    v.nSize = in.u32();
    get(in, v.rclBounds);
    get(in, v.rclFrame);
    v.dSignature = in.u32();
    v.nVersion = in.u32();
    v.nBytes = in.u32();
    v.nRecords = in.u32();
    v.nHandles = in.u16();
    v.sReserved = in.u16();
    v.nDescription = in.u32();
    v.offDescription = in.u32();
    v.nPalEntries = in.u32();
    get(in, v.szlDevice);
    get(in, v.szlMillimeters);
    if (!in.ok())
        return false;
    if (v.nSize >= 100) {
        v.cbPixelFormat = in.u32();
        v.offPixelFormat = in.u32();
        v.bOpenGL = in.u32();
    }
    if (v.nSize >= 108)
        get(in, v.szlMicrometers);
    return in.ok();
}

bool get(EmfInStream &in, LOGPEN &v)
{
    v.lopnStyle = in.u32();
    get(in, v.lopnWidth);
    v.lopnColor = in.u32();
    return in.ok();
}

bool get(EmfInStream &in, LOGBRUSH &v)
{
    v.lbStyle = in.u32();
    v.lbColor = in.u32();
    v.lbHatch = in.u32();
    return in.ok();
}

bool get(EmfInStream &in, LOGFONTW &v)
{
    v.lfHeight = in.i32();
    v.lfWidth = in.i32();
    v.lfEscapement = in.i32();
    v.lfOrientation = in.i32();
    v.lfWeight = in.i32();
    v.lfItalic = in.u8();
    v.lfUnderline = in.u8();
    v.lfStrikeOut = in.u8();
    v.lfCharSet = in.u8();
    v.lfOutPrecision = in.u8();
    v.lfClipPrecision = in.u8();
    v.lfQuality = in.u8();
    v.lfPitchAndFamily = in.u8();
    for (char16_t &c : v.lfFaceName)
        c = in.u16();
    return in.ok();
}

bool get(EmfInStream &in, BITMAPINFOHEADER &v)
{
    v.biSize = in.u32();
    v.biWidth = in.i32();
    v.biHeight = in.i32();
    v.biPlanes = in.u16();
    v.biBitCount = in.u16();
    v.biCompression = in.u32();
    v.biSizeImage = in.u32();
    v.biXPelsPerMeter = in.i32();
    v.biYPelsPerMeter = in.i32();
    v.biClrUsed = in.u32();
    v.biClrImportant = in.u32();
    return in.ok();
}

} // namespace zt::emf
