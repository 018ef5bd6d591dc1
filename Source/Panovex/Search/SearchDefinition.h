#pragma once
// The search definition of a project: the built-in index whose items are the columns of the
// Search panel's results (the first of the project's built-in indexes; the tree and the staging
// area have the second and the third). A project has a definition when that index lists at
// least one field.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class XChIndex;
class XProject;

namespace nmSearchDefinition {

/// The id of the built-in index that holds the search definition.
inline constexpr int kSearchIndexId = -1;

/// The project's search index into `out`: with `create` in any case (empty or not), without
/// it only when it lists a field. False, and `out` empty, when there is none.
bool GetSearchIndex(XProject *project, XPtr<XChIndex> *out, bool create);
/// Whether the project has a search definition.
bool HasDefinition(XProject *project);

} // namespace nmSearchDefinition

} // namespace kvx
