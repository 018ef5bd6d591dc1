#pragma once

// The grouped view of a chart: its own grouping expression, evaluated for every box of the
// main tree, decides which boxes are grouped. A box for which the expression holds gets the
// grouped mark; one for which it does not is left out of the view when the expression's
// display mode leaves such boxes out, and is shown plainly otherwise.

#include <vector>

namespace kvx {
class CChart;
class CPosition;
} // namespace kvx

namespace kvxutils {

/// Builds the grouped view of `chart` from its own grouping expression. False, nothing
/// changed, when the chart has no grouping expression or an empty one.
bool BuildGroupView(kvx::CChart &chart);

/// The boxes of the chart's main tree that the grouped view groups, in tree order.
std::vector<kvx::CPosition *> GroupedBoxes(kvx::CChart &chart);

} // namespace kvxutils
