#pragma once
// CPastedBranches: how the boxes of a pasted chart meet their copies. The top boxes of the
// chart a paste reads, and every box of a copied branch with its copy: the branch copy keeps
// the order of the subordinates, so they pair by their places, as far as the two branches
// have the same shape. Walks a branch without recursion over its depth.

#include "Smorvale/Model/XPtr.h"

#include <utility>
#include <vector>

namespace kvx {

class CPosition;
class XChSubChart;

class CPastedBranches
{
public:
    using CPair = std::pair<CPosition *, CPosition *>;

    /// The top boxes of `source`: the children of the sub-chart's hidden top, or that top
    /// itself when it is a box.
    static std::vector<XPtr<CPosition>> TopBoxes(XChSubChart *source);
    /// Each box of `source`'s branch with its copy in `copy`'s branch, the two tops first;
    /// the subordinates of a box whose count differs from its copy's are left unpaired.
    static std::vector<CPair> Pairs(CPosition *source, CPosition *copy);
};

} // namespace kvx
