#pragma once

// The check a down-level save (writer type 1, the version 4.1 layout) runs before it writes
// anything: what the project holds that the layout cannot, as save errors in the order the
// check finds them: no sub-chart to save (140), child sub-charts (141), no field definition or
// more than 29 (142), boxes deeper than 50 levels (143), drawings bound to the chart area
// (144, one error for all of them), and more boxes than 16-bit numbers hold (145). The
// registry hands the list to the save request, which asks each error to solve itself. The
// kind after them, names or values that the document's code page cannot hold whole (146,
// EUnheldText, one error listing every such object), is the XML chart writer's own.

#include "Smorvale/Model/XPtr.h"

namespace kvx {
class XIterator;
class XProject;
} // namespace kvx

namespace ZTX {

/// True with the list of errors in `errors` when `project` cannot be written as it is; false
/// with `errors` cleared when it can.
bool CheckDownLevelSave(kvx::XProject *project, kvx::XPtr<kvx::XIterator> *errors);

} // namespace ZTX
