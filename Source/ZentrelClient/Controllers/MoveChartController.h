#pragma once
// CMoveChartController: the move-chart tool (type 9, the view's "Move Chart"): a drag on the
// chart's boxes moves the whole organisation within its page. The drag's offset is added to
// the chart's root position and stored as the sub-chart's chart offset in one step "Change
// chart offset"; an axis the drag did not move keeps its centring, and an offset below 0 on
// an axis becomes 0 there. The collapse and expand symbols and the sub-chart arrows stay the
// view's own clicks; the right button shows no menu.

#include "Corvalin/Styles/StyleGeometry.h"
#include "ZentrelClient/Controllers/ZTController.h"

namespace kvx {

class CMoveChartController : public CZTController
{
public:
    CONTROLLER_TYPE_ENUM GetType() const override { return CT_MOVE_CHART; }
    bool Attach(QWidget *window, nmMCV::CViewport *viewport) override;
    bool UpdateCursor(QPoint point) override;
    bool ShowsContextMenuAt(QPoint) override { return false; }

    /// The chart area in chart units: the extent of all boxes widened by the chart's inner
    /// margins; empty without a chart.
    CDRect ComputeChartRect() const;
    const CDRect &ChartRect() const { return m_rcChart; }
    /// Moves the chart by (dx, dy) pixels, one step; false when nothing moved.
    bool MoveChart(int dx, int dy);

protected:
    bool OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnRButtonDown(Qt::KeyboardModifiers, QPoint) override { return true; }
    bool OnRButtonUp(Qt::KeyboardModifiers, QPoint) override { return true; }

private:
    CDRect m_rcChart;
};

} // namespace kvx
