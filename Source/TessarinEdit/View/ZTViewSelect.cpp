// The chart view's selection commands: the scopes that make one notification of a group of
// changes, making an element active, unselecting, clearing, repainting the marks, and selecting
// the boxes of positions.

#include "TessarinEdit/View/ZTSelectView.h"

#include "TessarinEdit/View/ZTView.h"

#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Views/ChartUnits.h"
#include "TessarinEdit/View/NotifySelectionProhibitor.h"
#include "TessarinEdit/View/ScrollUpdateLock.h"
#include "TessarinEdit/View/SelChanger.h"
#include "TessarinEdit/View/ZTViewUpdator.h"

#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {
/// Element kinds that can become the active element.
bool ztViewSelectCanBeActive(CZTElement *element)
{
    switch (element->GetType()) {
    case zteBox: {
        auto *box = dynamic_cast<CZTBox *>(element);
        return box && !box->IsIntermediate();
    }
    case zteFreeObject:
    case zteConnectorSegment:
    case zteAuxLine:
    case zteLineLabel:
    case zteComment:
    case zteField:
        return true;
    default:
        return false;
    }
}

/// A drawing rectangle in device pixels, made whole outward.
zt::platform::Rect ztViewSelectWhole(const CDRect &device)
{
    return {int(std::floor(device.left)), int(std::floor(device.top)),
            int(std::ceil(device.right)), int(std::ceil(device.bottom))};
}
} // namespace

CZTSelectView::CZTSelectView(QWidget *parent)
    : CZTNavigateView(parent)
{}

CZTSelectView::~CZTSelectView() = default;

void CZTSelectView::IncreaseSelChange()
{
    ++m_selChangeDepth;
}

void CZTSelectView::DecreaseSelChange()
{
    if (m_selChangeDepth <= 0)
        return;
    --m_selChangeDepth;
    notifySelChanged();
}

void CZTSelectView::notifySelChanged()
{
    if (m_selChangeDepth != 0 || CNotifySelectionProhibitor::IsNotifySelectionProhibited())
        return;
    CZTView &view = View();
    XProject *project = view.getXProject();
    XIFHolder *host = project ? project->GetHolder() : nullptr;
    XNotify *notify = host ? host->getNotify() : nullptr;
    if (notify && notify->GetActiveZTView() == &view)
        notify->NotifySelectionChanged(&view, &view);
}

void CZTSelectView::ClearSelection(bool notify, bool redraw, bool setFocus)
{
    if (!m_selection || m_selection->IsEmpty())
        return;
    CZTSelChanger changer(&View(), !notify);
    CZTViewUpdator updator(&View());
    const bool repaint = m_selection->IsShowSelection() && redraw;
    std::vector<zt::platform::Rect> rects;
    if (repaint) {
        for (CZTElement *element : m_selection->GetSelectionList()) {
            if (!element)
                continue;
            CDRect rect = element->GetDrawRect();
            ABStoDP(rect);
            rects.push_back(ztViewSelectWhole(rect));
        }
    }
    m_selection->Clear();
    for (const zt::platform::Rect &rect : rects)
        RedrawElemDrawRect(rect);
    if (setFocus)
        this->setFocus();
}

void CZTSelectView::RedrawSelection(bool force)
{
    if (m_selection && (force || m_selection->IsShowSelection()))
        RedrawElements(m_selection->GetSelectionList());
}

void CZTSelectView::RedrawElements(const CZTElementList &elements)
{
    // The window in chart inches, grown by the marks' margin: an element outside it has
    // nothing in view to repaint, which the inches tell without converting each rectangle.
    const int grow = 2 * CChartUnits::GetSelSquareSize() + 1;
    CDRect window(-grow, -grow, viewport()->width() + grow, viewport()->height() + grow);
    DPtoABS(window);
    for (CZTElement *element : elements) {
        if (!element)
            continue;
        const CDRect rect = element->GetDrawRect();
        if (rect.right < window.left || rect.left > window.right || rect.bottom < window.top ||
            rect.top > window.bottom)
            continue;
        RedrawElement(element);
    }
}

void CZTSelectView::RedrawElement(CZTElement *element)
{
    if (!element)
        return;
    CDRect rect = element->GetDrawRect();
    ABStoDP(rect);
    RedrawElemDrawRect(ztViewSelectWhole(rect));
}

void CZTSelectView::RedrawElemDrawRect(zt::platform::Rect rect)
{
    const int grow = 2 * CChartUnits::GetSelSquareSize();
    // Only what lies in the window waits to be repainted: a mark out of view is drawn when it
    // scrolls in.
    const int width = viewport()->width(), height = viewport()->height();
    const zt::platform::Rect grown{std::max(rect.left - grow, 0), std::max(rect.top - grow, 0),
                                   std::min(rect.right + grow, width),
                                   std::min(rect.bottom + grow, height)};
    if (!grown.isEmpty())
        View().InvalidateRect(grown, false);
}

void CZTSelectView::SetActiveElement(CZTElement *element, bool clearOthers, bool notify,
                                     bool selectionFlag, bool setFocus)
{
    if (!element || !m_selection)
        return;
    if (!clearOthers && m_selection->GetActiveElement() == element)
        return;
    CZTSelChanger changer(&View(), !notify);
    CZTViewUpdator updator(&View());
    if (clearOthers)
        ClearSelection(false, true, setFocus);
    if (ztViewSelectCanBeActive(element)) {
        CZTElement *previous = m_selection->GetActiveElement();
        m_selection->SetActiveElement(element, selectionFlag);
        if (m_selection->IsShowSelection()) {
            RedrawElement(previous);
            RedrawElement(element);
            if (auto *box = dynamic_cast<CZTBox *>(element);
                box && element->GetType() == zteBox) {
                // A box not wholly in the client area is brought into view.
                CDRect client(0, 0, viewport()->width(), viewport()->height());
                DPtoABS(client);
                const CDRect drawn = box->GetDrawRect();
                const auto inside = [&client](double x, double y) {
                    return x >= client.left && x <= client.right && y >= client.top &&
                           y <= client.bottom;
                };
                if (!inside(drawn.left, drawn.top) || !inside(drawn.right, drawn.bottom))
                    Navigate(box, true);
            }
        }
    }
    if (setFocus)
        this->setFocus();
}

void CZTSelectView::UnselectElement(CZTElement *element, bool notify)
{
    if (!m_selection || !element)
        return;
    CZTSelChanger changer(&View(), !notify);
    CZTViewUpdator updator(&View());
    CDRect rect = element->GetDrawRect();
    ABStoDP(rect);
    m_selection->RemoveElement(element, true);
    CZTElement *active = m_selection->GetActiveElement();
    if (m_selection->IsShowSelection()) {
        RedrawElemDrawRect(ztViewSelectWhole(rect));
        RedrawElement(active);
    }
}

CZTBox *CZTSelectView::GetActiveBox()
{
    return m_selection && m_selection->IsShowSelection() ? m_selection->GetActiveBox() : nullptr;
}

CZTBox *CZTSelectView::GetHotBox()
{
    return m_selection && m_selection->IsShowSelection() ? m_selection->GetHotBox() : nullptr;
}

bool CZTSelectView::HasSelectedPositions()
{
    return m_selection && m_selection->IsShowSelection() && m_selection->IsPositions();
}

void CZTSelectView::DoSelectPosition(XChPosition *position, bool navigate, bool selectInner)
{
    CTessarin *chart = View().GetTessarin();
    if (!m_selection || !chart || !position)
        return;
    CZTSelChanger changer(&View(), false);
    CZTViewUpdator updator(&View());
    ClearSelection(true, false, true);
    auto *box = dynamic_cast<CZTBox *>(chart->Finder().FindBox(position, 7));
    bool navigateNow = true;
    if (!box) {
        XPtr<XObj> held;
        auto *subChart = position->GetSubChart(&held) ? dynamic_cast<XChSubChart *>(held.Get())
                                                      : nullptr;
        if (subChart) {
            View().CreateTessarin(subChart, nullptr, nullptr);
            {
                CScrollUpdateLock lock(&View());
                SetKeepPosition(true);
                View().UpdateScrollSize(true);
                SetKeepPosition(false);
            }
            chart = View().GetTessarin();
            box = chart ? dynamic_cast<CZTBox *>(chart->Finder().FindBox(position, 7)) : nullptr;
            if (!navigate)
                navigateNow = false;
        }
    }
    if (box) {
        CZTBox *head =
            box->IsMRBInnerBox() ? static_cast<CZTMRBInnerBox *>(box)->GetMRBHeadBox() : nullptr;
        if (CZTBox *shown = head ? head : box; !shown->IsVisible()) {
            // The document's observers may build the chart again once the boxes above are
            // expanded: the box is found anew.
            View().SetBoxVisible(shown);
            chart = View().GetTessarin();
            box = chart ? dynamic_cast<CZTBox *>(chart->Finder().FindBox(position, 7)) : nullptr;
            if (!box) {
                View().Invalidate(true);
                View().UpdateWindowOffscreen();
                return;
            }
        }
        CZTBox *inner = nullptr;
        if (box->IsMRBInnerBox()) {
            auto *record = static_cast<CZTMRBInnerBox *>(box);
            inner = box;
            if (CZTBox *mrbHead = record->GetMRBHeadBox())
                box = mrbHead;
            m_selection->SetMRBInnerBox(record);
        }
        m_selection->AddElement(box, true);
        Navigate(box, navigateNow);
        if (selectInner) {
            if (inner)
                SelectMRBInnerBox(inner);
            else if (box->IsMultiRecord())
                SelectMRBInnerBox(box);
        }
    }
    View().Invalidate(true);
    View().UpdateWindowOffscreen();
}

void CZTSelectView::DoSelectPosition(CXPositionArray &positions)
{
    CTessarin *chart = View().GetTessarin();
    if (!m_selection || !chart)
        return;
    CZTSelChanger changer(&View(), false);
    ClearSelection(true, true, true);
    CZTBoxList hidden;
    bool added = false;
    for (XChPosition *position : positions) {
        auto *box = dynamic_cast<CZTBox *>(chart->Finder().FindBox(position, 7));
        if (!box)
            continue;
        if (box->IsMRBInnerBox())
            if (CZTBox *head = static_cast<CZTMRBInnerBox *>(box)->GetMRBHeadBox())
                box = head;
        m_selection->AddElement(box, true);
        added = true;
        if (!box->IsVisible())
            hidden.AddTail(box);
    }
    if (added) {
        if (!hidden.IsEmpty())
            View().SetBoxVisible(hidden);
        Navigate(m_selection.get());
    }
    RedrawSelection(false);
}

void CZTSelectView::SelectMRBInnerBox(CZTBox *innerBox)
{
    if (!innerBox)
        return;
    CZTViewUpdator updator(&View());
    CZTSelChanger changer(&View(), false);
    SetActiveElement(innerBox, true, true, false, true);
    View().OnRequestTool(6, 0);
}

void CZTSelectView::SelectInEditMode(CZTField *, int, int)
{}

void CZTSelectView::doSelectAction(XChPosition *position)
{
    DoSelectPosition(position, false, false);
}

} // namespace kvx
