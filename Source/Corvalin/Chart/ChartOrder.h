#pragma once

// IChartOrder: the order of a scenario's charts as a chart keeps its place in it: an attached
// chart joins it, a detached one leaves it with its place kept for undo. The scenario's chart
// cache keeps the order and sits above the charts, so a chart asks it through this interface.

namespace kvx {

class CDataUnknown;

class IChartOrder
{
public:
    virtual ~IChartOrder() = default;
    /// An attached chart joins the order (again, at its kept place, after undo or redo).
    virtual void AppendChart(CDataUnknown *chart) = 0;
    /// A detached chart leaves the order; its place is kept.
    virtual void RemoveChart(CDataUnknown *chart) = 0;
};

} // namespace kvx
