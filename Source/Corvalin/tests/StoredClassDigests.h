#pragma once

// What the record-table tests pin of a stored tree: by class, the digest of the records every
// object of the class writes, in walk order, each object's records led by its id.

#include <functional>
#include <map>
#include <string>

namespace kvx::test {

struct StoredTreeNode;

/// The digest by class id of the objects in `tree` (the root among them) whose class `pinned`
/// picks; without `pinned`, of every class the tree holds.
std::map<int, std::string> StoredClassDigests(const StoredTreeNode &tree,
                                              const std::function<bool(int classId)> &pinned = {});

} // namespace kvx::test
