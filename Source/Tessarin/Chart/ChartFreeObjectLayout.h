#pragma once

// CChartFreeObjectLayout: the steps a layout runs over the chart's free objects between
// measuring the boxes and recording the chart's size, made by the chart's layout steps
// (CChartLayoutSteps::FreeObjectLayout). Every one walks the chart's lists once; the chart
// grows to hold what it must. Master-page objects are skipped throughout while the chart removes
// them; `masterPageMode` leaves the chart's own free objects out. It keeps nothing but the chart.
// Lengths are in inches.

#include "Corvalin/Styles/StyleGeometry.h"

namespace kvx {

class CTessarin;

class CChartFreeObjectLayout
{
public:
    explicit CChartFreeObjectLayout(CTessarin &chart)
        : m_chart(chart)
    {}

    /// Lays out every visible free object and line label anchored to a position.
    void LayoutAnchoredObjects();
    /// Lays out the master-page objects and (outside master-page mode) every free object not
    /// anchored to a position.
    void LayoutNonAnchoredObjects(bool masterPageMode);
    /// Lays out the objects not anchored to a position and grows the chart to hold them: an
    /// object left of or above the chart moves in; at most two passes.
    void LayoutNonAnchoredWithAdjustment(bool masterPageMode);
    /// Grows the chart's width (`horizontal`) or height so that every bound object fits by its
    /// binding; the chart never shrinks.
    void AdjustChartSizebyNonAnchoredFreeObjects(bool horizontal, bool masterPageMode);
    /// The union of the visible objects anchored to a position; without `all` objects anchored
    /// to free-form boxes are left out when the chart has such boxes. All zero for none.
    CDRect GetAnchoredFreeObjectsRect(bool all);
    /// The union of the objects not anchored to a position and the master-page objects; all
    /// zero for none.
    CDRect GetNonAnchoredFreeObjectsRect(bool masterPageMode);
    /// Each master-page object and (outside master-page mode) free object keeps itself on the
    /// chart.
    void AdjustFreeObject(bool masterPageMode);
    /// Moves objects by `offset`: mode 0 all of them with the line labels, 1 the anchored ones
    /// and the line labels, 2 the bound ones and the master-page objects.
    void OffsetFreeObjects(const CDPoint &offset, int mode);
    /// Master-page objects bound below the titles become bound to the top at the same place on
    /// the page, each as one undoable change of its drawing.
    void RebindMPO();

private:
    CTessarin &m_chart;
};

} // namespace kvx
