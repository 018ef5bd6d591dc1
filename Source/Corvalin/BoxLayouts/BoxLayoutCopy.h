#pragma once

// Copies of version-6 box layouts as new layout roots of a project: what a design takes from a
// box of another project, and what a box hands out as the layout built for it.

#include "Smorvale/Model/XPtr.h"

class IXFieldAssigner;

namespace kvxl6 {
class ILSBoxLayout;
}

namespace kvx {

class CDataHolder;

namespace box_layout_copy {

/// A new layout root of `project` filled with a copy of `source`, its field ids mapped through
/// `assigner` (kept as they are without one). Null, and nothing left in the project, when no
/// root can be made or the layout cannot copy its content.
XPtr<kvxl6::ILSBoxLayout> NewCopy(CDataHolder &project, kvxl6::ILSBoxLayout *source,
                                  IXFieldAssigner *assigner);

} // namespace box_layout_copy
} // namespace kvx
