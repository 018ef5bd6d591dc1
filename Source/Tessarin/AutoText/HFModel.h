#pragma once

// What the auto-text tags read of the model: a sub-chart's chart, its place among the chart's
// sub-charts and under its parent, names, the project and its locale service. Every query
// answers nothing (null, empty, 0) when what it needs is missing.

#include <QtCore/QString>

#include <vector>

namespace kvx {

class CChart;
class CSubChart;
class XChSubChart;
class XLocaleInfo;
class XChProject;

namespace hf_model {

/// The text that stands for a name that cannot be read.
QString InvalidName();

CSubChart *SubChartOf(XChSubChart *subChart);
/// The chart of the sub-chart (the sub-chart holds it); null for none.
CChart *ChartOf(CSubChart *subChart);
/// The chart's sub-charts in its order.
std::vector<CSubChart *> SubChartsOf(CChart *chart);
/// The sub-chart that contains the sub-chart's top box; null for the top sub-chart.
CSubChart *ParentOf(CSubChart *subChart);
/// The 1-based position of `child` among the child sub-charts of `parent`; 0 when not there.
int ChildPosition(CSubChart *parent, CSubChart *child);
QString SubChartName(CSubChart *subChart);
QString ChartName(CChart *chart);
/// The project of the sub-chart with its version information and dates; null for none.
XChProject *ProjectOf(XChSubChart *subChart);
/// The locale service of the sub-chart's project (the user's when its host keeps none).
const XLocaleInfo &LocaleOf(XChSubChart *subChart);

} // namespace hf_model
} // namespace kvx
