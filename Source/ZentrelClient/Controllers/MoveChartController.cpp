#include "ZentrelClient/Controllers/MoveChartController.h"

#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Chart/ChartGeometry.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "TessarinEdit/Trackers/MoveRectTracker.h"
#include "TessarinEdit/Trackers/ViewTrackerOwner.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <QtGui/QGuiApplication>

#include <cmath>

namespace kvx {
namespace {

/// The parts of a box whose click is the view's own: the collapse and expand symbols and the
/// sub-chart arrows.
bool moveChartViewsPart(int code)
{
    return code == htExpand || code == htCollapse || code == htDownDrill || code == htUpDrill;
}

} // namespace

bool CMoveChartController::Attach(QWidget *window, nmMCV::CViewport *viewport)
{
    const bool attached = CZTController::Attach(window, viewport);
    m_rcChart = ComputeChartRect();
    return attached;
}

CDRect CMoveChartController::ComputeChartRect() const
{
    IElementHost *chart = GetChart();
    const auto *geometry =
        chart ? dynamic_cast<const CChartGeometry *>(&chart->Geometry()) : nullptr;
    if (!geometry)
        return {};
    CDRect rect = chart->GetBoxSizes(true, false, nullptr);
    const CDRect margins = geometry->GetInnerMargins();
    rect.left -= margins.left;
    rect.top -= margins.top;
    rect.right += margins.right;
    rect.bottom += margins.bottom;
    return rect;
}

bool CMoveChartController::UpdateCursor(QPoint point)
{
    // A move with a button held (the middle button's pan) is the view's.
    if (QGuiApplication::mouseButtons() != Qt::NoButton || !GetView() || !GetChart())
        return false;
    CHitTestInfo hit;
    if (HitTest(point, hit) && hit.GetHitElement() && moveChartViewsPart(hit.GetHitType()) &&
        SetHitCursor(hit.GetHitType()))
        return true;
    CDPoint at(point.x(), point.y());
    DPtoABS(at);
    if (!m_rcChart.PtInRect(at))
        return false;
    SetSystemCursor(Qt::SizeAllCursor);
    return true;
}

bool CMoveChartController::MoveChart(int dx, int dy)
{
    CZTModel *model = GetModel();
    IElementHost *chart = GetChart();
    XChSubChart *subChart = chart ? chart->GetXSubChart() : nullptr;
    CZTGroupBox *top = chart ? chart->GetRootGroupBox() : nullptr;
    if (!model || !subChart || !top || IsReadOnly() || (dx == 0 && dy == 0))
        return false;
    CDPoint origin(0, 0), moved(dx, dy);
    DPtoABS(origin);
    DPtoABS(moved);
    const CDPoint root = top->GetPosition();
    const bool changed = model->SetChartOffset(subChart, root.x + moved.x - origin.x,
                                               root.y + moved.y - origin.y, dx != 0, dy != 0, this);
    m_rcChart = ComputeChartRect();
    return changed;
}

bool CMoveChartController::OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point)
{
    CZentrelViewBase *view = GetView();
    if (!view || !GetChart() || !IsPointOverChart(point, false))
        return true;
    CHitTestInfo hit;
    if (HitTest(point, hit) && hit.GetHitElement() && moveChartViewsPart(hit.GetHitType())) {
        unsigned flags = 0;
        if (modifiers & Qt::ShiftModifier)
            flags |= CZTView::mkShift;
        if (modifiers & Qt::ControlModifier)
            flags |= CZTView::mkControl;
        view->DoLButtonDown(flags, {point.x(), point.y()});
        return true;
    }
    m_rcChart = ComputeChartRect();
    CDPoint at(point.x(), point.y());
    DPtoABS(at);
    if (!m_rcChart.PtInRect(at) || IsReadOnly())
        return true;
    // The tool may be replaced while the drag's loop runs: it lives to the end.
    XPtr<CZTController> self(this);
    CViewTrackerOwner owner(view);
    CMoveRectTracker tracker(&owner, m_rcChart);
    const bool changed = tracker.TrackRubberBand({point.x(), point.y()}, true);
    if (GetView() != view || !changed || tracker.IsEscapePressed() || !tracker.HasMoved())
        return true;
    const zt::platform::Size offset = tracker.GetOffset();
    MoveChart(offset.cx, offset.cy);
    return true;
}

} // namespace kvx
