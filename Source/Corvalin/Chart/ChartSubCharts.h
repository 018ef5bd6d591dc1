#pragma once

// What a chart asks of the engine's own sub-charts beyond their model interface, as it walks
// them: the root box its tree hangs from, and the deepest level of its boxes. A sub-chart of
// another class answers through its model interface alone. Declared here for the chart; the
// sub-charts answer them (SubCharts/SubChartChartAnswers.cpp).

namespace kvx {

class CDataUnknown;
class CPosition;
class XChSubChart;

namespace chart_sub_charts {

/// The root box of `subChart` into `root` (null when it has none yet) when it is one of the
/// engine's own sub-charts; false, nothing written, for any other object.
bool EngineRootOf(CDataUnknown *subChart, CPosition **root);
/// The deepest level of a box of `subChart` when it is one of the engine's own sub-charts; 0
/// for any other (and for none).
int MaxLevelOf(XChSubChart *subChart);

} // namespace chart_sub_charts
} // namespace kvx
