#pragma once

// The chart content as the project reaches it: scenarios hold hierarchies, hierarchies hold
// charts, charts hold sub-charts, sub-charts hold positions. These headers hold the operations
// the project's own operations rely on; the chart content work extends the interfaces.

#include "Smorvale/Model/XChSubChartLayout.h"
#include "Smorvale/Model/XPtr.h"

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
    // ---- titles and layout settings (new charts) ----
    /// The sub-chart's title object of that index (0 the first) into `out`; a model object
    /// whose text style is read as property kind 4 and whose text is its value. False and null
    /// when there is none; the base has none.
    virtual bool GetTitle(int index, XPtr<XObj> *out)
    {
        (void)index;
        if (out)
            out->Release();
        return false;
    }
    /// The sub-chart's layout settings object into `out`; false and null when there is none
    /// (the base).
    virtual bool GetLayoutObject(XPtr<XChSubChartLayout> *out)
    {
        if (out)
            out->Release();
        return false;
    }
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
