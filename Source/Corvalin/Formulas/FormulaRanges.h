#pragma once

// The range walkers of formula fields: one walk (or two, with a pre-pass) over a chart feeds
// the function object boxes and has it store a value into every box, so that each box gets the
// function over its range (itself, its manager, the top, its managers, its branch, its level,
// its co-workers or its direct subordinates). The walks run on explicit stacks, so a chain of
// any depth is walked without recursion; the function keeps the values a walk saves.

#include <cstdint>
#include <functional>
#include <vector>

namespace kvx {
class CPosition;
class XVariant;
} // namespace kvx

namespace kvxutils::formula {

class CFun;

/// Runs the walker of the function's range code over the chart below `top`.
void ApplyRange(CFun &function, kvx::CPosition &top);

/// Runs functions of the box's own or its manager's value (CFun::WalksBoxByBox) in one walk
/// of the chart below `top`: at every position each function in turn, in the order given, is
/// fed as the walker of its own range would feed it, while the box's values are at hand. Each
/// function stores what its own ApplyRange would, as long as none of them reads the field
/// another of them writes.
void ApplyBoxByBoxTogether(const std::vector<CFun *> &functions, kvx::CPosition &top);

/// The value a box holds for a walk that does not enter its branch; null: the walk enters it.
using HeldBranchValue = std::function<const kvx::XVariant *(kvx::CPosition &box)>;

/// The branch walk (range "brn") of a count below `top`, in which a plain box (a record box
/// that is neither a co-manager nor co-managed) for which `held` answers a value is not
/// entered: that value stands for its branch, as the walk would have found it. Only the boxes
/// entered are stored. Answers the same values as ApplyRange for the boxes entered as long as
/// the values held are what ApplyRange stored and nothing rounds or limits them.
void ApplyBranchRangeHeld(CFun &function, kvx::CPosition &top, const HeldBranchValue &held);

} // namespace kvxutils::formula
