#pragma once

// What the record harnesses compare: the stored records an object writes, each with its tag,
// count and as many bytes as the tag's type and count take (the end mark left out).

#include "Smorvale/Model/XAction.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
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

/// A record's bytes in a block of exactly the size its type and count take (`wanted`): the
/// `given` bytes of the input, zeros after them. A text without a count (`terminated`) is the
/// given bytes, whole characters only, and its terminator. Nothing lies beyond the block, so a
/// reader that reads past the record is caught.
inline std::unique_ptr<char[]> ExactRecordBytes(const std::uint8_t *data, std::size_t given,
                                                std::size_t wanted, bool terminated)
{
    if (terminated) {
        given = given / 2 * 2;
        wanted = given + 2;
    }
    std::unique_ptr<char[]> bytes(new char[wanted]());
    std::memcpy(bytes.get(), data, std::min(given, wanted));
    return bytes;
}

/// Hands the records `data` holds from `at` on to `apply` (tag, bytes, count): each record is a
/// tag index into `tags`, a count byte, then as many bytes as the tag's type and count take
/// (zeros where the input ends). Each record's bytes lie in a block of exactly that size (a text
/// without a count gets its terminator and nothing more), so that a reader reading past them is
/// caught. A counted record whose count its bytes cannot back goes to `apply` only when
/// `takesBadCount` (type) says the reader checks such counts itself.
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
        const std::unique_ptr<char[]> bytes =
            ExactRecordBytes(data + at, given, wanted, type == atText && count == 0);
        at += given;
        if ((count < 0 || count > 255) && AttrIsCounted(type) && !takesBadCount(type))
            continue;
        apply(tag, bytes.get(), count);
    }
}

/// Whether two writings hold the same records: the same tags, counts and bytes, except that
/// stored numbers of floating point may differ within `tolerance` (a reader keeps a value within
/// the engine's tolerance of the one it has, which is no change). `realTags` names records of
/// eight-byte types that hold such numbers though their type does not say so.
inline bool RecordsAgree(const std::vector<StoredRecord> &first,
                         const std::vector<StoredRecord> &second,
                         std::initializer_list<int> realTags = {}, double tolerance = 1e-3)
{
    if (first.size() != second.size())
        return false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        const StoredRecord &a = first[i];
        const StoredRecord &b = second[i];
        if (a.tag != b.tag || a.count != b.count || a.data.size() != b.data.size())
            return false;
        const int type = AttrTypeOf(a.tag);
        const bool real = type == atDouble || type == atDoubles ||
                          std::find(realTags.begin(), realTags.end(), a.tag) != realTags.end();
        if (!real) {
            if (a.data != b.data)
                return false;
            continue;
        }
        for (qsizetype at = 0; at + 8 <= a.data.size(); at += 8) {
            double x = 0;
            double y = 0;
            std::memcpy(&x, a.data.constData() + at, 8);
            std::memcpy(&y, b.data.constData() + at, 8);
            const bool same = x == y || (x != x && y != y) || std::abs(x - y) <= tolerance;
            if (!same)
                return false;
        }
    }
    return true;
}

/// Says on standard error where two writings part, for whoever looks at a failing input.
inline void ReportRecordDifference(const std::vector<StoredRecord> &expected,
                                   const std::vector<StoredRecord> &actual)
{
    const std::size_t common = std::min(expected.size(), actual.size());
    std::size_t at = 0;
    while (at < common && expected[at] == actual[at])
        ++at;
    const auto describe = [](const std::vector<StoredRecord> &records, std::size_t i) {
        return i < records.size()
                   ? QByteArray::number(records[i].tag) + " count " +
                         QByteArray::number(records[i].count) + " bytes " + records[i].data.toHex()
                   : QByteArray("nothing");
    };
    std::fprintf(stderr, "records part at %zu of %zu/%zu: wrote %s, read back as %s\n", at,
                 expected.size(), actual.size(), describe(expected, at).constData(),
                 describe(actual, at).constData());
}

/// Whether `written`, records our own writer wrote, come back: given to a fresh object
/// (`make(round)`) and written again (`write(object)`), they must agree with what was given
/// (`RecordsAgree`: nothing lost, nothing added), and a second copy must write exactly the
/// same as the first. `realTags` as for `RecordsAgree`.
template <class Make, class Write>
bool RecordsReachFixedPoint(std::vector<StoredRecord> written, Make make, Write write,
                            std::initializer_list<int> realTags = {})
{
    for (int round = 0; round < 2; ++round) {
        auto again = make(round);
        if (again.IsNull())
            return false;
        for (const StoredRecord &record : written)
            again->ExchAttr(record.tag, record.data.constData(), record.count);
        std::vector<StoredRecord> rewritten = write(*again);
        if (round == 0 ? !RecordsAgree(written, rewritten, realTags) : rewritten != written) {
            ReportRecordDifference(written, rewritten);
            return false;
        }
        written = std::move(rewritten);
    }
    return true;
}

} // namespace kvx::fuzz_support
