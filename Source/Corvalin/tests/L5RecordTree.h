#pragma once

// A version 5 layout written as a chart writer writes it (each object's records, then its
// children) and read back as a chart reader reads it: the records fed to the object, then
// each child found by its class and id, or made by the class registry under the object,
// attached and then fed its records. Shared by the layout tests, the harness of the layout
// records and the layout benchmark, so it needs no test framework.

#include "../fuzz/StoredRecordWriter.h"
#include "Corvalin/Model/DataHolder.h"

#include <optional>
#include <vector>

namespace kvx::test {

struct L5RecordNode
{
    int classId = 0;
    int id = 0;
    std::vector<fuzz_support::StoredRecord> records;
    std::vector<L5RecordNode> children;
    bool operator==(const L5RecordNode &) const = default;
};

inline L5RecordNode WriteL5Tree(CDataUnknown &object)
{
    fuzz_support::StoredRecordWriter writer;
    object.WriteFields(writer);
    L5RecordNode node{object.GetClassId(), object.GetId(), std::move(writer.records), {}};
    for (XObj *child : writer.children) {
        if (CDataUnknown *data = child ? child->AsDataUnknown() : nullptr)
            node.children.push_back(WriteL5Tree(*data));
    }
    return node;
}

inline void ReadL5Records(CDataHolder &factory, CDataUnknown &object,
                          const std::vector<fuzz_support::StoredRecord> &records)
{
    CDataHolder::ReadingScope reading(factory);
    for (const auto &record : records) {
        const void *bytes =
            !record.data.isEmpty() ? static_cast<const void *>(record.data.constData()) : nullptr;
        object.SetFieldValue(record.tag, bytes, record.count);
    }
}

/// Feeds `node` to `object`, then its children to the children `object` finds or makes.
inline void ReadL5Tree(CDataHolder &factory, CDataUnknown &object, const L5RecordNode &node)
{
    ReadL5Records(factory, object, node.records);
    for (const L5RecordNode &child : node.children) {
        XPtr<XObj> found;
        CDataUnknown *target = nullptr;
        XPtr<CDataUnknown> made;
        if (object.FindChild(child.classId, child.id, &found) && found) {
            target = found->AsDataUnknown();
        } else if (CDataHolder::CreateByClass(&object, child.classId, child.id, &made) && made &&
                   made->Attach()) {
            target = made.Get();
        }
        if (target)
            ReadL5Tree(factory, *target, child);
    }
}

} // namespace kvx::test
