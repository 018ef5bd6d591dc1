#pragma once

// A model object's stored form as a tree, as a chart writer walks it for a file version (the
// object's records, then its children, each with its class and id), and read back as a chart
// reader does: each child found through its holder's FindChild or made through the factory,
// then given its records. Shared by the tests of scenarios and staging items and their
// fuzzer, so it needs no test framework.

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/fuzz/StoredRecordWriter.h"
#include "Smorvale/Model/XAction.h"

#include <vector>

namespace kvx::test {

using StoredTreeRecord = fuzz_support::StoredRecord;

struct StoredTreeNode
{
    int classId = 0;
    int id = 0;
    std::vector<StoredTreeRecord> records;
    std::vector<StoredTreeNode> children;
    bool operator==(const StoredTreeNode &) const = default;
};

class StoredTreeWriter final : public XAction
{
public:
    StoredTreeWriter(StoredTreeNode &node, int version)
        : m_node(node)
        , m_version(version)
    {}
    void OnReference(XObj *) override {}
    void OnField(int tag, const void *data, int count) override
    {
        if (tag != endOfAttributesTag)
            m_node.records.push_back(fuzz_support::StoredRecordOf(tag, data, count));
    }
    void OnLazyValue(XOnDmnd *part) override { part->Deliver(*this); }
    void OnChild(XObj *child) override
    {
        CDataUnknown *data = child ? child->AsDataUnknown() : nullptr;
        if (!data)
            return;
        m_node.children.push_back({data->GetClassId(), data->GetId(), {}, {}});
        StoredTreeWriter below(m_node.children.back(), m_version);
        data->WriteFields(below);
    }
    const int *GetVersion() override { return &m_version; }

private:
    StoredTreeNode &m_node;
    int m_version;
};

/// The stored form of `object` for a file version.
inline StoredTreeNode WriteStoredTree(CDataUnknown &object, int version = currentFileVersion)
{
    StoredTreeNode node{object.GetClassId(), object.GetId(), {}, {}};
    StoredTreeWriter writer(node, version);
    object.WriteFields(writer);
    return node;
}

/// Gives `object` the records of `node` and reads its children into it. A child its holder
/// answers without an object is passed over with everything below it.
inline void ReadStoredTree(CDataFactory &factory, CDataUnknown &object, const StoredTreeNode &node)
{
    for (const StoredTreeRecord &record : node.records)
        object.ExchAttr(record.tag, record.data.isEmpty() ? nullptr : record.data.constData(),
                        record.count);
    for (const StoredTreeNode &child : node.children) {
        XPtr<XObj> found;
        XPtr<CDataUnknown> target;
        if (object.FindChild(child.classId, child.id, &found)) {
            if (!found)
                continue;
            target = XPtr<CDataUnknown>(found->AsDataUnknown());
        } else {
            target = factory.CreateObject(&object, child.classId, child.id, nullptr);
        }
        if (target)
            ReadStoredTree(factory, *target, child);
    }
}

/// The tags of a node's records, in order.
inline std::vector<int> StoredTags(const StoredTreeNode &node)
{
    std::vector<int> tags;
    for (const StoredTreeRecord &record : node.records)
        tags.push_back(record.tag);
    return tags;
}

/// The classes of a node's children, in order.
inline std::vector<int> StoredChildClasses(const StoredTreeNode &node)
{
    std::vector<int> classes;
    for (const StoredTreeNode &child : node.children)
        classes.push_back(child.classId);
    return classes;
}

} // namespace kvx::test
