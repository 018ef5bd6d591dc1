#pragma once

// The chart content as the project reaches it: scenarios hold hierarchies, hierarchies hold
// charts, charts hold sub-charts, sub-charts hold positions. These headers hold the operations
// the project's own operations rely on; the chart content work extends the interfaces.

#include <cstdint>

#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XPtr.h"

namespace kvx {

class XChPosition;
class XChHierarchy;
class XChSubChart;
class XIterator;

/// What a walk over positions calls for each position, with the caller's data.
using PositionFn = void (*)(XChPosition *position, void *data);

class XChSubChart : public virtual XObj
{};

class XChart : public virtual XObj
{
public:
    /// The chart's hierarchy into `out`; answers its id, -1 (and null) when there is none.
    virtual int GetHierarchy(XPtr<XChHierarchy> *out) = 0;
    /// Makes the chart's sub-chart into `out`; answers its id, -1 when it fails.
    virtual int AddSubChart(XPtr<XChSubChart> *out) = 0;

    // Filling a chart wholesale (copies) and completing it afterwards
    /// The chart's box design of `level` into `out` (may be null), made when the chart lacks
    /// it; by default none: false and null.
    virtual bool GetBoxDesign(int level, XPtr<XChBoxDesign> *out)
    {
        if (out)
            out->Release();
        return false;
    }
    /// The chart's flag word (0x8000: completed, 0x4: box designs being applied); 0 by default.
    virtual std::uint32_t GetChartFlags() { return 0; }
    /// Replaces the chart's flag word; nothing by default.
    virtual void SetChartFlags(std::uint32_t) {}
    /// Drops the bindings of the chart's drawings before a copy; nothing by default.
    virtual void ResetDrawingBindings() {}
    /// Binds the chart's drawings again after a copy; nothing by default.
    virtual void RebindDrawingBindings() {}
    /// The chart's own sub-chart into `out`; by default none: false and null.
    virtual bool GetChartSubChart(XPtr<XChSubChart> *out)
    {
        if (out)
            out->Release();
        return false;
    }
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
