#pragma once

// A version 6 layout written as a chart writer writes it (each object's records, then its
// children) and read back as a chart reader reads it: the records fed to the object, each child
// found by its class and id and read in turn. Shared by the layout tests, the harness of the
// layout records and the layout benchmark, so it needs no test framework. The version 5 tree
// (L5RecordTree.h) is written and fed the same way.

#include "../fuzz/StoredRecordWriter.h"
#include "Corvalin/Model/DataHolder.h"

#include <optional>
#include <vector>

namespace kvx::test {

struct L6RecordNode
{
    int classId = 0;
    int id = 0;
    std::vector<fuzz_support::StoredRecord> records;
    std::vector<L6RecordNode> children;
    bool operator==(const L6RecordNode &) const = default;
};

inline L6RecordNode WriteL6Tree(CDataUnknown &object, std::optional<int> version = {})
{
    fuzz_support::StoredRecordWriter writer;
    writer.version = version;
    object.WriteFields(writer);
    L6RecordNode node{object.GetClassId(), object.GetId(), std::move(writer.records), {}};
    for (XObj *child : writer.children) {
        if (CDataUnknown *data = child ? child->AsDataUnknown() : nullptr)
            node.children.push_back(WriteL6Tree(*data, version));
    }
    return node;
}

/// Feeds `records` to `object` as a chart reader does, inside a reading scope of `factory`.
inline void ReadStoredRecords(CDataHolder &factory, CDataUnknown &object,
                              const std::vector<fuzz_support::StoredRecord> &records)
{
    CDataHolder::ReadingScope reading(factory);
    for (const auto &record : records) {
        const void *bytes =
            !record.data.isEmpty() ? static_cast<const void *>(record.data.constData()) : nullptr;
        object.SetFieldValue(record.tag, bytes, record.count);
    }
}

/// Feeds `node` to `object` and its children to the children `object` finds for them.
inline void ReadL6Tree(CDataHolder &factory, CDataUnknown &object, const L6RecordNode &node)
{
    ReadStoredRecords(factory, object, node.records);
    for (const L6RecordNode &child : node.children) {
        XPtr<XObj> found;
        if (object.FindChild(child.classId, child.id, &found) && found && found->AsDataUnknown())
            ReadL6Tree(factory, *found->AsDataUnknown(), child);
    }
}

} // namespace kvx::test
