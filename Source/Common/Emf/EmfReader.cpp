#include "Common/Emf/EmfReader.h"

#include "Common/Emf/EmfInStream.h"
#include "Common/Emf/EmfRecordCheck.h"
#include "Common/Emf/EmfRecordTypes.h"

#include <QtCore/QFile>

#include <algorithm>

namespace zt::emf {
namespace {

bool readerCreatesObject(uint32_t type)
{
    switch (type) {
    case EMR_CREATEPEN:
    case EMR_CREATEBRUSHINDIRECT:
    case EMR_CREATEPALETTE:
    case EMR_EXTCREATEFONTINDIRECTW:
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT:
    case EMR_EXTCREATEPEN: return true;
    default: return false;
    }
}

/// The object and save-depth rules over the records in order.
class ReaderObjectRules
{
public:
    explicit ReaderObjectRules(uint16_t handles) : m_made(handles, false) {}

    EmfStatus apply(const EmfRecord &r)
    {
        if (readerCreatesObject(r.iType) || r.iType == EMR_SELECTOBJECT ||
            r.iType == EMR_DELETEOBJECT || r.iType == EMR_SELECTPALETTE) {
            if (r.data.size() < 4)
                return EmfStatus::BadRecordData;
            EmfInStream in(r.data);
            const uint32_t index = in.u32();
            if (readerCreatesObject(r.iType)) {
                if (index == 0 || index >= m_made.size())
                    return EmfStatus::BadObjectIndex;
                m_made[index] = true;
                return EmfStatus::Ok;
            }
            if (index & ENHMETA_STOCK_OBJECT)
                return (index & ~ENHMETA_STOCK_OBJECT) <= STOCK_LAST ? EmfStatus::Ok
                                                                     : EmfStatus::BadObjectIndex;
            if (index == 0 || index >= m_made.size() || !m_made[index])
                return EmfStatus::BadObjectIndex;
            if (r.iType == EMR_DELETEOBJECT)
                m_made[index] = false;
            return EmfStatus::Ok;
        }
        if (r.iType == EMR_SAVEDC) {
            if (++m_depth > EmfReader::kMaxSaveDepth)
                return EmfStatus::BadSaveDepth;
            return EmfStatus::Ok;
        }
        if (r.iType == EMR_RESTOREDC) {
            EmfInStream in(r.data);
            const int32_t relative = in.i32();
            if (relative < 0 && relative >= -m_depth)
                m_depth += relative;
            else if (relative > 0 && relative <= m_depth)
                m_depth = relative - 1;
            else
                return EmfStatus::BadSaveDepth;
        }
        return EmfStatus::Ok;
    }

private:
    std::vector<bool> m_made;
    int m_depth = 0;
};

} // namespace

EmfReadResult EmfReader::read(QByteArrayView bytes)
{
    EmfReadResult result;
    auto fail = [&](EmfStatus status, qsizetype offset) {
        result.status = status;
        result.offset = offset;
        return result;
    };
    if (bytes.size() < 8)
        return fail(EmfStatus::TooShort, 0);
    EmfInStream in(bytes);
    if (in.u32() != EMR_HEADER)
        return fail(EmfStatus::NotEmf, 0);
    if (bytes.size() < 88)
        return fail(EmfStatus::TooShort, 0);
    in.seek(0);
    ENHMETAHEADER &h = result.header;
    get(in, h);
    if (h.dSignature != ENHMETA_SIGNATURE)
        return fail(EmfStatus::NotEmf, 0);
    if (h.nSize < 88 || h.nSize % 4 || h.nSize > uint64_t(bytes.size()) || h.nBytes < h.nSize)
        return fail(EmfStatus::BadHeader, 0);
    if (h.nDescription &&
        !EmfRecordCheck::rangeInside(h.nBytes, h.offDescription, uint64_t(h.nDescription) * 2))
        return fail(EmfStatus::BadHeader, 0);
    const qsizetype end = std::min<qsizetype>(bytes.size(), qsizetype(h.nBytes));
    // Every record takes at least 8 bytes: no count read from the file reserves more.
    result.records.reserve(std::min<size_t>(h.nRecords, size_t(end - h.nSize) / 8));
    ReaderObjectRules rules(h.nHandles);
    qsizetype at = h.nSize;
    while (at < end) {
        if (end - at < 8)
            return fail(EmfStatus::Truncated, at);
        EmfInStream frame(bytes.sliced(at, 8));
        const uint32_t type = frame.u32();
        const uint32_t size = frame.u32();
        if (size < 8 || size % 4)
            return fail(EmfStatus::BadRecordSize, at);
        if (qsizetype(size) > end - at)
            return fail(EmfStatus::Truncated, at);
        EmfRecord record{type, bytes.sliced(at + 8, size - 8).toByteArray()};
        if (type == EMR_HEADER || !EmfRecordCheck::fits(record))
            return fail(EmfStatus::BadRecordData, at);
        if (const EmfStatus rule = rules.apply(record); rule != EmfStatus::Ok)
            return fail(rule, at);
        result.records.push_back(std::move(record));
        at += size;
        if (type == EMR_EOF) {
            result.status = EmfStatus::Ok;
            result.offset = at;
            return result;
        }
    }
    if (qsizetype(h.nBytes) > bytes.size())
        return fail(EmfStatus::Truncated, at);
    return fail(EmfStatus::MissingEof, at);
}

EmfReadResult EmfReader::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (file.size() > kMaxFileBytes) {
        EmfReadResult out;
        out.status = EmfStatus::TooLarge;
        return out;
    }
    return read(file.readAll());
}

} // namespace zt::emf
