#pragma once

// A design template (template types 0 and 3): the boxes of one sub-chart and the project-wide
// definitions that give a chart its look and structure (constants, criteria, groups,
// profiles, reports, indexes, the chart's drawings), without the people. The selection copy
// of CDesignTemplateBuilder makes the new project; this step cleans the copy up (its persons
// deleted, its first group bound to the copied chart), gives it fresh box-level designs and
// stamps it as a template of type 0.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class XChPosition;
class XProject;

namespace templates {

/// Builds the design template of the sub-chart whose root position is `root` into `out`:
/// -3 without `out`; otherwise the copy's result (a failure hands out what the copy made, if
/// anything, unstamped).
int BuildDesignTemplate(XChPosition *root, XPtr<XProject> *out);

} // namespace templates
} // namespace kvx
