#pragma once

// What the chart library reads of the model while it builds its tree: the children a node is
// made for, the record positions of a multi-record position, and the position through which
// a sub-chart is reached from the one above, and the node related to a co-manager box.

#include <cstdint>
#include <vector>

namespace kvx {

class CChartStyle;
class XChPosition;
class XChSubChart;

/// The child positions of `position` in model order that get nodes of their own: the members
/// of a multi-record group other than its leader are left out (they are its record boxes).
void ChartModelChildren(XChPosition *position, std::vector<XChPosition *> &out);
/// Whether the branch below `position` goes on on a sub-chart of its own, where it is shown:
/// a chart above that sub-chart shows the box without its branch.
bool ChartModelBranchGoesOn(XChPosition *position);
/// The record positions of a multi-record leader, in model order; empty for other positions.
void ChartModelRecords(XChPosition *position, std::vector<XChPosition *> &out);
/// The second position of the sub-chart's drill link; null when the link is not complete.
XChPosition *ChartModelDrillLinkBox(XChSubChart *subChart);
/// The sub-chart's top position; null for none.
XChPosition *ChartModelTop(XChSubChart *subChart);
/// Fills `style` (its members as asked) from the chart that holds `subChart`; false, and
/// `style` at its defaults, without such a chart or an answer.
bool ChartModelChartStyle(XChSubChart *subChart, CChartStyle &style);
/// The change serial of the project that holds `subChart` (see CDataFactory::ChangeSerial);
/// false without a sub-chart or project.
bool ChartModelChangeSerial(XChSubChart *subChart, std::uint64_t &serial);
/// The change serial less the changes that only made an object where a read first asked for
/// it (CDataFactory::ReadMadeChanges): no read, and so no style, answers otherwise for them.
/// The serial the nodes' kept styles are read for; false without a sub-chart or project.
bool ChartModelSerialBesideReadMade(XChSubChart *subChart, std::uint64_t &serial);
/// The change serial less the changes that only gave a box its size (see
/// CDataFactory::BoxSizeChanges) and those that only made an object where a read first asked
/// for it (CDataFactory::ReadMadeChanges): the same while nothing else changed.
bool ChartModelSerialBesideSizes(XChSubChart *subChart, std::uint64_t &serial);
/// The serial beside sizes less the changes that only switched boxes' own sizing options (see
/// CDataFactory::BoxSizingChanges): the same while nothing but boxes' sizes and sizing changed.
bool ChartModelSerialBesideSizings(XChSubChart *subChart, std::uint64_t &serial);
/// The serial beside sizes less the changes that only gave boxes their own box formats (see
/// CDataFactory::BoxLookChanges): the same while nothing but boxes' sizes and looks changed.
bool ChartModelSerialBesideLooks(XChSubChart *subChart, std::uint64_t &serial);
/// The change serial less the changes that only gave boxes another border colour (see
/// CDataFactory::BoxPaintChanges) and those that only made an object where a read first asked
/// for it: the same while nothing but boxes' colours changed.
bool ChartModelSerialBesidePaint(XChSubChart *subChart, std::uint64_t &serial);
/// Whether the chart that holds `subChart` gives its boxes nothing by rules (its rules off,
/// none, switched off or holding no rule); false for a chart of another class.
bool ChartModelRulesGiveNothing(XChSubChart *subChart);
/// Whether the project that holds `subChart` is in master-page mode (the document mode in
/// which the chart's shared design is edited); false without a sub-chart or project.
bool ChartModelMasterPageMode(XChSubChart *subChart);
/// The project's document mode (styles resolve by it); -1 without a sub-chart or project.
int ChartModelDocumentMode(XChSubChart *subChart);
/// The level count of the chart that holds `subChart`: the deepest level among the positions
/// of the sub-chart the chart shows; 0 without such a chart.
int ChartModelLevelCount(XChSubChart *subChart);
/// Whether a change of one box's value may change what the chart shows anywhere but in that
/// box's own content, or the box's styles: the chart's rules (they read values), formula
/// fields and field rule sets, or dotted lines joining the boxes whose key values are equal.
/// True where it cannot tell (no chart or project).
bool ChartModelValuesReachOtherBoxes(XChSubChart *subChart);
/// Whether the chart that holds `subChart` groups its boxes by an expression of its own, which
/// reads values and marks boxes grouped or excluded by them as a step ends (the project's
/// first expression, which a chart without one shows, marks no box). True where it cannot tell
/// (no chart).
bool ChartModelGroupsByExpression(XChSubChart *subChart);
/// The node related to a co-manager position (kind 2): the co-manager box its manager keeps,
/// which holds the subordinates the co-managers share and takes every new subordinate of
/// theirs. Null for a position of any other kind or one whose manager keeps no such box.
XChPosition *ChartModelRelatedNode(XChPosition *position);
/// Whether `node` (a related node) refuses a new child placed through a box shown here: the
/// branch it holds continues on a sub-chart of its own, so a child cannot be placed under it
/// in this sub-chart.
bool ChartModelNodeRefusesChild(XChPosition *node);

} // namespace kvx
