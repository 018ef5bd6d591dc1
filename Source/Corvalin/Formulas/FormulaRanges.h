#pragma once

// The range walkers of formula fields: one walk (or two, with a pre-pass) over a chart feeds
// the function object boxes and has it store a value into every box, so that each box gets the
// function over its range (itself, its manager, the top, its managers, its branch, its level,
// its co-workers or its direct subordinates). The walks run on explicit stacks, so a chain of
// any depth is walked without recursion; the function keeps the values a walk saves.

#include <cstdint>

namespace kvx {
class CPosition;
}

namespace kvxutils::formula {

class CFun;

/// Runs the walker of the function's range code over the chart below `top`.
void ApplyRange(CFun &function, kvx::CPosition &top);

} // namespace kvxutils::formula
