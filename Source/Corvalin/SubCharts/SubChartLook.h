#pragma once

// How a sub-chart started from a box takes the look of the sub-chart its box stands in: the
// sub-chart, box and shadow styles of the sub-chart (CSubChartPropCopier) and the whole look of
// each title it has of a type the parent has too. Declared here for the sub-chart that asks as
// it is linked to its box; the copies answer it (Copy/SubChartLook.cpp), for the look goes
// over with the property copier.

namespace kvx {

class CSubChart;

namespace sub_chart_look {

/// Copies the look of `parent` onto `subChart`; each change is recorded by the running step.
void TakeParentLook(CSubChart &subChart, CSubChart &parent);

} // namespace sub_chart_look
} // namespace kvx
