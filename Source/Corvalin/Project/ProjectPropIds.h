#pragma once

// The property kinds of a project's own properties.

namespace kvx {

/// The kinds of a project's own properties (any `kind` answers the one list) into `ids` (may
/// be null); answers their number.
int XGetProjectPropIds(const int **ids, int kind = 0);

} // namespace kvx
