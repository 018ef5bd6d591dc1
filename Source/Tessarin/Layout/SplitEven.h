#pragma once

// Sharing out a length between two sides: the smaller side is raised first until both are
// equal, the rest is halved and the left side takes an odd unit.

namespace kvx::nsLayout {

/// Adds `amount` (nothing when it is not positive) to `left` and `right`.
void SplitEven(int &left, int &right, int amount);

} // namespace kvx::nsLayout
