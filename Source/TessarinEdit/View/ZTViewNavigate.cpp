// How the chart view navigates: a box, a free object or the selection brought into view
// (through CZTViewScroll), the bars' thumbs moved as a dragged thumb moves them, the chart
// laid out again.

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

#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kvx {

void CZTView::Navigate(CZTBox *box, bool select)
{
    CScrollUpdateLock lock(this);
    if (box)
        Scrolling().ScrollToBox(box, false, !select);
    UpdateGridRulers();
}

void CZTView::Navigate(CZTFreeObj *object, bool select)
{
    CScrollUpdateLock lock(this);
    if (object) {
        CDRect rect = object->GetDrawRect();
        ABStoLP(rect);
        Scrolling().ScrollToRect(zt::platform::Rect{int(rect.left + 0.5), int(rect.top + 0.5),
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

CZTViewScroll &CZTView::Scrolling()
{
    return *m_scroll;
}

void CZTView::SetLockScrollUpdate(bool on)
{
    m_scroll->SetLockScrollUpdate(on);
}

bool CZTView::GetLockScrollUpdate() const
{
    return m_scroll->GetLockScrollUpdate();
}

} // namespace kvx

