#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Undo/Doing.h"
#include "Corvalin/Undo/DoingRecord_p.h"
#include "Corvalin/Undo/DoingWalk_p.h"
#include "Smorvale/Model/XAction.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace kvx {

namespace {

// One record of a buffer taken apart for conversion.
struct SourceRecord
{
    const unsigned char *start;
    std::size_t length;
    doingrecord::Parsed parsed;
};

// Splits `bytes` into its records, last record first, each parsed with object fields of
// `fieldSize` bytes; nothing when the bytes are not a well-formed record sequence.
std::optional<std::vector<SourceRecord>> splitBackwards(const unsigned char *bytes,
                                                        std::size_t size, std::size_t fieldSize)
{
    std::vector<SourceRecord> records;
    std::size_t end = size;
    while (end > 0) {
        if (end < doingrecord::wordSize)
            return std::nullopt;
        const std::uint32_t length =
            doingrecord::readAt<std::uint32_t>(bytes + end - doingrecord::wordSize);
        if (length == 0 || length > end)
            return std::nullopt;
        end -= length;
        std::optional<doingrecord::Parsed> parsed =
            doingrecord::parseRecord(bytes + end, length, fieldSize);
        if (!parsed)
            return std::nullopt;
        records.push_back({bytes + end, length, *parsed});
    }
    return records;
}

std::shared_ptr<CUndoBuf> copySide(const doingrecord::ValueSide &side)
{
    return std::make_shared<CUndoBuf>(side.data, static_cast<int>(side.size));
}

std::shared_ptr<CUndoBuf> copyPointer(const unsigned char *record, std::size_t offset)
{
    // A null side a held record has no slot for is a null pointer's bytes.
    CDataUnknown *const pointer = doingrecord::pointerAt(record, offset);
    return std::make_shared<CUndoBuf>(&pointer, static_cast<int>(doingrecord::pointerSize));
}

} // namespace

void CDoing::appendStoredChunk(const Chunk &chunk, std::vector<unsigned char> &out)
{
    // Trailers end the records: the chunk is split backwards, then written forwards.
    std::vector<std::pair<const unsigned char *, std::size_t>> records;
    const unsigned char *bytes = chunk.bytes.get();
    std::size_t end = chunk.size;
    while (end > 0) {
        const std::size_t length = doingrecord::heldLengthBefore(bytes, end);
        if (length == 0)
            return;
        end -= length;
        records.emplace_back(bytes + end, length);
    }
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        if (const std::optional<doingrecord::Parsed> p =
                doingrecord::parseHeld(record->first, record->second))
            doingrecord::appendStored(record->first, *p, out);
    }
}

std::vector<unsigned char> CDoing::CopyBytes() const
{
    std::vector<unsigned char> bytes;
    bytes.reserve(ByteCount());
    for (const Chunk &chunk : m_chunks)
        appendStoredChunk(chunk, bytes);
    return bytes;
}

bool CDoing::holdStored(const unsigned char *bytes, std::size_t size)
{
    const std::optional<std::vector<SourceRecord>> records =
        splitBackwards(bytes, size, doingrecord::pointerSize);
    if (!records)
        return false;
    for (auto record = records->rbegin(); record != records->rend(); ++record) {
        const doingrecord::Parsed &p = record->parsed;
        const unsigned char *start = record->start;
        unsigned form = doingrecord::hfAction;
        if (p.kind == drkValue)
            form = doingrecord::hfValue;
        else if (p.kind == drkReference)
            form = doingrecord::hfReference;
        else if (p.kind == drkLife)
            form = p.tag == lcCreated    ? doingrecord::hfCreated
                   : p.tag == lcDeleted  ? doingrecord::hfDeleted
                   : p.tag == lcRuleLink ? doingrecord::hfRuleLink
                                         : doingrecord::hfOtherLife;
        // A null reference holds no pointer, as RecordReference writes it.
        const bool oldNull = form == doingrecord::hfReference && p.oldRefAt &&
                             !doingrecord::pointerAt(start, p.oldRefAt);
        const bool newNull = form == doingrecord::hfReference && p.newRefAt &&
                             !doingrecord::pointerAt(start, p.newRefAt);
        beginRecord();
        put(static_cast<unsigned char>(doingrecord::heldHead(form, p.flags) |
                                       (oldNull ? doingrecord::heldOldNull : 0) |
                                       (newNull ? doingrecord::heldNewNull : 0)));
        putBytes(start + p.objectAt, doingrecord::pointerSize);
        auto putSide = [&](const doingrecord::ValueSide &side) {
            if (AttrIsCounted(AttrTypeOf(p.tag)))
                putVarint(static_cast<std::uint32_t>(side.count));
            if (side.size)
                putBytes(side.data, side.size);
        };
        switch (form) {
        case doingrecord::hfValue:
            putVarint(doingrecord::zigzag(p.tag));
            if (p.oldSide.present)
                putSide(p.oldSide);
            if (p.newSide.present)
                putSide(p.newSide);
            break;
        case doingrecord::hfReference:
            putVarint(doingrecord::zigzag(p.tag));
            if (p.oldRefAt && !oldNull)
                putBytes(start + p.oldRefAt, doingrecord::pointerSize);
            if (p.newRefAt && !newNull)
                putBytes(start + p.newRefAt, doingrecord::pointerSize);
            break;
        case doingrecord::hfRuleLink:
            putBytes(start + p.linkedAt, doingrecord::pointerSize);
            putVarint(doingrecord::zigzag(p.state));
            break;
        case doingrecord::hfOtherLife:
            putVarint(doingrecord::zigzag(p.tag));
            break;
        case doingrecord::hfAction:
            put(p.context);
            put(p.fn);
            put(p.data);
            break;
        default:
            break;
        }
        endRecord(record->length);
    }
    return true;
}

bool CDoing::GetChangedValues(CDoing *doing, ChangedValues &changes, std::uint32_t mask)
{
    if (!doing || doing->m_chunks.empty())
        return false;
    // Walking newest first, every record replaces the old data of its member, so the oldest
    // record's old data stays; the new data is taken from the first (newest) record only.
    std::vector<CPduAidData> newTaken;
    auto takeNew = [&newTaken](const CPduAidData &key) {
        for (const auto &taken : newTaken) {
            if (taken == key)
                return false;
        }
        newTaken.push_back(key);
        return true;
    };
    doing->walkBackwards([&](const unsigned char *record, std::size_t length) {
        const std::optional<doingrecord::Parsed> p = doingrecord::parseHeld(record, length);
        if (!p || !(p->header & mask) || p->kind == drkAction)
            return true;
        const CPduAidData key{p->tag, doingrecord::pointerAt(record, p->objectAt), p->kind};
        SMemberChanges &entry = changes[key];
        const bool wantOld = (mask & drfOld) && (p->flags & drfOld);
        const bool wantNew = (mask & drfNew) && (p->flags & drfNew) && takeNew(key);
        if (p->kind == drkValue) {
            if (wantOld)
                entry.oldData = copySide(p->oldSide);
            if (wantNew)
                entry.newData = copySide(p->newSide);
        } else if (p->kind == drkReference) {
            if (wantOld)
                entry.oldData = copyPointer(record, p->oldRefAt);
            if (wantNew)
                entry.newData = copyPointer(record, p->newRefAt);
        }
        return true;
    });
    return true;
}

bool CDoing::ConvertRecords(IBufObjConverter &converter, const unsigned char *bytes, int length)
{
    if (!bytes || length < 1)
        return false;
    const int sourceSize = converter.GetFieldSize(0);
    const int targetSize = converter.GetFieldSize(1);
    if (sourceSize < 1 || targetSize < 1)
        return false;
    // The whole buffer is checked before anything is written.
    const std::optional<std::vector<SourceRecord>> records = splitBackwards(
        bytes, static_cast<std::size_t>(length), static_cast<std::size_t>(sourceSize));
    if (!records)
        return false;

    auto write = [&converter](const unsigned char *from, std::size_t size) {
        return size == 0 || converter.Write(from, static_cast<int>(size)) == static_cast<int>(size);
    };
    std::vector<unsigned char> target(static_cast<std::size_t>(targetSize));
    for (const SourceRecord &record : *records) {
        const doingrecord::Parsed &p = record.parsed;
        std::size_t fields[4];
        std::size_t count = 0;
        for (std::size_t at : {p.objectAt, p.oldRefAt, p.newRefAt, p.linkedAt}) {
            if (at)
                fields[count++] = at;
        }
        const std::int64_t grown = static_cast<std::int64_t>(record.length) +
                                   static_cast<std::int64_t>(count) * (targetSize - sourceSize);
        if (grown < static_cast<std::int64_t>(2 * doingrecord::wordSize) || grown > INT32_MAX)
            return false;
        // The fields lie in increasing order: object, old, new reference, linked object.
        std::size_t copied = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (!write(record.start + copied, fields[i] - copied))
                return false;
            if (!converter.ConvertField(record.start + fields[i], target.data()) ||
                !write(target.data(), target.size()))
                return false;
            copied = fields[i] + static_cast<std::size_t>(sourceSize);
        }
        if (!write(record.start + copied, record.length - doingrecord::wordSize - copied))
            return false;
        const auto newLength = static_cast<std::uint32_t>(grown);
        if (!write(reinterpret_cast<const unsigned char *>(&newLength), doingrecord::wordSize))
            return false;
    }
    return true;
}

bool CDoing::ConvertRecords(CDoing *doing, IBufObjConverter &converter)
{
    if (!doing || doing->m_chunks.empty())
        return false;
    // No record spans two chunks: converting the chunks newest first, each on its own in its
    // stored form, gives the whole buffer in reverse order without making it one piece.
    std::vector<unsigned char> stored;
    for (auto chunk = doing->m_chunks.rbegin(); chunk != doing->m_chunks.rend(); ++chunk) {
        if (chunk->size == 0)
            continue;
        stored.clear();
        appendStoredChunk(*chunk, stored);
        if (stored.size() > static_cast<std::size_t>(INT32_MAX) ||
            !ConvertRecords(converter, stored.data(), static_cast<int>(stored.size())))
            return false;
    }
    return true;
}

bool CDoing::CheckStoredRecords(const unsigned char *bytes, int length, int fieldSize)
{
    if (!bytes || length < 1 || fieldSize < 1)
        return false;
    const std::optional<std::vector<SourceRecord>> records = splitBackwards(
        bytes, static_cast<std::size_t>(length), static_cast<std::size_t>(fieldSize));
    if (!records)
        return false;
    for (const SourceRecord &record : *records) {
        if (record.parsed.kind == drkAction)
            return false;
    }
    return true;
}

} // namespace kvx
