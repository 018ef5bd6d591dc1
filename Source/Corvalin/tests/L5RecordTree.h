#pragma once

// A version 5 layout written as a chart writer writes it (each object's records, then its
// children) and read back as a chart reader reads it: the records fed to the object, then
// each child found by its class and id, or made by the class registry under the object,
// attached and then fed its records. Shared by the layout tests, the harness of the layout
// records and the layout benchmark, so it needs no test framework.

#include "L6RecordTree.h"

namespace kvx::test {

/// The records of a version 5 layout object and its children: the same tree a version 6
/// layout writes.
using L5RecordNode = L6RecordNode;

inline L5RecordNode WriteL5Tree(CDataUnknown &object)
{
    return WriteL6Tree(object);
}

/// Feeds `node` to `object`, then its children to the children `object` finds or makes.
inline void ReadL5Tree(CDataHolder &factory, CDataUnknown &object, const L5RecordNode &node)
{
    ReadStoredRecords(factory, object, node.records);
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
