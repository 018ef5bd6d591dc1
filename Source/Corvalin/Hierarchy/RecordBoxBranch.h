#pragma once

// What the record walks ask of a box beyond the record-tree interface: whether the branch
// below it continues on a sub-chart of its own. Every walk asks its first box once. Declared
// here for the walks; the boxes answer it (Position/PositionRecordBoxBranch.cpp), a box of
// the engine's own class from its flag word directly.

namespace kvx {

class XChRecordBox;

namespace record_box_branch {

/// Whether the branch below `box` continues on a sub-chart of its own.
bool ContinuesOnOwnSubChart(XChRecordBox &box);

} // namespace record_box_branch
} // namespace kvx
