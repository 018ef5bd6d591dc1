#pragma once

// What the record harnesses read from their input: a list of records, each a 16-bit tag, a
// 16-bit count and a 16-bit length followed by that many bytes. Fixed-size records shorter
// than their value come without data; counted ones have their count cut to the bytes that are
// there, and a text without a count gets its terminator.

#include "Corvalin/Model/DataHolder.h"
#include "Smorvale/Model/XAction.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

namespace kvx::fuzz_support {

struct InputRecord
{
    int tag;
    int count;
    QByteArray data; ///< empty: the record comes without data
};

inline std::vector<InputRecord> ReadInputRecords(const std::uint8_t *data, std::size_t size)
{
    std::vector<InputRecord> records;
    std::size_t at = 0;
    auto word = [&](std::size_t offset) {
        return static_cast<std::uint16_t>(data[offset] | (data[offset + 1] << 8));
    };
    while (at + 6 <= size) {
        const int tag = word(at);
        int count = word(at + 2);
        std::size_t length = word(at + 4);
        at += 6;
        if (length > size - at)
            length = size - at;
        QByteArray bytes(reinterpret_cast<const char *>(data + at), static_cast<qsizetype>(length));
        at += length;
        const int type = AttrTypeOf(tag);
        const std::size_t element = static_cast<std::size_t>(AttrElementSize(type));
        if (AttrIsCounted(type)) {
            if (element > 0 && static_cast<std::size_t>(count) * element > length)
                count = static_cast<int>(length / element);
            if (type == atText && count == 0)
                bytes = bytes.left(bytes.size() / 2 * 2) + QByteArray(2, '\0');
        } else if (element > length) {
            bytes.clear();
        }
        records.push_back({tag, count, std::move(bytes)});
    }
    return records;
}

/// Feeds `records` (anything with tag, count and data) to `object` as a chart reader does: a
/// damaged record is answered and none of the records is stored.
template <class Records>
std::optional<CRecordError> ApplyRecords(CDataHolder &factory, CDataUnknown &object,
                                         const Records &records)
{
    if (auto damaged = FirstDamagedRecord(object, records))
        return damaged;
    CDataHolder::ReadingScope reading(factory);
    for (const auto &record : records) {
        const void *bytes =
            !record.data.isEmpty() ? static_cast<const void *>(record.data.constData()) : nullptr;
        object.SetFieldValue(record.tag, bytes, record.count);
    }
    return std::nullopt;
}

} // namespace kvx::fuzz_support
