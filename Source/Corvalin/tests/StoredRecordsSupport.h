#pragma once

// Helpers of the record-table tests: a value's bytes as a record holds them, and written
// records turned into the records a chart reader hands on, and damaged records checked refused.

#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/fuzz/StoredRecordReader.h"
#include "Corvalin/fuzz/StoredRecordWriter.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::stored_records {

template <class T> QByteArray bytesOf(const T &value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), sizeof value);
}

/// Written records as a chart reader hands them on: an empty text comes with its terminator.
inline std::vector<fuzz_support::InputRecord>
asRead(const std::vector<fuzz_support::StoredRecord> &written)
{
    std::vector<fuzz_support::InputRecord> records;
    for (const auto &record : written) {
        QByteArray data = record.data;
        if (AttrTypeOf(record.tag) == atText && data.isEmpty())
            data = QByteArray(2, '\0');
        records.push_back({record.tag, record.count, data});
    }
    return records;
}

/// Damaged records given to one object: the error they are answered with.
struct DamagedRecords
{
    CDataUnknown *object;
    std::vector<fuzz_support::InputRecord> records;
    int tag;
    int offset;
    ERecordFault reason;
    const char *why;
};

/// Each case is refused with its class, tag, place and reason, and leaves its object as it was.
inline void ExpectRefused(CDataHolder &project, const std::vector<DamagedRecords> &cases)
{
    for (const DamagedRecords &row : cases) {
        SCOPED_TRACE(row.why);
        ASSERT_TRUE(row.object);
        const auto before = fuzz_support::WrittenRecords(*row.object);
        EXPECT_EQ(fuzz_support::ApplyRecords(project, *row.object, row.records),
                  (CRecordError{row.object->GetClassId(), row.tag, row.offset, row.reason}));
        EXPECT_EQ(fuzz_support::WrittenRecords(*row.object), before) << "nothing half-read stays";
    }
}

} // namespace kvx::test::stored_records
