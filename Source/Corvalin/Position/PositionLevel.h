#pragma once

// The level a box stands at for designs and templates: the sub-chart's root and groups stand
// for all boxes (-1); a box directly under the root is at level 1, and every ancestor that is
// neither the root nor a group adds one.

namespace kvx {

class XChPosition;

/// -1 for the root and for groups (and for no position); else 1 + the ancestors that are
/// neither.
int PositionLevel(XChPosition *position);

} // namespace kvx
