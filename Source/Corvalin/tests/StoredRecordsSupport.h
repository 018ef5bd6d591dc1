#pragma once

// Helpers of the record-table tests: a value's bytes as a record holds them, and written
// records turned into the records a chart reader hands on, damaged records checked refused, and
// the digests of what each file version writes checked against a pinned table.

#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/fuzz/StoredRecordReader.h"
#include "Corvalin/fuzz/StoredRecordWriter.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XAction.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <span>
#include <string>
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

/// Every file version a record table is pinned at, oldest first.
inline constexpr std::int32_t everyFileVersion[] = {
    fileVersion5,     fileVersion6Beta,  fileVersion6,      fileVersion601,
    fileVersion7Beta, fileVersion7,      fileVersion71Beta, fileVersion71,
    fileVersion8Beta, fileVersion8,      fileVersion82,     fileVersion9Beta,
    fileVersion9,     fileVersion10Beta, fileVersion10,     currentFileVersion,
};

/// `object` and every object below it that its written fields name, the object first.
inline void ObjectTree(CDataUnknown &object, std::vector<CDataUnknown *> &out)
{
    out.push_back(&object);
    fuzz_support::StoredRecordWriter writer;
    object.WriteFields(writer);
    for (XObj *child : writer.children)
        if (CDataUnknown *data = child ? child->AsDataUnknown() : nullptr)
            ObjectTree(*data, out);
}

/// The digest of what one class writes at one file version, as pinned.
struct GoldenDigest
{
    std::int32_t version;
    int classId;
    const char *digest;
};

/// Checks what `digestsAt` answers for each version (a digest by class id) against the pinned
/// table: a class written otherwise, written but not pinned, or pinned but no longer written
/// fails. When anything differs the whole table as written is printed, ready to pin anew.
inline void
ExpectPinnedDigests(std::span<const GoldenDigest> golden, std::span<const std::int32_t> versions,
                    const std::function<std::map<int, std::string>(std::int32_t)> &digestsAt)
{
    std::map<std::pair<std::int32_t, int>, std::string> pinned;
    for (const GoldenDigest &each : golden)
        pinned[{each.version, each.classId}] = each.digest;
    std::string printed;
    bool differs = false;
    for (std::int32_t version : versions) {
        for (const auto &[classId, digest] : digestsAt(version)) {
            char row[120];
            std::snprintf(row, sizeof row, "{0x%X, %d, \"%s\"},\n", static_cast<unsigned>(version),
                          classId, digest.c_str());
            printed += row;
            const auto found = pinned.find({version, classId});
            if (found == pinned.end() || found->second != digest) {
                differs = true;
                ADD_FAILURE() << "class " << classId << " at version 0x" << std::hex << version
                              << " writes " << digest << ", pinned "
                              << (found == pinned.end() ? "nothing" : found->second);
            } else {
                pinned.erase(found);
            }
        }
    }
    for (const auto &[key, digest] : pinned)
        ADD_FAILURE() << "class " << key.second << " at version 0x" << std::hex << key.first
                      << " no longer written (pinned " << digest << ")";
    if (differs)
        std::printf("%s", printed.c_str());
}

/// The tags of records, in order.
inline std::vector<int> tagsOf(const std::vector<fuzz_support::StoredRecord> &records)
{
    std::vector<int> tags;
    for (const auto &record : records)
        tags.push_back(record.tag);
    return tags;
}

/// The objects an object names for a file version, in order.
class NamedObjects final : public XAction
{
public:
    explicit NamedObjects(int version = currentFileVersion)
        : m_version(version)
    {}
    void OnReference(XObj *object) override { named.push_back(object); }
    void OnField(int, const void *, int) override {}
    void OnLazyValue(XOnDmnd *) override {}
    void OnChild(XObj *) override {}
    const int *GetVersion() override { return &m_version; }

    std::vector<XObj *> named;

private:
    int m_version;
};

inline std::vector<XObj *> namedBy(CDataUnknown &object, int version = currentFileVersion)
{
    NamedObjects names(version);
    object.WriteFields(names);
    return names.named;
}

} // namespace kvx::test::stored_records
