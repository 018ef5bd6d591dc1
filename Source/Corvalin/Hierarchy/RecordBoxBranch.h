#pragma once

// What the record walks ask of a box beyond the record-tree interface: whether the branch
// below it continues on a sub-chart of its own (every walk asks its first box once), and the
// records below a box of the engine's own class read from its children directly. Declared
// here for the walks; the boxes answer them (Position/PositionRecordBoxBranch.cpp), a box of
// the engine's own class from its flag word directly.

#include <vector>

namespace kvx {

class XChRecordBox;
class XObj;

namespace record_box_branch {

/// Whether the branch below `box` continues on a sub-chart of its own.
bool ContinuesOnOwnSubChart(XChRecordBox &box);

/// Appends the records below `box` to `list` as CBackBoneDown::AppendRecordsBelow lists them
/// through the box interface (the plain view's assistants, then subordinates, a group box
/// standing for its members), and answers true, when `box` is a box of the engine's own class
/// whose chart shows its plain view for the walks; false, and nothing appended, otherwise.
/// The records and boxes a walk reads next are asked of the processor on the way.
bool AppendRecordsBelowOwnBox(XChRecordBox &box, std::vector<XObj *> &list, bool groupsLastFirst);

} // namespace record_box_branch
} // namespace kvx
