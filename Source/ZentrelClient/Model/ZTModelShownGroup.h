#pragma once
// The group a chart shows: the chart's own group of boxes, set inside the caller's open step
// of the document's edit session, so that it undoes with the step.

namespace kvx {

class XChExpGroup;
class XChart;

/// Makes `group` (null: none) the group `chart` shows; false when the chart is not one of
/// the engine's or the group has no id there. Nothing changes for the group already shown.
bool ModelShowGroup(XChart *chart, XChExpGroup *group);

} // namespace kvx
