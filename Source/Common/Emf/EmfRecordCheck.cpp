#include "Common/Emf/EmfRecordCheck.h"

#include "Common/Emf/EmfInStream.h"
#include "Common/Emf/EmfRecord.h"
#include "Common/Emf/EmfRecordTypes.h"

namespace zt::emf {
namespace {

bool checkIsPoly16(uint32_t type)
{
    return type >= EMR_POLYBEZIER16 && type <= EMR_POLYDRAW16;
}

/// POLYLINE and its kind: bounds, count, points.
bool checkPoly(const EmfRecord &r)
{
    EmfInStream in(r.data);
    in.skip(16);
    const uint64_t count = in.u32();
    const uint64_t point = checkIsPoly16(r.iType) ? 4 : 8;
    return in.ok() && count * point <= uint64_t(in.remaining());
}

/// POLYPOLYLINE and its kind: bounds, figure count, point count, the counts, the points.
bool checkPolyPoly(const EmfRecord &r)
{
    EmfInStream in(r.data);
    in.skip(16);
    const uint64_t figures = in.u32();
    const uint64_t points = in.u32();
    if (!in.ok() || figures * 4 > uint64_t(in.remaining()))
        return false;
    uint64_t sum = 0;
    for (uint64_t i = 0; i < figures; ++i)
        sum += in.u32();
    const uint64_t point = checkIsPoly16(r.iType) ? 4 : 8;
    return in.ok() && sum == points && points * point <= uint64_t(in.remaining());
}

bool checkPolyDraw(const EmfRecord &r)
{
    EmfInStream in(r.data);
    in.skip(16);
    const uint64_t count = in.u32();
    const uint64_t point = r.iType == EMR_POLYDRAW16 ? 4 : 8;
    return in.ok() && count * (point + 1) <= uint64_t(in.remaining());
}

bool checkText(const EmfRecord &r)
{
    EmfInStream in(r.data);
    in.skip(16 + 12 + 8); // bounds, graphics mode, scales, reference point
    const uint64_t chars = in.u32();
    const uint32_t offString = in.u32();
    in.skip(4 + 16); // options, rectangle
    const uint32_t offDx = in.u32();
    if (!in.ok())
        return false;
    const uint64_t unit = r.iType == EMR_EXTTEXTOUTW ? 2 : 1;
    if (chars > r.size())
        return false;
    if (chars && !EmfRecordCheck::rangeInside(r.size(), offString, chars * unit))
        return false;
    return !offDx || !chars || EmfRecordCheck::rangeInside(r.size(), offDx, chars * 4);
}

bool checkBitmapRanges(const EmfRecord &r, qsizetype at)
{
    EmfInStream in(r.data);
    in.skip(at);
    const uint32_t offBmi = in.u32(), cbBmi = in.u32(), offBits = in.u32(), cbBits = in.u32();
    if (!in.ok())
        return false;
    if (cbBmi && (cbBmi < 40 || !EmfRecordCheck::rangeInside(r.size(), offBmi, cbBmi)))
        return false;
    return !cbBits || EmfRecordCheck::rangeInside(r.size(), offBits, cbBits);
}

/// A byte count as the record's first member, counting the bytes from `dataStart` on.
bool checkSizedData(const EmfRecord &r, qsizetype dataStart)
{
    EmfInStream in(r.data);
    const uint64_t count = in.u32();
    return in.ok() && r.data.size() >= dataStart &&
           count <= uint64_t(r.data.size() - dataStart);
}

bool checkExtPen(const EmfRecord &r)
{
    if (!checkBitmapRanges(r, 4))
        return false;
    EmfInStream in(r.data);
    in.skip(4 + 16 + 20);
    const uint64_t entries = in.u32();
    return in.ok() && entries * 4 <= uint64_t(in.remaining());
}

} // namespace

bool EmfRecordCheck::rangeInside(uint64_t recordSize, uint64_t offset, uint64_t size)
{
    return offset >= 8 && offset + size <= recordSize;
}

int EmfRecordCheck::fixedSize(uint32_t type)
{
    switch (type) {
    case EMR_SAVEDC:
    case EMR_BEGINPATH:
    case EMR_ENDPATH:
    case EMR_CLOSEFIGURE:
    case EMR_FLATTENPATH:
    case EMR_WIDENPATH:
    case EMR_ABORTPATH:
    case EMR_SETMETARGN:
    case EMR_REALIZEPALETTE: return 0;
    case EMR_SETMAPPERFLAGS:
    case EMR_SETMAPMODE:
    case EMR_SETBKMODE:
    case EMR_SETPOLYFILLMODE:
    case EMR_SETROP2:
    case EMR_SETSTRETCHBLTMODE:
    case EMR_SETTEXTALIGN:
    case EMR_SETTEXTCOLOR:
    case EMR_SETBKCOLOR:
    case EMR_SETARCDIRECTION:
    case EMR_SETMITERLIMIT:
    case EMR_SELECTOBJECT:
    case EMR_DELETEOBJECT:
    case EMR_SELECTPALETTE:
    case EMR_RESTOREDC:
    case EMR_SELECTCLIPPATH: return 4;
    case EMR_SETWINDOWEXTEX:
    case EMR_SETWINDOWORGEX:
    case EMR_SETVIEWPORTEXTEX:
    case EMR_SETVIEWPORTORGEX:
    case EMR_SETBRUSHORGEX:
    case EMR_MOVETOEX:
    case EMR_LINETO:
    case EMR_OFFSETCLIPRGN: return 8;
    case EMR_EOF:
    case EMR_SETPIXELV: return 12;
    case EMR_EXCLUDECLIPRECT:
    case EMR_INTERSECTCLIPRECT:
    case EMR_SCALEVIEWPORTEXTEX:
    case EMR_SCALEWINDOWEXTEX:
    case EMR_ELLIPSE:
    case EMR_RECTANGLE:
    case EMR_FILLPATH:
    case EMR_STROKEANDFILLPATH:
    case EMR_STROKEPATH:
    case EMR_CREATEBRUSHINDIRECT: return 16;
    case EMR_CREATEPEN:
    case EMR_ANGLEARC: return 20;
    case EMR_SETCOLORADJUSTMENT:
    case EMR_SETWORLDTRANSFORM:
    case EMR_ROUNDRECT:
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT: return 24;
    case EMR_MODIFYWORLDTRANSFORM: return 28;
    case EMR_ARC:
    case EMR_CHORD:
    case EMR_PIE:
    case EMR_ARCTO: return 32;
    case EMR_EXTCREATEPEN: return 44;
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW: return 68;
    case EMR_STRETCHDIBITS: return 72;
    case EMR_EXTCREATEFONTINDIRECTW: return 96;
    case EMR_GDICOMMENT:
    case EMR_EXTSELECTCLIPRGN: return 4;
    default:
        if ((type >= EMR_POLYBEZIER && type <= EMR_POLYLINETO) ||
            (type >= EMR_POLYBEZIER16 && type <= EMR_POLYLINETO16))
            return 20;
        if (type == EMR_POLYPOLYLINE || type == EMR_POLYPOLYGON ||
            type == EMR_POLYPOLYLINE16 || type == EMR_POLYPOLYGON16)
            return 24;
        if (type == EMR_POLYDRAW || type == EMR_POLYDRAW16)
            return 20;
        return -1;
    }
}

bool EmfRecordCheck::fits(const EmfRecord &r)
{
    const int fixed = fixedSize(r.iType);
    if (fixed < 0)
        return true;
    if (r.data.size() < fixed)
        return false;
    switch (r.iType) {
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON:
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16: return checkPolyPoly(r);
    case EMR_POLYDRAW:
    case EMR_POLYDRAW16: return checkPolyDraw(r);
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW: return checkText(r);
    case EMR_STRETCHDIBITS: return checkBitmapRanges(r, 16 + 24);
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT: return checkBitmapRanges(r, 8);
    case EMR_EXTCREATEPEN: return checkExtPen(r);
    case EMR_GDICOMMENT: return checkSizedData(r, 4);
    case EMR_EXTSELECTCLIPRGN: return checkSizedData(r, 8);
    default: break;
    }
    if ((r.iType >= EMR_POLYBEZIER && r.iType <= EMR_POLYLINETO) ||
        (r.iType >= EMR_POLYBEZIER16 && r.iType <= EMR_POLYLINETO16))
        return checkPoly(r);
    return true;
}

} // namespace zt::emf
