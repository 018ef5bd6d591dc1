#include "ZentrelClient/Controllers/ZoomRectController.h"

#include "Sharvel/View/ZentrelViewBase.h"
#include "TessarinEdit/Trackers/ViewTrackerOwner.h"
#include "TessarinEdit/Trackers/ZoomTracker.h"
#include "TessarinEdit/View/ZTViewUpdator.h"

#include <algorithm>

namespace kvx {

bool CZoomRectController::UpdateCursor(QPoint point)
{
    if (!IsPointOverChart(point, true))
        return false;
    SetCursorResource(kCursor);
    return true;
}

bool CZoomRectController::ZoomRectangle(QPoint from, QPoint to, zt::platform::Rect &out)
{
    zt::platform::Rect rect{std::min(from.x(), to.x()), std::min(from.y(), to.y()),
                            std::max(from.x(), to.x()), std::max(from.y(), to.y())};
    if (!ClampRectToChart(rect, true) || rect.isEmpty())
        return false;
    out = rect;
    return true;
}

bool CZoomRectController::OnLButtonDown(Qt::KeyboardModifiers, QPoint point)
{
    CZentrelViewBase *view = GetView();
    if (!view || !IsPointOverChart(point, true))
        return true;
    // The controller may be replaced while the drag's loop runs: it lives to the end.
    XPtr<CZTController> self(this);
    // The zoom tracker shows the rectangle kept in the chart with its margins, as it zooms.
    CViewTrackerOwner owner(view);
    CZoomTracker tracker(&owner);
    const bool changed = tracker.TrackRubberBand({point.x(), point.y()}, true);
    if (!changed || tracker.IsEscapePressed() || GetView() != view)
        return true;
    const zt::platform::Rect tracked = tracker.GetFinalRect();
    zt::platform::Rect rect;
    if (!ZoomRectangle({tracked.left, tracked.top}, {tracked.right, tracked.bottom}, rect))
        return true;
    CZTViewUpdator updator(view);
    view->DPtoLP(rect);
    view->ZoomIn(rect);
    return true;
}

} // namespace kvx
