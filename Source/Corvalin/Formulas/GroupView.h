#pragma once

// The grouped view of a chart: its own grouping expression, evaluated for every box of the
// main tree, decides which boxes belong to the group. A box for which the expression holds
// carries no mark and is drawn as it is without a group; one for which it does not is left
// out of the view (0x10) when the expression's display mode leaves such boxes out (unless
// boxes of the group stand below it), and is shown muted (0x20, the mark the chart draws
// dimmed) otherwise.

#include <vector>

namespace kvx {
class CChart;
class CPosition;
} // namespace kvx

namespace kvxutils {

/// Builds the grouped view of `chart` from its own grouping expression. False, nothing
/// changed, when the chart has no grouping expression or an empty one.
bool BuildGroupView(kvx::CChart &chart);

/// The record boxes of the chart's main tree that belong to its group (no mark), in tree order.
std::vector<kvx::CPosition *> GroupedBoxes(kvx::CChart &chart);

} // namespace kvxutils
