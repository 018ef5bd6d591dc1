#include "ZentrelClient/Controllers/ZoomPanController.h"

#include "Sharvel/View/ZentrelViewBase.h"

namespace kvx {
namespace {

zt::platform::Point zoomPanLogical(CZentrelViewBase &view, QPoint point)
{
    zt::platform::Point at{point.x(), point.y()};
    view.DPtoLP(at);
    return at;
}

} // namespace

bool CZoomPanController::UpdateCursor(QPoint point)
{
    CZentrelViewBase *view = GetView();
    if (view && view->IsPanning())
        return true; // the grab's own cursor stays
    if (!IsPointOverChart(point, true))
        return false;
    SetCursorResource(kCursor);
    return true;
}

bool CZoomPanController::OnLButtonDown(Qt::KeyboardModifiers, QPoint point)
{
    CZentrelViewBase *view = GetView();
    if (!view || !IsPointOverChart(point, true))
        return true;
    const zt::platform::Point at = zoomPanLogical(*view, point);
    view->StartPan(&at, kGrabCursor);
    view->viewport()->setCursor(CursorResource(kGrabCursor));
    return true;
}

bool CZoomPanController::OnMouseMove(Qt::KeyboardModifiers modifiers, QPoint point)
{
    CZentrelViewBase *view = GetView();
    if (!view || !view->IsPanning())
        return CZTController::OnMouseMove(modifiers, point);
    const zt::platform::Point at = zoomPanLogical(*view, point);
    view->ContinuePan(&at);
    return true;
}

bool CZoomPanController::OnLButtonUp(Qt::KeyboardModifiers, QPoint point)
{
    CZentrelViewBase *view = GetView();
    if (view && view->IsPanning()) {
        const zt::platform::Point at = zoomPanLogical(*view, point);
        view->EndPan(&at);
        UpdateCursor(point);
    }
    return true;
}

} // namespace kvx
