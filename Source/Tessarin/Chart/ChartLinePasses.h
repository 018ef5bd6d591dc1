#pragma once

// CChartLinePasses: the chart-wide passes over its two kinds of lines, made by the chart's
// layout steps (CChartLayoutSteps::LinePasses) for its layout run and for whoever lays lines
// out again: the aux lines the chart keeps in its own list (ends, route, extent, moving) and the
// connectors under every node (their chart, extent and the list of their segments for the view). It
// keeps nothing but the chart. Lengths are in inches.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Tessarin/Elements/ZTElementLists.h"

namespace kvx {

class CTessarin;

class CChartLinePasses
{
public:
    explicit CChartLinePasses(CTessarin &chart)
        : m_chart(chart)
    {}

    /// Ends and route of every aux line, in list order.
    void AuxLinesLayout();
    /// The union of the visible aux lines; without `all` lines to free-form boxes are left out
    /// when the chart has such boxes. All zero for none.
    CDRect GetAuxlinesRect(bool all);
    void OffsetAuxLines(const CDPoint &offset);
    /// Every node's connector segments get the node's chart.
    void ConnectorsLayout();
    /// The union of every node's connector; without `all` free-form branches are left out
    /// when the chart has such boxes. With `treeMove` the union as a move of the tree by it
    /// would leave it, the move not made yet.
    CDRect GetConnectorsRect(bool all, const CDPoint *treeMove = nullptr);
    /// Appends every connector segment of the whole tree; answers whether the list holds any.
    bool GetConnectLineSegmentList(CZTElementList &list);

private:
    CTessarin &m_chart;
};

} // namespace kvx
