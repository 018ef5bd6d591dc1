#pragma once

// What the record harnesses compare: the stored records an object writes, each with its tag,
// count and as many bytes as the tag's type and count take (the end mark left out).

#include "Smorvale/Model/XAction.h"

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace kvx::fuzz_support {

struct StoredRecord
{
    int tag;
    int count;
    QByteArray data;
    bool operator==(const StoredRecord &) const = default;
};

/// The record as stored: as many bytes as the tag's type and count take.
inline StoredRecord StoredRecordOf(int tag, const void *data, int count)
{
    const int type = AttrTypeOf(tag);
    int size = AttrElementSize(type);
    if (AttrIsCounted(type))
        size *= count;
    return {tag, count, QByteArray(static_cast<const char *>(data), size)};
}

class StoredRecordWriter final : public XAction
{
public:
    void OnReference(XObj *) override {}
    void OnField(int tag, const void *data, int count) override
    {
        if (tag != endOfAttributesTag)
            records.push_back(StoredRecordOf(tag, data, count));
    }
    void OnLazyValue(XOnDmnd *part) override { part->Deliver(*this); }
    void OnChild(XObj *child) override { children.push_back(child); }
    const int *GetVersion() override { return version ? &*version : nullptr; }

    std::vector<StoredRecord> records;
    std::vector<XObj *> children; ///< not counted
    /// The file version the writer offers; none (the current version) by default.
    std::optional<int> version;
};

/// The records `object` (anything with WriteFields) writes for `version` (none: the current
/// version).
template <class Object>
std::vector<StoredRecord> WrittenRecords(Object &object, std::optional<int> version = {})
{
    StoredRecordWriter writer;
    writer.version = version;
    object.WriteFields(writer);
    return writer.records;
}

/// The count a count byte of a harness's input stands for: 0xFF a negative count, 0xFE a huge
/// one, any other byte itself.
inline int StoredRecordCount(std::uint8_t byte)
{
    return byte == 0xFF ? -1 : byte == 0xFE ? 1000000000 : byte;
}

/// Hands the records `data` holds from `at` on to `apply` (tag, bytes, count): each record is a
/// tag index into `tags`, a count byte, then as many bytes as the tag's type and count take
/// (zeros where the input ends). A counted record whose count its bytes cannot back goes to
/// `apply` only when `takesBadCount` (type) says the reader checks such counts itself.
template <class TakesBadCount, class Apply>
void FeedStoredRecords(const std::uint8_t *data, std::size_t size, std::size_t at, const int *tags,
                       std::size_t tagCount, TakesBadCount takesBadCount, Apply apply)
{
    while (at + 2 <= size) {
        const int tag = tags[data[at] % tagCount];
        const int count = StoredRecordCount(data[at + 1]);
        at += 2;
        const int type = AttrTypeOf(tag);
        std::size_t wanted = static_cast<std::size_t>(AttrElementSize(type));
        // Only as many bytes as are there: a huge or negative count must be refused, not read.
        if (AttrIsCounted(type))
            wanted *= static_cast<std::size_t>(std::clamp(count, 0, 255));
        const std::size_t given = std::min(wanted, size - at);
        std::vector<char> bytes(std::max<std::size_t>(wanted, 8) + 2, 0);
        std::memcpy(bytes.data(), data + at, given);
        at += given;
        if ((count < 0 || count > 255) && AttrIsCounted(type) && !takesBadCount(type))
            continue;
        apply(tag, bytes.data(), count);
    }
}

/// Whether `written` reaches a fixed point: given to a fresh object (`make(round)`) and written
/// again (`write(object)`) twice, the second writing equals the first. The first copy may
/// normalise what the input held; from then on the records must stay as they are.
template <class Make, class Write>
bool RecordsReachFixedPoint(std::vector<StoredRecord> written, Make make, Write write)
{
    for (int round = 0; round < 2; ++round) {
        auto again = make(round);
        if (again.IsNull())
            return false;
        for (const StoredRecord &record : written)
            again->ExchAttr(record.tag, record.data.constData(), record.count);
        std::vector<StoredRecord> rewritten = write(*again);
        if (round == 1 && rewritten != written)
            return false;
        written = std::move(rewritten);
    }
    return true;
}

} // namespace kvx::fuzz_support
