#pragma once
// The old-format (16-bit) metafile: its record functions and the values of its headers, under
// the names the format gives them. Pens, brushes, modes, text alignment and raster operations
// share their values with the enhanced format (EmfRecordTypes.h).

#include <cstdint>

namespace zt::emf {

enum WmfRecordFunction : uint16_t {
    META_EOF = 0x0000,
    META_SAVEDC = 0x001E,
    META_SETBKCOLOR = 0x0201,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETROP2 = 0x0104,
    META_SETPOLYFILLMODE = 0x0106,
    META_SETSTRETCHBLTMODE = 0x0107,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_RESTOREDC = 0x0127,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DELETEOBJECT = 0x01F0,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_INTERSECTCLIPRECT = 0x0416,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_POLYPOLYGON = 0x0538,
    META_ESCAPE = 0x0626,
    META_EXTTEXTOUT = 0x0A32,
    META_STRETCHDIB = 0x0F43,
};

/// The placeable header's key, read as a little-endian word.
constexpr uint32_t WMF_PLACEABLE_KEY = 0x9AC6CDD7u;
constexpr int WMF_PLACEABLE_BYTES = 22;
/// The metafile header: in memory (type 1), nine words, format version 3.0.
constexpr uint16_t WMF_MEMORYMETAFILE = 1;
constexpr uint16_t WMF_HEADER_WORDS = 9;
constexpr uint16_t WMF_METAVERSION300 = 0x0300;
/// Every record: its size in 16-bit words (32 bits) and its function (16 bits).
constexpr int WMF_RECORD_HEADER_BYTES = 6;

} // namespace zt::emf
