// How the chart view brings things into view: a rectangle, a box or a point centred (a small
// one enlarged), a collapse symbol kept under the mouse, a device scroll position with only
// what becomes visible repainted, the least scroll that shows a rectangle or a point; the
// highest and the lowest box, the chart's highlight rectangle, the chart laid out again.

#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/LayoutRun/PublishLayoutHost.h"
#include "Tessarin/Views/LayoutInfo.h"
#include "Tessarin/Views/ViewInfo.h"
#include "TessarinEdit/View/ScrollUpdateLock.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewUpdator.h"

#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kvx {

namespace {
/// The margin EnsureVisible keeps from the client area's edges (pixels).
constexpr int ztNavigateMargin = 5;
/// The side a small object is enlarged to by ScrollToRect (pixels).
constexpr int ztNavigateEnlargedSide = 150;

/// The chart's shown boxes (none hidden, none below a collapsed box), in chart order.
std::vector<CZTBox *> ztNavigateShownBoxes(CTessarin *chart)
{
    std::vector<CZTBox *> shown;
    if (!chart)
        return shown;
    CZTBoxList boxes;
    chart->GetBoxList(&boxes, 0);
    for (auto at = boxes.GetHeadPosition(); at;)
        shown.push_back(boxes.GetNext(at));
    return shown;
}

zt::platform::Rect ztNavigateWhole(const CDRect &rect)
{
    return {int(rect.left + 0.5), int(rect.top + 0.5), int(rect.right + 0.5),
            int(rect.bottom + 0.5)};
}
} // namespace

void CZTView::Navigate(CZTBox *box, bool select)
{
    CScrollUpdateLock lock(this);
    if (box)
        ScrollToBox(box, false, !select);
    UpdateGridRulers();
}

void CZTView::Navigate(CZTFreeObj *object, bool select)
{
    CScrollUpdateLock lock(this);
    if (object) {
        CDRect rect = object->GetDrawRect();
        ABStoLP(rect);
        ScrollToRect(zt::platform::Rect{int(rect.left + 0.5), int(rect.top + 0.5),
                                        int(rect.right + 0.5), int(rect.bottom + 0.5)},
                     false, !select);
    }
    UpdateGridRulers();
}

void CZTView::Navigate(CZTSelection *selection)
{
    if (!selection || selection->IsEmpty())
        return;
    CZTBox *single = nullptr;
    CDRect bounds;
    int count = 0;
    for (CZTElement *element : selection->GetSelectionList()) {
        auto *box = element && element->GetType() == zteBox ? dynamic_cast<CZTBox *>(element)
                                                            : nullptr;
        if (!box)
            continue;
        const CDRect rect = box->GetDrawRect();
        if (count++ == 0) {
            single = box;
            bounds = rect;
        } else {
            bounds.UnionRect(rect);
        }
    }
    if (count == 0)
        return;
    if (count == 1) {
        Navigate(single, true);
        return;
    }
    // Several boxes: their span, centred in a rectangle of the window's proportions where
    // the window is larger, fitted into the window.
    const zt::platform::Rect client = GetClientRect();
    CDRect window(client.left, client.top, client.right, client.bottom);
    DPtoABS(window);
    const double extraWidth = window.Width() - bounds.Width();
    if (extraWidth >= 1e-6)
        bounds.InflateRect(extraWidth / 2, 0);
    const double extraHeight = window.Height() - bounds.Height();
    if (extraHeight >= 1e-6)
        bounds.InflateRect(0, extraHeight / 2);
    SetZoomMode(zmNormal);
    ABStoLP(bounds);
    ZoomIn(zt::platform::Rect{int(bounds.left + 0.5), int(bounds.top + 0.5),
                              int(bounds.right + 0.5), int(bounds.bottom + 0.5)});
}

void CZTView::Layout()
{
    CTessarin *chart = GetTessarin();
    if (!chart)
        return;
    CLayoutInfo info;
    static_cast<IPublishLayoutHost &>(*chart).Layout(info);
    UpdateScrollSize(true);
}

void CZTView::ScrollToRect(zt::platform::Rect rect, bool topAligned, bool enlargeSmall)
{
    zt::platform::Point target{int((int64_t(rect.left) + rect.right) / 2),
                               int((int64_t(rect.top) + rect.bottom) / 2)};
    if (topAligned)
        target.y = rect.top;
    double zoom = CZTZoomView::GetZoomLevel();
    if (enlargeSmall) {
        zt::platform::Rect device = rect;
        LPtoDP(device);
        int side = std::max(std::abs(int(device.width())), std::abs(int(device.height())));
        if (side < ztNavigateEnlargedSide) {
            side = std::max(side, 1);
            zoom = double(ztNavigateEnlargedSide) / side * zoom;
            if (CZTZoomView::GetZoomMode() != zmNormal)
                SetZoomMode(zmNormal);
            SetZoomLevel(float(zoom));
            UpdateViewport(nullptr);
        }
    }
    CenterOnLogicalPoint(target);
    Invalidate(true);
    if (viewport()->isVisible())
        viewport()->repaint();
}

void CZTView::ScrollToBox(CZTBox *box, bool topAligned, bool enlargeSmall)
{
    if (!box)
        return;
    ScrollToRect(ztNavigateWhole(box->GetRect(true)), topAligned, enlargeSmall);
}

void CZTView::ScrollToCollapsedSymbol(CZTBox *box, zt::platform::Point clientPoint)
{
    CTessarin *chart = GetTessarin();
    if (!box || !chart)
        return;
    const CViewInfo unit(1.0);
    const CDRect symbol =
        chart->ABStoLP(box->SymbolGeometry().GetSymbolRect(&unit, CZTBox::stCollapse));
    const double zoom = CZTZoomView::GetZoomLevel();
    const CDPoint centre = symbol.CenterPoint();
    ScrollToPosition({int(centre.x * zoom - clientPoint.x + 0.5),
                      int(centre.y * zoom - clientPoint.y + 0.5)});
}

void CZTView::ScrollToPosition(zt::platform::Point position)
{
    // The view's mapping is the text mode's: the position is in device pixels already.
    const zt::platform::Point limit = GetScrollLimit();
    const zt::platform::Point target{
        HasScrollBar(Qt::Horizontal) ? std::clamp(position.x, 0, limit.x) : 0,
        HasScrollBar(Qt::Vertical) ? std::clamp(position.y, 0, limit.y) : 0};
    const zt::platform::Size moved = ScrollContentTo(target);
    OnPanScrollGridRulers(moved.cx, moved.cy);
}

void CZTView::EnsureVisible(const zt::platform::Rect &rect, const zt::platform::Point *fallbackPoint)
{
    const zt::platform::Rect client = GetClientRect();
    int dx = 0, dy = 0;
    if (rect.right > client.right - ztNavigateMargin)
        dx = int(rect.right - client.right + ztNavigateMargin);
    if (rect.left < client.left + ztNavigateMargin) {
        // Too wide to show whole: the fallback point instead.
        if (dx != 0 && fallbackPoint) {
            EnsureVisible(*fallbackPoint);
            return;
        }
        dx = int(rect.left - client.left - ztNavigateMargin);
    }
    if (rect.bottom > client.bottom - ztNavigateMargin)
        dy = int(rect.bottom - client.bottom + ztNavigateMargin);
    if (rect.top < client.top + ztNavigateMargin) {
        if (dy != 0 && fallbackPoint) {
            EnsureVisible(*fallbackPoint);
            return;
        }
        dy = int(rect.top - client.top - ztNavigateMargin);
    }
    const zt::platform::Point scroll = GetDeviceScrollPosition();
    if (dx != 0)
        SendThumbScrollMessage(true, scroll.x + dx);
    if (dy != 0)
        SendThumbScrollMessage(false, scroll.y + dy);
}

void CZTView::EnsureVisible(zt::platform::Point point)
{
    const zt::platform::Rect client = GetClientRect();
    int dx = 0, dy = 0;
    if (point.x > client.right - ztNavigateMargin)
        dx = int(point.x - client.right + ztNavigateMargin);
    if (point.x < client.left + ztNavigateMargin)
        dx = int(point.x - client.left - ztNavigateMargin);
    if (point.y > client.bottom - ztNavigateMargin)
        dy = int(point.y - client.bottom + ztNavigateMargin);
    if (point.y < client.top)
        dy = int(point.y - client.top);
    const zt::platform::Point scroll = GetDeviceScrollPosition();
    if (dx != 0)
        SendThumbScrollMessage(true, scroll.x + dx);
    if (dy != 0)
        SendThumbScrollMessage(false, scroll.y + dy);
}

void CZTView::SendThumbScrollMessage(bool horizontal, int position)
{
    // As a dragged thumb: the bar takes the position (held within its range), the content
    // follows and what it uncovers is repainted.
    const Qt::Orientation orientation = horizontal ? Qt::Horizontal : Qt::Vertical;
    if (!IsScrollsEnable(orientation))
        return;
    QScrollBar *bar = horizontal ? horizontalScrollBar() : verticalScrollBar();
    bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
    RepaintUncovered();
    UpdateOverviewRect();
}

CZTBox *CZTView::FindTopMostBox() const
{
    const std::vector<CZTBox *> boxes = ztNavigateShownBoxes(GetTessarin());
    CZTBox *found = nullptr;
    double top = 0.0;
    for (CZTBox *box : boxes) {
        const double boxTop = box->GetRect(false).top;
        if (!found || boxTop < top) {
            found = box;
            top = boxTop;
        }
    }
    return found;
}

CZTBox *CZTView::FindBottomMostBox() const
{
    const std::vector<CZTBox *> boxes = ztNavigateShownBoxes(GetTessarin());
    CZTBox *found = nullptr;
    CDRect best;
    for (CZTBox *box : boxes) {
        const CDRect rect = box->GetRect(false);
        if (!found) {
            found = box;
            best = rect;
            continue;
        }
        // Equal bottoms (within a rounding of 1/144 inch): the one further right.
        const bool equal = std::fabs(rect.bottom - best.bottom) * 144.0 <= 1.1920929e-7;
        if ((equal && rect.right > best.right) || (!equal && rect.bottom > best.bottom)) {
            found = box;
            best = rect;
        }
    }
    return found;
}

void CZTView::SetHighlightRect(CZTBox *box)
{
    SetHighlightRect(box ? box->Rects().GetHighlightRect() : CDRect());
}

void CZTView::SetHighlightRect(const CDRect &rect)
{
    CTessarin *chart = GetTessarin();
    if (!chart || rect == chart->GetHighlightRect())
        return;
    CZTViewUpdator updator(this);
    const auto repaint = [this](CDRect area) {
        if (area.IsEmpty())
            return;
        area.InflateRect(1.0 / 72.0, 1.0 / 72.0);
        ABStoDP(area);
        InvalidateRect(ztNavigateWhole(area), true);
    };
    repaint(chart->GetHighlightRect());
    chart->SetHighlightRect(rect);
    repaint(rect);
}

void CZTView::DoActualSize()
{
    if (CZTZoomView::GetZoomMode() != zmNormal)
        SetZoomMode(zmNormal);
    SetZoomLevel(1.0f);
    UpdateViewport(nullptr);
}

} // namespace kvx
