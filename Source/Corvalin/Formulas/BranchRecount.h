#pragma once

// The recount of a chart's formula fields after a step that changed only its tree (a branch
// moved, and the undo and redo of the move): when every formula field of the project counts
// the boxes of each box's branch, without a condition, duplicates taken one by one and nothing
// rounded or limited, a box's count depends on its own branch alone. A step that hangs boxes
// elsewhere changes the counts of the boxes whose branches gained or lost boxes, the chains
// from the boxes whose children changed up to the top, and of the boxes that changed their
// place; every other box keeps its count. The recount walks the touched boxes and takes each
// untouched branch from the count its top holds, so that it stores in the touched boxes the
// very values a full recalculation stores, at the cost of the chains instead of the chart.
//
// It is sound only while the held counts are those of a full recalculation of the same
// formula fields: the full recalculation notes what it counted in the chart's recount basis,
// and the recount runs only while the project's formula fields still give that basis.

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace kvx {
class CChart;
class CPosition;
} // namespace kvx

namespace kvxutils {

/// What a recount of touched boxes needs to find unchanged of the chart's formula fields:
/// each field's id and options, in the project's order; empty when some formula field is no
/// plain branch count (or there is none), so that only a full recalculation will do.
std::vector<std::int32_t> BranchRecountBasis(kvx::CChart &chart);

/// The boxes whose counts a tree change of the boxes `reported` may have changed: each of
/// them, its children (a box that changed its place is a child of a box whose children
/// changed) and every box above them up to the top.
std::unordered_set<kvx::CPosition *> TouchedBranches(const std::vector<kvx::CPosition *> &reported);

/// Recounts the chart's formula fields for the boxes of `touched` (which hold every box above
/// each of them) when the chart's recount basis is the present one; answers false, having
/// changed nothing, when it is not and a full recalculation is needed.
bool RecountTouchedBranches(kvx::CChart &chart,
                            const std::unordered_set<kvx::CPosition *> &touched);

} // namespace kvxutils
