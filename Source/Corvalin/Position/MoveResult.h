#pragma once

// EMoveResult: what a move of a box with its branch did, the same answer whether one chart's
// tree, the box's own links or every chart of a hierarchy made the move.

namespace kvx {

enum class EMoveResult {
    Moved,
    Unchanged,  ///< nothing to do: the box stands there already, has no owner or is its own target
    Refused,    ///< no box or no target, a target of another chart, or not accepted there
    WouldCycle, ///< the target lies inside the moved branch: moving would cut it off the tree
};

} // namespace kvx
