#include "Common/Emf/WmfReader.h"

#include "Common/Emf/EmfInStream.h"
#include "Common/Emf/WmfRecordTypes.h"

#include <QtCore/QFile>

#include <vector>

namespace zt::emf {
namespace {

bool readerIsCreate(uint16_t function)
{
    // Every record that makes an object: pens, brushes, fonts, palettes, regions, patterns.
    switch (function) {
    case META_CREATEPENINDIRECT:
    case META_CREATEFONTINDIRECT:
    case META_CREATEBRUSHINDIRECT:
    case 0x00F7: // META_CREATEPALETTE
    case 0x01F9: // META_CREATEPATTERNBRUSH
    case 0x06FF: // META_CREATEREGION
    case 0x0142: // META_DIBCREATEPATTERNBRUSH
        return true;
    default: return false;
    }
}

} // namespace

bool WmfReader::fits(const WmfRecord &r)
{
    EmfInStream in(r.params);
    const auto size = uint64_t(r.params.size());
    switch (r.function) {
    case META_POLYGON:
    case META_POLYLINE: {
        const int16_t count = in.i16();
        return in.ok() && count >= 0 && uint64_t(count) * 4 <= uint64_t(in.remaining());
    }
    case META_POLYPOLYGON: {
        const uint16_t polygons = in.u16();
        if (!in.ok() || uint64_t(polygons) * 2 > uint64_t(in.remaining()))
            return false;
        uint64_t points = 0;
        for (uint16_t i = 0; i < polygons; ++i)
            points += in.u16();
        return in.ok() && points * 4 <= uint64_t(in.remaining());
    }
    case META_EXTTEXTOUT: {
        in.skip(4);
        const int16_t length = in.i16();
        const uint16_t options = in.u16();
        if (!in.ok() || length < 0)
            return false;
        const uint64_t rect = (options & 0x0006) ? 8 : 0;
        return 8 + rect + uint64_t(length) <= size;
    }
    case META_STRETCHDIB: return size >= 22 + 40;
    case META_CREATEPENINDIRECT: return size >= 10;
    case META_CREATEBRUSHINDIRECT: return size >= 8;
    case META_CREATEFONTINDIRECT: return size >= 18;
    case META_SELECTOBJECT:
    case META_DELETEOBJECT:
    case META_RESTOREDC:
    case META_SETMAPMODE:
    case META_SETBKMODE:
    case META_SETPOLYFILLMODE:
    case META_SETTEXTALIGN:
    case META_SETSTRETCHBLTMODE: return size >= 2;
    case META_SETTEXTCOLOR:
    case META_SETBKCOLOR:
    case META_SETWINDOWORG:
    case META_SETWINDOWEXT: return size >= 4;
    case META_RECTANGLE:
    case META_ELLIPSE:
    case META_INTERSECTCLIPRECT: return size >= 8;
    default: return true;
    }
}

WmfReadResult WmfReader::read(QByteArrayView bytes)
{
    WmfReadResult result;
    if (bytes.size() > kMaxFileBytes) {
        result.status = EmfStatus::TooLarge;
        return result;
    }
    EmfInStream in(bytes);
    qsizetype at = 0;
    if (bytes.size() >= 4 && in.u32() == WMF_PLACEABLE_KEY) {
        EmfInStream head(bytes);
        uint16_t checksum = 0;
        for (int i = 0; i < 10; ++i)
            checksum ^= head.u16();
        in.skip(2);
        result.bounds = {in.i16(), in.i16(), in.i16(), in.i16()};
        result.unitsPerInch = in.u16();
        in.skip(4);
        const uint16_t stored = in.u16();
        if (!in.ok()) {
            result.status = EmfStatus::TooShort;
            return result;
        }
        if (stored != checksum || result.unitsPerInch == 0) {
            result.status = EmfStatus::BadHeader;
            return result;
        }
        result.placeable = true;
        at = WMF_PLACEABLE_BYTES;
    }
    in.seek(at);
    const uint16_t type = in.u16(), headerWords = in.u16(), version = in.u16();
    const uint32_t words = in.u32();
    result.objects = in.u16();
    result.maxRecordWords = in.u32();
    in.skip(2);
    if (!in.ok()) {
        result.status = EmfStatus::TooShort;
        return result;
    }
    if ((type != 1 && type != 2) || headerWords != WMF_HEADER_WORDS ||
        (version != 0x0100 && version != WMF_METAVERSION300)) {
        result.status = EmfStatus::NotEmf;
        return result;
    }
    const uint64_t end = uint64_t(at) + uint64_t(words) * 2;
    if (words < WMF_HEADER_WORDS || end > uint64_t(bytes.size()) || result.maxRecordWords < 3) {
        result.offset = at;
        result.status = EmfStatus::BadHeader;
        return result;
    }

    std::vector<bool> live(result.objects, false);
    int depth = 0;
    qsizetype pos = at + WMF_HEADER_WORDS * 2;
    auto fail = [&](EmfStatus status) {
        result.status = status;
        result.offset = pos;
        return result;
    };
    while (true) {
        if (uint64_t(pos) + WMF_RECORD_HEADER_BYTES > end)
            return fail(pos >= qsizetype(end) ? EmfStatus::MissingEof : EmfStatus::Truncated);
        in.seek(pos);
        const uint32_t recordWords = in.u32();
        const uint16_t function = in.u16();
        if (recordWords < 3 || recordWords > result.maxRecordWords)
            return fail(EmfStatus::BadRecordSize);
        if (uint64_t(pos) + uint64_t(recordWords) * 2 > end)
            return fail(EmfStatus::Truncated);
        const QByteArrayView params = bytes.sliced(
            pos + WMF_RECORD_HEADER_BYTES, qsizetype(recordWords) * 2 - WMF_RECORD_HEADER_BYTES);
        WmfRecord record{function, QByteArray(params.data(), params.size())};
        if (!fits(record))
            return fail(EmfStatus::BadRecordData);
        EmfInStream value(params);
        if (readerIsCreate(function)) {
            size_t free = 0;
            while (free < live.size() && live[free])
                ++free;
            if (free == live.size())
                return fail(EmfStatus::BadObjectIndex);
            live[free] = true;
        } else if (function == META_SELECTOBJECT || function == META_DELETEOBJECT) {
            const uint16_t index = value.u16();
            if (index >= live.size() || !live[index])
                return fail(EmfStatus::BadObjectIndex);
            if (function == META_DELETEOBJECT)
                live[index] = false;
        } else if (function == META_SAVEDC) {
            if (++depth > kMaxSaveDepth)
                return fail(EmfStatus::BadSaveDepth);
        } else if (function == META_RESTOREDC) {
            const int16_t relative = value.i16();
            if (relative >= 0 || -int(relative) > depth)
                return fail(EmfStatus::BadSaveDepth);
            depth += relative;
        }
        result.records.push_back(std::move(record));
        pos += qsizetype(recordWords) * 2;
        if (function == META_EOF)
            break;
    }
    result.offset = pos;
    result.status = EmfStatus::Ok;
    return result;
}

WmfReadResult WmfReader::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (file.size() > kMaxFileBytes) {
        WmfReadResult result;
        result.status = EmfStatus::TooLarge;
        return result;
    }
    return read(file.readAll());
}

} // namespace zt::emf
