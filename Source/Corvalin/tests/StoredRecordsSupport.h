#pragma once

// Helpers of the record-table tests: a value's bytes as a record holds them, and written
// records turned into the records a chart reader hands on.

#include "Corvalin/fuzz/StoredRecordReader.h"
#include "Corvalin/fuzz/StoredRecordWriter.h"

#include <QByteArray>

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

} // namespace kvx::test::stored_records
