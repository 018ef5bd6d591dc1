// How a chart view brings things into view: a rectangle, a box or a point centred (a small
// one enlarged), a collapse symbol kept under the mouse, a device scroll position with only
// what becomes visible repainted, the least scroll that shows a rectangle or a point; the
// highest and the lowest box, the chart's highlight rectangle, the actual size.

#include "TessarinEdit/View/ZTViewScroll.h"

#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/ViewInfo.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewUpdator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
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
void CZTViewScroll::ScrollToRect(zt::platform::Rect rect, bool topAligned, bool enlargeSmall)
{
    zt::platform::Point target{int((int64_t(rect.left) + rect.right) / 2),
                               int((int64_t(rect.top) + rect.bottom) / 2)};
    if (topAligned)
        target.y = rect.top;
    double zoom = m_view.CZTZoomView::GetZoomLevel();
    if (enlargeSmall) {
        zt::platform::Rect device = rect;
        m_view.LPtoDP(device);
        int side = std::max(std::abs(int(device.width())), std::abs(int(device.height())));
        if (side < ztNavigateEnlargedSide) {
            side = std::max(side, 1);
            zoom = double(ztNavigateEnlargedSide) / side * zoom;
            if (m_view.CZTZoomView::GetZoomMode() != CZTZoomView::zmNormal)
                m_view.SetZoomMode(CZTZoomView::zmNormal);
            m_view.SetZoomLevel(float(zoom));
            m_view.UpdateViewport(nullptr);
        }
    }
    m_view.CenterOnLogicalPoint(target);
    m_view.Invalidate(true);
    if (m_view.viewport()->isVisible())
        m_view.viewport()->repaint();
}

void CZTViewScroll::ScrollToBox(CZTBox *box, bool topAligned, bool enlargeSmall)
{
    if (!box)
        return;
    ScrollToRect(ztNavigateWhole(box->GetRect(true)), topAligned, enlargeSmall);
}

void CZTViewScroll::ScrollToCollapsedSymbol(CZTBox *box, zt::platform::Point clientPoint)
{
    CTessarin *chart = m_view.GetTessarin();
    if (!box || !chart)
        return;
    const CViewInfo unit(1.0);
    const CDRect symbol =
        chart->ABStoLP(box->SymbolGeometry().GetSymbolRect(&unit, CZTBox::stCollapse));
    const double zoom = m_view.CZTZoomView::GetZoomLevel();
    const CDPoint centre = symbol.CenterPoint();
    ScrollToPosition({int(centre.x * zoom - clientPoint.x + 0.5),
                      int(centre.y * zoom - clientPoint.y + 0.5)});
}

void CZTViewScroll::ScrollToPosition(zt::platform::Point position)
{
    // The view's mapping is the text mode's: the position is in device pixels already.
    const zt::platform::Point limit = m_view.GetScrollLimit();
    const zt::platform::Point target{
        m_view.HasScrollBar(Qt::Horizontal) ? std::clamp(position.x, 0, limit.x) : 0,
        m_view.HasScrollBar(Qt::Vertical) ? std::clamp(position.y, 0, limit.y) : 0};
    m_view.ScrollContentAndRulersTo(target);
}

void CZTViewScroll::EnsureVisible(const zt::platform::Rect &rect, const zt::platform::Point *fallbackPoint)
{
    const zt::platform::Rect client = m_view.GetClientRect();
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
    const zt::platform::Point scroll = m_view.GetDeviceScrollPosition();
    if (dx != 0)
        m_view.SendThumbScrollMessage(true, scroll.x + dx);
    if (dy != 0)
        m_view.SendThumbScrollMessage(false, scroll.y + dy);
}

void CZTViewScroll::EnsureVisible(zt::platform::Point point)
{
    const zt::platform::Rect client = m_view.GetClientRect();
    int dx = 0, dy = 0;
    if (point.x > client.right - ztNavigateMargin)
        dx = int(point.x - client.right + ztNavigateMargin);
    if (point.x < client.left + ztNavigateMargin)
        dx = int(point.x - client.left - ztNavigateMargin);
    if (point.y > client.bottom - ztNavigateMargin)
        dy = int(point.y - client.bottom + ztNavigateMargin);
    if (point.y < client.top)
        dy = int(point.y - client.top);
    const zt::platform::Point scroll = m_view.GetDeviceScrollPosition();
    if (dx != 0)
        m_view.SendThumbScrollMessage(true, scroll.x + dx);
    if (dy != 0)
        m_view.SendThumbScrollMessage(false, scroll.y + dy);
}

CZTBox *CZTViewScroll::FindTopMostBox() const
{
    const std::vector<CZTBox *> boxes = ztNavigateShownBoxes(m_view.GetTessarin());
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

CZTBox *CZTViewScroll::FindBottomMostBox() const
{
    const std::vector<CZTBox *> boxes = ztNavigateShownBoxes(m_view.GetTessarin());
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

void CZTViewScroll::SetHighlightRect(CZTBox *box)
{
    SetHighlightRect(box ? box->Rects().GetHighlightRect() : CDRect());
}

void CZTViewScroll::SetHighlightRect(const CDRect &rect)
{
    CTessarin *chart = m_view.GetTessarin();
    if (!chart || rect == chart->ViewLink().GetHighlightRect())
        return;
    CZTViewUpdator updator(&m_view);
    const auto repaint = [this](CDRect area) {
        if (area.IsEmpty())
            return;
        area.InflateRect(1.0 / 72.0, 1.0 / 72.0);
        m_view.ABStoDP(area);
        m_view.InvalidateRect(ztNavigateWhole(area), true);
    };
    repaint(chart->ViewLink().GetHighlightRect());
    chart->ViewLink().SetHighlightRect(rect);
    repaint(rect);
}

void CZTViewScroll::DoActualSize()
{
    if (m_view.CZTZoomView::GetZoomMode() != CZTZoomView::zmNormal)
        m_view.SetZoomMode(CZTZoomView::zmNormal);
    m_view.SetZoomLevel(1.0f);
    m_view.UpdateViewport(nullptr);
}

} // namespace kvx
