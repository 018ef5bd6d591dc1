#pragma once

// The chart content as the project reaches it: scenarios hold hierarchies, hierarchies hold
// charts, charts hold sub-charts, sub-charts hold positions. These headers hold the operations
// the project's own operations rely on; the chart content work extends the interfaces.

#include <vector>

#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XPtr.h"

class QString;

namespace kvx {

class XChPosition;
class XChHierarchy;
class XChSubChart;
class XIterator;

/// What a walk over positions calls for each position, with the caller's data.
using PositionFn = void (*)(XChPosition *position, void *data);

class XChSubChart : public virtual XObj
{
public:
    // What a sub-chart tells about itself when a position's link to it is made again. The
    // bodies below are the answers of a sub-chart that tells nothing.
    /// The sub-chart's name into `out`; false (`out` untouched) when it has none.
    virtual bool GetSubChartName(QString *) { return false; }
    /// The kinds of the properties the sub-chart carries itself, appended to `out`; none here.
    virtual void GetCarriedPropIds(std::vector<EXProperty> &) {}
    /// Fills `property` with the sub-chart's own property of its kind; false when the
    /// sub-chart does not fill it (always, here).
    virtual bool FillCarriedProp(XProperty *) { return false; }
    /// The position at the top of the sub-chart; false (`out` untouched) when none.
    virtual bool GetTopPosition(XPtr<XChPosition> *) { return false; }
    /// An iterator over the box designs among the sub-chart's children, in their order;
    /// `out` untouched (no iterator) here.
    virtual void GetBoxDesigns(XPtr<XIterator> *) {}
};

class XChart : public virtual XObj
{
public:
    /// The chart's hierarchy into `out`; answers its id, -1 (and null) when there is none.
    virtual int GetHierarchy(XPtr<XChHierarchy> *out) = 0;
    /// Makes the chart's sub-chart into `out`; answers its id, -1 when it fails.
    virtual int AddSubChart(XPtr<XChSubChart> *out) = 0;
};

class XChHierarchy : public virtual XObj
{
public:
    /// Makes a chart at the end of the hierarchy's charts into `out` (may be null); answers its
    /// id, -1 when it fails.
    virtual int AddChart(XPtr<XChart> *out) = 0;
    /// Calls `fn` with each position of the hierarchy and `data`.
    virtual void VisitPositions(PositionFn fn, void *data) = 0;
};

class XChScenario : public virtual XObj
{
public:
    /// Makes a hierarchy at the end of the scenario's hierarchies into `out`; answers its id,
    /// -1 when it fails.
    virtual int AddHierarchy(XPtr<XChHierarchy> *out) = 0;
    /// An iterator over the scenario's charts.
    virtual void GetCharts(XPtr<XIterator> *out) = 0;
    /// An iterator over the scenario's people (class -8).
    virtual void GetPersons(XPtr<XIterator> *out) = 0;
};

} // namespace kvx
