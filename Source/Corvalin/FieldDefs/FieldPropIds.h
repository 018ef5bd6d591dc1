#pragma once

// The property kinds a field carries, by the type of its definition: what a box design keeps
// for it, what a field format answers and what a rule may change.

namespace kvx {

/// The property kinds a field of that type carries into `ids` (may be null), and their count:
/// picture fields 14, 6, 55, every other field 14, 4, 5.
int XGetFieldPropIds(const int **ids, int fieldType);

} // namespace kvx
