#pragma once

// Running a chart's rules: the rules of the chart's hierarchy that are on collect the boxes
// they hold for, each box going to the last rule it meets, and every group of collected boxes
// under one owner takes its rule's group layout (branch style, group action). One call is one
// undo step.

namespace kvx {
class XChart;
} // namespace kvx

namespace kvxutils {

/// Runs the chart's rules. Nothing for a null chart or one without a project.
void DoChartRules(kvx::XChart *chart);

} // namespace kvxutils
