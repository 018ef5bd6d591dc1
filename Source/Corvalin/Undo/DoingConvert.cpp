#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Undo/Doing.h"
#include "Corvalin/Undo/DoingRecord_p.h"
#include "Corvalin/Undo/DoingWalk_p.h"
#include "Smorvale/Model/XAction.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>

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
    return std::make_shared<CUndoBuf>(record + offset, static_cast<int>(doingrecord::pointerSize));
}

} // namespace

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
        const std::optional<doingrecord::Parsed> p = doingrecord::parseRecord(record, length);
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
    // No record spans two chunks: converting the chunks newest first, each on its own, gives
    // the whole buffer in reverse order without copying it into one piece.
    for (auto chunk = doing->m_chunks.rbegin(); chunk != doing->m_chunks.rend(); ++chunk) {
        if (chunk->size == 0)
            continue;
        if (chunk->size > static_cast<std::size_t>(INT32_MAX) ||
            !ConvertRecords(converter, chunk->bytes.get(), static_cast<int>(chunk->size)))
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
