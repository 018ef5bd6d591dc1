// The navigating level of the chart view: what a view shows first of its chart and its
// activation; a box, a free object or the selection brought into view (through
// CZTViewScroll); the bars' thumbs moved as a dragged thumb moves them; the chart laid out
// again; the view's units and the conversions between the chart's inches, its logical units
// and the window's device pixels.

#include "TessarinEdit/View/ZTNavigateView.h"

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
#include "TessarinEdit/View/ZTViewScroll.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"

#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kvx {

CZTNavigateView::CZTNavigateView(QWidget *parent)
    : ZTSECPanView(parent)
{}

CZTNavigateView::~CZTNavigateView() = default;

CZTView &CZTNavigateView::View()
{
    return static_cast<CZTView &>(*this);
}

const CZTView &CZTNavigateView::View() const
{
    return static_cast<const CZTView &>(*this);
}

void CZTNavigateView::Navigate()
{
    CTessarin *chart = View().GetTessarin();
    if (!chart)
        return;
    if (m_fitOnNavigate) {
        View().ZoomCommands().DoZoomToFit();
        return;
    }
    // The first box of the root's branch, selected.
    CZTGroupBox *root = chart->GetRootGroupBox();
    if (!root || !View().GetSelection())
        return;
    CZTBoxList boxes;
    root->GetBranchBoxes(&boxes, 0);
    if (boxes.IsEmpty())
        return;
    CZTBox *first = boxes.GetHead();
    View().GetSelection()->AddElement(first);
    View().Scrolling().ScrollToBox(first, false, false);
}

void CZTNavigateView::Activate(CZTView *)
{
    if (m_navigatePending) {
        m_navigatePending = false;
        Navigate();
    }
}

void CZTNavigateView::DeActivate(CZTView *) {}

double CZTNavigateView::GetGridNode() const
{
    return IsInchUnit() ? 0.03125 : 0.03937007874015748;
}

// ---- conversions

void CZTNavigateView::ABStoLP(CDPoint &point)
{
    if (CTessarin *chart = View().GetTessarin())
        point = chart->ABStoLP(point);
}

void CZTNavigateView::ABStoLP(CDRect &rect)
{
    if (CTessarin *chart = View().GetTessarin())
        rect = chart->ABStoLP(rect);
}

void CZTNavigateView::ABStoLP(CDSize &size)
{
    if (CTessarin *chart = View().GetTessarin())
        size = chart->ABStoLP(size);
}

void CZTNavigateView::LPtoABS(CDPoint &point)
{
    if (CTessarin *chart = View().GetTessarin())
        point = chart->LPtoABS(point);
}

void CZTNavigateView::LPtoABS(CDRect &rect)
{
    if (CTessarin *chart = View().GetTessarin())
        rect = chart->LPtoABS(rect);
}

void CZTNavigateView::LPtoABS(CDSize &size)
{
    if (CTessarin *chart = View().GetTessarin())
        size = chart->LPtoABS(size);
}

void CZTNavigateView::ABStoDP(CDPoint &point)
{
    ABStoLP(point);
    zt::platform::Point whole{CZTViewMapping::Whole(point.x), CZTViewMapping::Whole(point.y)};
    LPtoDP(whole);
    point = CDPoint(whole.x, whole.y);
}

void CZTNavigateView::ABStoDP(CDRect &rect)
{
    CDPoint topLeft(rect.left, rect.top), bottomRight(rect.right, rect.bottom);
    ABStoDP(topLeft);
    ABStoDP(bottomRight);
    rect = CDRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

void CZTNavigateView::ABStoDP(CDSize &size)
{
    ABStoLP(size);
    const CZTViewMapping mapping = GetMapping();
    const zt::platform::Size viewport = mapping.ViewportExt(), window = mapping.WindowExt();
    size = CDSize(size.cx * viewport.cx / window.cx, size.cy * viewport.cy / window.cy);
}

void CZTNavigateView::DPtoABS(CDPoint &point)
{
    CTessarin *chart = View().GetTessarin();
    if (!chart)
        return;
    zt::platform::Point whole{CZTViewMapping::Whole(point.x), CZTViewMapping::Whole(point.y)};
    DPtoLP(whole);
    point = chart->LPtoABS(CDPoint(whole.x, whole.y));
}

void CZTNavigateView::DPtoABS(CDRect &rect)
{
    CDPoint topLeft(rect.left, rect.top), bottomRight(rect.right, rect.bottom);
    DPtoABS(topLeft);
    DPtoABS(bottomRight);
    rect = CDRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

void CZTNavigateView::DPtoABS(CDSize &size)
{
    CTessarin *chart = View().GetTessarin();
    if (!chart)
        return;
    const CZTViewMapping mapping = GetMapping();
    const zt::platform::Size viewport = mapping.ViewportExt(), window = mapping.WindowExt();
    size = chart->LPtoABS(
        CDSize(size.cx * window.cx / viewport.cx, size.cy * window.cy / viewport.cy));
}

void CZTNavigateView::Navigate(CZTBox *box, bool select)
{
    CScrollUpdateLock lock(&View());
    if (box)
        View().Scrolling().ScrollToBox(box, false, !select);
    UpdateGridRulers();
}

void CZTNavigateView::Navigate(CZTFreeObj *object, bool select)
{
    CScrollUpdateLock lock(&View());
    if (object) {
        CDRect rect = object->GetDrawRect();
        ABStoLP(rect);
        View().Scrolling().ScrollToRect(zt::platform::Rect{int(rect.left + 0.5),
                                                           int(rect.top + 0.5),
                                                           int(rect.right + 0.5),
                                                           int(rect.bottom + 0.5)},
                                        false, !select);
    }
    UpdateGridRulers();
}

void CZTNavigateView::Navigate(CZTSelection *selection)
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

void CZTNavigateView::Layout()
{
    CTessarin *chart = View().GetTessarin();
    if (!chart)
        return;
    CLayoutInfo info;
    static_cast<IPublishLayoutHost &>(*chart).Layout(info);
    View().UpdateScrollSize(true);
}

void CZTNavigateView::SendThumbScrollMessage(bool horizontal, int position)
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

} // namespace kvx
