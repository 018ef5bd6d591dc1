#pragma once

// The look-ups the copies share: the holders above an object, a chart's child of a class and
// id, and a drawing made in a chart.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CChart;
class CDataUnknown;
class CHierarchy;

/// The first holder of `object` (itself included) of that class; null when none is.
CDataUnknown *HolderOfClass(CDataUnknown *object, int classId);
/// True when `object` is `ancestor` or lies below it.
bool LiesWithin(CDataUnknown *object, CDataUnknown *ancestor);
/// The first holder of `object` (itself included) that is a hierarchy; null when none is.
CHierarchy *FindHierarchy(CDataUnknown *object);
/// The chart's child of that class and id into `out`; false (and null) when there is none.
bool FindChartChild(CDataUnknown *chart, int classId, int id, XPtr<CDataUnknown> *out);
/// A new object of the class made in `chart` by the factory under `id` (-1: a new id) into
/// `out`; answers its id, or -1 (and null) when nothing was made.
int CreateChartDrawing(CDataUnknown *chart, int classId, XPtr<CDataUnknown> *out, int id);
/// The chart a box or sub-chart lies in (the first holder that is a chart), as the engine's
/// class; null for none and for a holder of the chart's class id that is no CChart.
CChart *ChartHolding(CDataUnknown *object);
/// The scenario an object lies in (the first holder that is a scenario); null for none.
CDataUnknown *copyScenarioOf(CDataUnknown *object);

} // namespace kvx
