#pragma once

// The record round trip every format class goes through in the tests, with small helpers to
// build records (the sink and the reader are in FormatRecordIo.h).

#include "Corvalin/Cache/DataCached.h"
#include "FormatRecordIo.h"
#include "RecordingProject.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvx::test {

template <class T> FormatRecord ValueRecord(int tag, T value, int count = 0)
{
    FormatRecord record{tag, std::vector<char>(sizeof(T)), count};
    std::memcpy(record.data.data(), &value, sizeof(T));
    return record;
}

template <class T> FormatRecord ArrayRecord(int tag, const std::vector<T> &values)
{
    FormatRecord record{tag, std::vector<char>(sizeof(T) * values.size()),
                        static_cast<int>(values.size())};
    std::memcpy(record.data.data(), values.data(), record.data.size());
    return record;
}

/// A fingerprint of records, tag, count and bytes alike: a class's stored form pinned in a
/// test as 16 hex digits (FNV-1a over everything) and the number of records.
inline std::string RecordsDigest(const std::vector<FormatRecord> &records)
{
    std::uint64_t hash = 14695981039346656037ull;
    const auto feed = [&hash](const void *data, std::size_t size) {
        const auto *bytes = static_cast<const unsigned char *>(data);
        for (std::size_t i = 0; i < size; ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    for (const FormatRecord &record : records) {
        const std::uint64_t size = record.data.size();
        feed(&record.tag, sizeof(record.tag));
        feed(&record.count, sizeof(record.count));
        feed(&size, sizeof(size));
        feed(record.data.data(), record.data.size());
    }
    char text[40];
    std::snprintf(text, sizeof(text), "%016llx/%zu", static_cast<unsigned long long>(hash),
                  records.size());
    return text;
}

/// Fills `property` from `format`; false when the format refuses it.
template <class P> bool FillProperty(CDataCached &format, P &property)
{
    XVariant value;
    value.SetObject(&property);
    return format.GetValue(value);
}

/// One class of the record round trip: `intern` makes an object of `classId` in a project,
/// `sameFill` tells whether two objects fill properties alike.
struct RoundTripCase
{
    const char *name;
    int classId;
    std::function<XPtr<CDataCached>(RecordingProject &)> intern;
    std::function<bool(CDataCached &, CDataCached &)> sameFill;
    /// RecordsDigest of the records the original writes, pinned so that the stored form
    /// cannot change unnoticed.
    const char *golden = "";
};

/// Interns, writes, reads into another project under the same id, compares both ways, hashes,
/// fills, writes again to the same records; interning the value again in the second project
/// finds the read object. `reading` as for ReadFormat.
inline void ExpectRoundTrip(const RoundTripCase &c, bool reading = true)
{
    SCOPED_TRACE(c.name);
    auto source = RecordingProject::Make();
    auto original = c.intern(*source);
    ASSERT_TRUE(original);
    EXPECT_EQ(source->GetResult(), 0);
    const std::vector<FormatRecord> written = WrittenRecords(*original);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back().tag, endOfAttributesTag) << "closed by the end record";
    EXPECT_EQ(RecordsDigest(written), c.golden) << "the stored form of the class";

    auto target = RecordingProject::Make();
    auto read = ReadFormat(*target, c.classId, original->GetId(), written, reading);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsEqual(original.Get()));
    EXPECT_TRUE(original->IsEqual(read.Get()));
    EXPECT_EQ(read->HashKey(), original->HashKey());
    EXPECT_TRUE(c.sameFill(*original, *read));
    const std::vector<FormatRecord> again = WrittenRecords(*read);
    ASSERT_EQ(again.size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(again[i].tag, written[i].tag);
        EXPECT_EQ(again[i].data, written[i].data);
        EXPECT_EQ(again[i].count, written[i].count);
    }
    // Interning the original's value in the target finds the read object.
    EXPECT_EQ(c.intern(*target).Get(), read.Get());
    EXPECT_EQ(target->GetCache()->Count(c.classId), 1u);
}

} // namespace kvx::test
