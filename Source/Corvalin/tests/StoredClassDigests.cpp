#include "StoredClassDigests.h"

#include "FormatRecords.h"
#include "StoredTree.h"

#include <vector>

namespace kvx::test {

namespace stored_class_digests {

void collect(const StoredTreeNode &node, const std::function<bool(int)> &pinned,
             std::map<int, std::vector<FormatRecord>> &out)
{
    if (!pinned || pinned(node.classId)) {
        std::vector<FormatRecord> &records = out[node.classId];
        records.push_back(ValueRecord(-2, node.id));
        for (const StoredTreeRecord &record : node.records)
            records.push_back({record.tag,
                               std::vector<char>(record.data.begin(), record.data.end()),
                               record.count});
    }
    for (const StoredTreeNode &child : node.children)
        collect(child, pinned, out);
}

} // namespace stored_class_digests

std::map<int, std::string> StoredClassDigests(const StoredTreeNode &tree,
                                              const std::function<bool(int classId)> &pinned)
{
    std::map<int, std::vector<FormatRecord>> byClass;
    stored_class_digests::collect(tree, pinned, byClass);
    std::map<int, std::string> digests;
    for (const auto &[classId, records] : byClass)
        digests[classId] = RecordsDigest(records);
    return digests;
}

} // namespace kvx::test
