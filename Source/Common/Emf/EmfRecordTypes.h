#pragma once
// The enhanced-metafile record types and the constants their records carry, under the names
// the format gives them. Only the types up to EMR_POLYTEXTOUTW are known here: those are the
// records our readers interpret (a later record type is read and kept, never interpreted).

#include <cstdint>

namespace zt::emf {

enum EmfRecordType : uint32_t {
    EMR_HEADER = 1,
    EMR_POLYBEZIER = 2,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_POLYBEZIERTO = 5,
    EMR_POLYLINETO = 6,
    EMR_POLYPOLYLINE = 7,
    EMR_POLYPOLYGON = 8,
    EMR_SETWINDOWEXTEX = 9,
    EMR_SETWINDOWORGEX = 10,
    EMR_SETVIEWPORTEXTEX = 11,
    EMR_SETVIEWPORTORGEX = 12,
    EMR_SETBRUSHORGEX = 13,
    EMR_EOF = 14,
    EMR_SETPIXELV = 15,
    EMR_SETMAPPERFLAGS = 16,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19,
    EMR_SETROP2 = 20,
    EMR_SETSTRETCHBLTMODE = 21,
    EMR_SETTEXTALIGN = 22,
    EMR_SETCOLORADJUSTMENT = 23,
    EMR_SETTEXTCOLOR = 24,
    EMR_SETBKCOLOR = 25,
    EMR_OFFSETCLIPRGN = 26,
    EMR_MOVETOEX = 27,
    EMR_SETMETARGN = 28,
    EMR_EXCLUDECLIPRECT = 29,
    EMR_INTERSECTCLIPRECT = 30,
    EMR_SCALEVIEWPORTEXTEX = 31,
    EMR_SCALEWINDOWEXTEX = 32,
    EMR_SAVEDC = 33,
    EMR_RESTOREDC = 34,
    EMR_SETWORLDTRANSFORM = 35,
    EMR_MODIFYWORLDTRANSFORM = 36,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ANGLEARC = 41,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_ROUNDRECT = 44,
    EMR_ARC = 45,
    EMR_CHORD = 46,
    EMR_PIE = 47,
    EMR_SELECTPALETTE = 48,
    EMR_CREATEPALETTE = 49,
    EMR_SETPALETTEENTRIES = 50,
    EMR_RESIZEPALETTE = 51,
    EMR_REALIZEPALETTE = 52,
    EMR_EXTFLOODFILL = 53,
    EMR_LINETO = 54,
    EMR_ARCTO = 55,
    EMR_POLYDRAW = 56,
    EMR_SETARCDIRECTION = 57,
    EMR_SETMITERLIMIT = 58,
    EMR_BEGINPATH = 59,
    EMR_ENDPATH = 60,
    EMR_CLOSEFIGURE = 61,
    EMR_FILLPATH = 62,
    EMR_STROKEANDFILLPATH = 63,
    EMR_STROKEPATH = 64,
    EMR_FLATTENPATH = 65,
    EMR_WIDENPATH = 66,
    EMR_SELECTCLIPPATH = 67,
    EMR_ABORTPATH = 68,
    EMR_GDICOMMENT = 70,
    EMR_FILLRGN = 71,
    EMR_FRAMERGN = 72,
    EMR_INVERTRGN = 73,
    EMR_PAINTRGN = 74,
    EMR_EXTSELECTCLIPRGN = 75,
    EMR_BITBLT = 76,
    EMR_STRETCHBLT = 77,
    EMR_MASKBLT = 78,
    EMR_PLGBLT = 79,
    EMR_SETDIBITSTODEVICE = 80,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTA = 83,
    EMR_EXTTEXTOUTW = 84,
    EMR_POLYBEZIER16 = 85,
    EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87,
    EMR_POLYBEZIERTO16 = 88,
    EMR_POLYLINETO16 = 89,
    EMR_POLYPOLYLINE16 = 90,
    EMR_POLYPOLYGON16 = 91,
    EMR_POLYDRAW16 = 92,
    EMR_CREATEMONOBRUSH = 93,
    EMR_CREATEDIBPATTERNBRUSHPT = 94,
    EMR_EXTCREATEPEN = 95,
    EMR_POLYTEXTOUTA = 96,
    EMR_POLYTEXTOUTW = 97,
};

/// Whether our writer may write records of this type: the known types but the header (the
/// writer makes its own) and the unused 69.
constexpr bool isWritableRecordType(uint32_t type)
{
    return type >= EMR_POLYBEZIER && type <= EMR_POLYTEXTOUTW && type != 69;
}

// The header's signature, " EMF" read as a little-endian word, and its format version.
constexpr uint32_t ENHMETA_SIGNATURE = 0x464D4520u;
constexpr uint32_t ENHMETA_VERSION = 0x00010000u;

// Stock objects, selected by these indices with the high bit set.
constexpr uint32_t ENHMETA_STOCK_OBJECT = 0x80000000u;
constexpr uint32_t WHITE_BRUSH = 0;
constexpr uint32_t BLACK_BRUSH = 4;
constexpr uint32_t NULL_BRUSH = 5;
constexpr uint32_t WHITE_PEN = 6;
constexpr uint32_t BLACK_PEN = 7;
constexpr uint32_t NULL_PEN = 8;
constexpr uint32_t SYSTEM_FONT = 13;
constexpr uint32_t DEFAULT_GUI_FONT = 17;
constexpr uint32_t STOCK_LAST = 19;

// Pen styles (LOGPEN, EXTLOGPEN).
constexpr uint32_t PS_SOLID = 0;
constexpr uint32_t PS_DASH = 1;
constexpr uint32_t PS_DOT = 2;
constexpr uint32_t PS_DASHDOT = 3;
constexpr uint32_t PS_DASHDOTDOT = 4;
constexpr uint32_t PS_NULL = 5;
constexpr uint32_t PS_INSIDEFRAME = 6;
constexpr uint32_t PS_USERSTYLE = 7;
constexpr uint32_t PS_STYLE_MASK = 0x0000000Fu;
constexpr uint32_t PS_ENDCAP_ROUND = 0x00000000u;
constexpr uint32_t PS_ENDCAP_SQUARE = 0x00000100u;
constexpr uint32_t PS_ENDCAP_FLAT = 0x00000200u;
constexpr uint32_t PS_ENDCAP_MASK = 0x00000F00u;
constexpr uint32_t PS_JOIN_ROUND = 0x00000000u;
constexpr uint32_t PS_JOIN_BEVEL = 0x00001000u;
constexpr uint32_t PS_JOIN_MITER = 0x00002000u;
constexpr uint32_t PS_JOIN_MASK = 0x0000F000u;
constexpr uint32_t PS_GEOMETRIC = 0x00010000u;

// Brush styles and hatches (LOGBRUSH).
constexpr uint32_t BS_SOLID = 0;
constexpr uint32_t BS_NULL = 1;
constexpr uint32_t BS_HATCHED = 2;
constexpr uint32_t HS_HORIZONTAL = 0;
constexpr uint32_t HS_VERTICAL = 1;
constexpr uint32_t HS_FDIAGONAL = 2;
constexpr uint32_t HS_BDIAGONAL = 3;
constexpr uint32_t HS_CROSS = 4;
constexpr uint32_t HS_DIAGCROSS = 5;

// Modes.
constexpr uint32_t TRANSPARENT = 1;
constexpr uint32_t OPAQUE = 2;
constexpr uint32_t ALTERNATE = 1;
constexpr uint32_t WINDING = 2;
constexpr uint32_t MM_TEXT = 1;
constexpr uint32_t MM_ISOTROPIC = 7;
constexpr uint32_t MM_ANISOTROPIC = 8;
constexpr uint32_t MWT_IDENTITY = 1;
constexpr uint32_t MWT_LEFTMULTIPLY = 2;
constexpr uint32_t MWT_RIGHTMULTIPLY = 3;
constexpr uint32_t MWT_SET = 4;
constexpr uint32_t RGN_AND = 1;
constexpr uint32_t RGN_OR = 2;
constexpr uint32_t RGN_XOR = 3;
constexpr uint32_t RGN_DIFF = 4;
constexpr uint32_t RGN_COPY = 5;
constexpr uint32_t HALFTONE = 4;
constexpr uint32_t COLORONCOLOR = 3;

// Text alignment (SETTEXTALIGN) and text output options (EMRTEXT).
constexpr uint32_t TA_NOUPDATECP = 0;
constexpr uint32_t TA_UPDATECP = 1;
constexpr uint32_t TA_LEFT = 0;
constexpr uint32_t TA_RIGHT = 2;
constexpr uint32_t TA_CENTER = 6;
constexpr uint32_t TA_TOP = 0;
constexpr uint32_t TA_BOTTOM = 8;
constexpr uint32_t TA_BASELINE = 24;
constexpr uint32_t ETO_OPAQUE = 0x0002u;
constexpr uint32_t ETO_CLIPPED = 0x0004u;

// Bitmaps (STRETCHDIBITS).
constexpr uint32_t BI_RGB = 0;
constexpr uint32_t DIB_RGB_COLORS = 0;
constexpr uint32_t SRCCOPY = 0x00CC0020u;
constexpr uint32_t SRCPAINT = 0x00EE0086u;
constexpr uint32_t SRCAND = 0x008800C6u;

// Fonts (LOGFONTW).
constexpr int32_t FW_NORMAL = 400;
constexpr int32_t FW_BOLD = 700;
constexpr uint8_t DEFAULT_CHARSET = 1;
constexpr uint8_t ANTIALIASED_QUALITY = 4;

} // namespace zt::emf
