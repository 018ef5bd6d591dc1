#pragma once

// CScenarioChartCopy: the new charts a scenario makes by copying: a whole chart, one sub-chart
// of a chart, or the branch below one box. Each copy is a chart of its own hierarchy in the
// scenario (or, for a chart copied with itself as reference, of the source's hierarchy) that
// first takes over the source chart's design, rule sets and links, then the boxes. Charts the
// copies make on the way are deleted again. The caller holds the undo step all this falls in.

#include "Smorvale/Model/XPtr.h"

class XObj;

namespace kvx {

class CDataFactory;
class CDataUnknown;
class CPosition;
class CScenario;
class CSubChart;
class XChart;

/// What making a chart in a scenario, by copy or from a template, looks up and copies.
namespace scenario_chart_copy {
/// The model object behind `object`; null for none or an object of no model.
CDataUnknown *DataOf(XObj *object);
/// The nearest holder of `object` (itself included) of that class; null when none.
CDataUnknown *EnclosingOfClass(CDataUnknown *object, int classId);
/// The child of `holder` of that class and id; null when none.
CDataUnknown *ChildOfClass(CDataUnknown *holder, int classId, int id);
/// A full copy of `source` into `target` when both are there.
void CopyAllOf(CDataUnknown *target, CDataUnknown *source);
} // namespace scenario_chart_copy

class CScenarioChartCopy
{
public:
    CScenarioChartCopy(CScenario &scenario, CDataFactory &factory);

    /// A copy of `source`: in the source's hierarchy when `reference` is the source itself,
    /// else in a new hierarchy; with `single`, only its first sub-chart is kept.
    XPtr<XChart> FromChart(CDataUnknown *source, CDataUnknown *reference, bool single);
    /// A chart showing a copy of `source`; with `single`, without the sub-charts nested below
    /// it.
    XPtr<XChart> FromSubChart(CSubChart *source, bool single);
    /// A chart whose top box holds a copy of the branch of `source`; with `single`, only the
    /// part of the branch that the source's own chart shows on its first sub-chart.
    XPtr<XChart> FromBranch(CPosition *source, bool single);

private:
    /// An empty chart of a new hierarchy of the scenario.
    XPtr<XChart> newChart();
    /// A chart of `model`'s hierarchy filled with a copy of `model`; null when none was made.
    XPtr<XChart> temporaryCopyOf(CDataUnknown *model);
    /// The source chart's hierarchy rules, design map and rules, and its profile, report and
    /// directory links, taken over by `to`.
    void copyChartLevel(CDataUnknown *from, CDataUnknown *to);
    void deleteObject(CDataUnknown *object);

    CScenario &m_scenario;
    CDataFactory &m_factory;
};

} // namespace kvx
