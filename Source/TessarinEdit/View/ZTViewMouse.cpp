// The chart view's mouse: the left click's decision tree (what was hit decides what is
// selected, toggled, collapsed or drilled into), the click while a multi-record box's inner
// boxes are in focus, collapsing from a command, a sub-chart shown, and what a click goes on
// to (CZTViewClicks: dotted reports, the zoom rectangle).

#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewClicks.h"
#include "TessarinEdit/View/ZTViewScroll.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"

#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/SubCharts/ChartStyleAccess.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxDottedRing.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Services/FieldLink.h"
#include "Tessarin/Views/ViewInfo.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "TessarinEdit/View/FTracker.h"
#include "TessarinEdit/View/ScrollUpdateLock.h"
#include "TessarinEdit/View/SelChanger.h"
#include "TessarinEdit/View/ZTViewLinks.h"
#include "TessarinEdit/View/ZTViewUpdator.h"

#include <QtGui/QMouseEvent>

#include <utility>

namespace kvx {

namespace {
/// The chart answers an inner box of a multi-record box as the element hit; a click takes it
/// as a hit on the multi-record box naming that inner box. None for any other element.
CZTBox *ztViewMouseInnerBox(CZTElement *&element)
{
    auto *box = element && element->GetType() == zteBox ? dynamic_cast<CZTBox *>(element)
                                                        : nullptr;
    if (!box || !box->IsMRBInnerBox())
        return nullptr;
    CZTBox *head = static_cast<CZTMRBInnerBox *>(box)->GetMRBHeadBox();
    if (!head)
        return nullptr;
    element = head;
    return box;
}

/// The box the view's chart shows `position` as now (hidden, collapsed away or a record box
/// of a multi-record box included); null for none.
CZTBox *ztViewMouseBoxOf(CZTView &view, XChPosition *position)
{
    CTessarin *chart = view.GetTessarin();
    CZTGroupBox *node = chart && position ? chart->Finder().FindBox(position, 7) : nullptr;
    return node ? node->AsBox() : nullptr;
}

unsigned ztViewMouseFlags(Qt::KeyboardModifiers modifiers)
{
    unsigned flags = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        flags |= CZTView::mkShift;
    if (modifiers.testFlag(Qt::ControlModifier))
        flags |= CZTView::mkControl;
    return flags;
}
} // namespace

void CZTView::SetViewMode(EViewMode mode)
{
    m_clicks->SetMode(mode);
    if (mode != vmMultiRecordInner) {
        m_clicks->SetFocusedMRB(nullptr);
        if (m_selection)
            m_selection->SetSelectionType(CZTSelection::stElements);
    }
}

void CZTView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        ZTSECPanView::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    DoLButtonDown(ztViewMouseFlags(event->modifiers()), {at.x(), at.y()});
    event->accept();
}

CZTView::ZTAction CZTView::DoLButtonDown(unsigned flags, zt::platform::Point point)
{
    CTessarin *chart = GetTessarin();
    if (!chart)
        return ztaNone;
    if (m_clicks->Mode() == vmZoomRect) {
        Clicks().DoZoomRect(flags, point);
        return ztaNone;
    }
    if (m_clicks->Mode() == vmMultiRecordInner && DoLButtonDownMRB(flags, point))
        return ztaNone;
    const bool shiftOrCtrl = (flags & (mkShift | mkControl)) != 0;
    if (XChField *marked = GetMarkedField())
        if (CZTField *field = chart->Finder().FindField(marked, 1))
            SetEliminateSymbols(field, -1, 0);

    CDPoint at(point.x, point.y);
    DPtoABS(at);
    CViewInfo info(*this);
    CHitTestInfo hit;
    chart->HitTest(at, hit, &info, nullptr);
    CZTElement *element = hit.GetHitElement();
    CElHitTestInfo *record = hit.GetElHitTestInfo();
    CZTBox *innerHit = ztViewMouseInnerBox(element);
    const auto toggle = [this, shiftOrCtrl](CZTElement *target) {
        if (shiftOrCtrl) {
            if (m_selection->IsSelect(target))
                UnselectElement(target, true);
            else
                SetActiveElement(target, false, true, true, true);
        } else if (!m_selection->IsSelect(target)) {
            SetActiveElement(target, true, true, true, true);
        }
    };
    if (m_selection && element && chart->GetXSubChart() && record) {
        auto *box = element->GetType() == zteBox ? dynamic_cast<CZTBox *>(element) : nullptr;
        if (box) {
            const int kind = innerHit ? int(htRecord) : int(record->GetType());
            const bool symbol = kind == htExpand || kind == htCollapse || kind == htDownDrill ||
                                kind == htUpDrill || kind == htDotReport;
            if (box->IsSelectable() || symbol) {
                ZTAction result = ztaNone;
                bool repaintAll = false;
                CZTViewUpdator updator(this);
                if (kind == htLink) {
                    // The link of the field under the point opens; the box is then toggled.
                    auto *boxRecord = dynamic_cast<CBoxHitTestInfo *>(record);
                    auto *field = boxRecord ? dynamic_cast<CZTField *>(boxRecord->m_element)
                                            : nullptr;
                    QString link;
                    if (field && GetFieldLink(field->GetXField(), link) && !link.isEmpty())
                        Links().OpenLink(link, nullptr);
                } else if (kind == htRecord) {
                    auto *inner = dynamic_cast<CMRBChildHitTestInfo *>(record);
                    CZTBox *innerBox = innerHit ? innerHit : inner ? inner->m_record : nullptr;
                    if (m_selection->IsSelect(box) && innerBox && innerBox != box &&
                        !innerBox->IsIntermediate()) {
                        SetActiveElement(innerBox, true, true, false, true);
                        SetViewMode(vmMultiRecordInner);
                        m_clicks->SetFocusedMRB(box);
                        m_selection->SetSelectionType(CZTSelection::stInnerBoxes);
                        return ztaNone;
                    }
                } else if (kind == htExpand || kind == htCollapse) {
                    const bool collapse = kind != htExpand;
                    {
                        CScrollUpdateLock lock(this);
                        // The change and the layout it takes are one step: what the layout
                        // writes (the root's place) joins it. Its close has the document's
                        // observers build the chart again, so the box is found anew.
                        const XPtr<XChPosition> position(box->GetRecord());
                        CZTEditStep step(
                            getXProject(),
                            collapse ? EZTEditAction::Collapse : EZTEditAction::Uncollapse, this);
                        box->SetCollapsed(collapse);
                        result = ztaCollapsed;
                        SetActiveElement(box, true, true, true, true);
                        SetKeepPosition(true);
                        Layout();
                        step.End();
                        SetKeepPosition(false);
                        box = ztViewMouseBoxOf(*this, position.Get());
                    }
                    if (box)
                        Scrolling().ScrollToCollapsedSymbol(box, point);
                    repaintAll = true;
                } else if (kind == htDownDrill || kind == htUpDrill) {
                    // The top box of a sub-chart is the box that opens it: its own sub-chart
                    // is the one shown, so its drill goes up.
                    XChSubChart *child = box->GetChildSubChart();
                    if (child && child != chart->GetXSubChart()) {
                        NavigateSubchart(child, nullptr);
                    } else if (auto *own = dynamic_cast<CSubChart *>(chart->GetXSubChart())) {
                        XPtr<CSubChart> parent;
                        XPtr<XChPosition> link;
                        own->GetParentSubChart(&parent, &link);
                        if (parent && parent.Get() != own)
                            NavigateSubchart(parent.Get(), link.Get());
                    }
                    return ztaNone;
                } else if (kind == htDotReport) {
                    // The other superior of the dotted entry under the point is selected.
                    if (XChPosition *next =
                            Clicks().DottedPositionAt(box, record->GetDotReportOrder())) {
                        CZTViewUpdator inner(this);
                        DoSelectPosition(next, true, false);
                    }
                    ReOverView();
                    Invalidate(true);
                    return ztaNone;
                } else if (kind == htCommentMark) {
                    // The box's comment becomes the active element, brought into view.
                    if (CZTComment *comment = box->GetComment()) {
                        if (!Clicks().IsWhollyInClient(comment->GetDrawRect()))
                            Navigate(comment, true);
                        SetActiveElement(comment, true, true, true, true);
                        return ztaNone;
                    }
                }
                if (repaintAll) {
                    ReOverView();
                    Invalidate(true);
                } else {
                    toggle(box);
                }
                return result;
            }
        } else {
            // Ctrl and a click follow the link of a free object or a line label.
            QString address;
            if ((flags & mkControl) && CZTViewLinks::GetElementLink(element, address, nullptr)) {
                Links().OpenLink(address, nullptr);
                return ztaNone;
            }
            if (hit.IsRunLinkOnly())
                return ztaNone;
            toggle(element);
            return ztaNone;
        }
    }
    if (!shiftOrCtrl)
        ClearSelection(true, true, true);
    return ztaNone;
}

CZTViewClicks &CZTView::Clicks()
{
    return *m_clicks;
}

CZTView::EViewMode CZTView::GetViewMode() const
{
    return m_clicks->Mode();
}

CZTBox *CZTView::GetFocusedMRB() const
{
    return m_clicks->FocusedMRB();
}

XChPosition *CZTViewClicks::DottedPositionAt(CZTBox *box, int order)
{
    CTessarin *chart = m_view.GetTessarin();
    if (!box || !chart)
        return nullptr;
    CChartStyle style(CChartStyle::mDottedReportType);
    XChart *model = chart->GetXChart();
    if (!model || !chart_access::GetChartStyle(model->AsDataUnknown(), style))
        style.m_dottedReportType = CChartStyle::drtViewOrder;
    if (style.m_dottedReportType == CChartStyle::drtViewOrder)
        order = m_view.GetCalloutOrder(box);
    if (order < 0)
        return nullptr;
    const CZTBoxDottedRing ring(*box);
    if (style.m_dottedReportType == CChartStyle::drtAlphabetical)
        order = ring.GetAlphabeticOrder(order);
    return ring.GetNextDottedPosition(order);
}

bool CZTViewClicks::IsWhollyInClient(const CDRect &rect)
{
    const zt::platform::Rect client = m_view.GetClientRect();
    CDRect area(client.left, client.top, client.right, client.bottom);
    m_view.DPtoABS(area);
    const auto inside = [&area](double x, double y) {
        return x >= area.left && x <= area.right && y >= area.top && y <= area.bottom;
    };
    return inside(rect.left, rect.top) && inside(rect.right, rect.bottom);
}

void CZTViewClicks::DoZoomRect(unsigned, zt::platform::Point point)
{
    CZTView &view = m_view;
    if (view.CZTZoomView::GetZoomMode() != CZTZoomView::zmNormal)
        view.SetZoomMode(CZTZoomView::zmNormal);
    view.SetViewMode(CZTView::vmZoomRectDragging);
    view.UpdateCursor();
    CFTracker tracker;
    tracker.m_sizeMin = {10, 10};
    const bool completed = tracker.TrackRubberBandEx(&view, point, 1);
    zt::platform::Rect rect = tracker.m_rect;
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    if (completed && !tracker.IsEscapePressed() && rect.width() >= 10 && rect.height() >= 10) {
        view.DPtoLP(rect);
        view.ZoomIn(rect);
    } else {
        view.ZoomCommands().DoZoomIn();
    }
    view.SetViewMode(CZTView::vmNormal);
    view.UpdateCursor();
}

bool CZTView::DoLButtonDownMRB(unsigned flags, zt::platform::Point point)
{
    CTessarin *chart = GetTessarin();
    CZTViewUpdator updator(this);
    if (chart && m_selection) {
        CDPoint at(point.x, point.y);
        DPtoABS(at);
        CViewInfo info(*this);
        CHitTestInfo hit;
        chart->HitTest(at, hit, &info, nullptr);
        CZTElement *element = hit.GetHitElement();
        CZTBox *innerHit = ztViewMouseInnerBox(element);
        auto *inner = dynamic_cast<CMRBChildHitTestInfo *>(hit.GetElHitTestInfo());
        CZTBox *innerBox = innerHit ? innerHit : inner ? inner->m_record : nullptr;
        if (m_clicks->FocusedMRB() && element == m_clicks->FocusedMRB() && innerBox &&
            innerBox != m_clicks->FocusedMRB() && !innerBox->IsIntermediate()) {
            const bool shiftOrCtrl = (flags & (mkShift | mkControl)) != 0;
            if (!m_selection->IsSelect(innerBox))
                SetActiveElement(innerBox, !shiftOrCtrl, true, false, true);
            else if (shiftOrCtrl)
                UnselectElement(innerBox, true);
            return true;
        }
    }
    updator.Lock();
    ClearSelection(true, true, true);
    SetViewMode(vmNormal);
    return false;
}

void CZTView::DoCollapsed(CZTBox *box, zt::platform::Point &point)
{
    if (!GetTessarin() || !box)
        return;
    const bool collapse = !box->IsCollapsed();
    {
        const XPtr<XChPosition> position(box->GetRecord());
        CZTEditStep step(getXProject(),
                         collapse ? EZTEditAction::Collapse : EZTEditAction::Uncollapse, this);
        box->SetCollapsed(collapse);
        Layout();
        step.End();
        box = ztViewMouseBoxOf(*this, position.Get());
    }
    if (box)
        Scrolling().ScrollToCollapsedSymbol(box, point);
    Invalidate(true);
    ReOverView();
}

bool CZTView::IsChartBranchMode() const
{
    CTessarin *chart = GetTessarin();
    return chart && chart->IsBranchMode();
}

bool CZTView::IsEnableBranchMode()
{
    CTessarin *chart = GetTessarin();
    return chart && (chart->IsBranchMode() || GetHotBox());
}

void CZTView::DoBranch()
{
    CTessarin *chart = GetTessarin();
    if (!chart)
        return;
    if (chart->IsBranchMode()) {
        ClearSelection(true, true, true);
        chart->SetBranchMode(false);
        chart->Init(nullptr);
    } else if (CZTBox *hot = GetHotBox()) {
        XChPosition *root = hot->GetRecord();
        if (hot->GetPositionKind() == zpkCoManager)
            if (CZTGroupBox *parent = hot->GetParentBox(false))
                root = parent->GetRecord();
        ClearSelection(true, true, true);
        chart->SetBranchMode(true);
        chart->Init(root, nullptr, nullptr);
        SetViewMode(vmNormal);
    }
    UpdateScrollSize(true);
}

CZTView *CZTView::NavigateSubchart(XChSubChart *subChart, XChPosition *position)
{
    if (!subChart)
        return nullptr;
    CZTSelChanger changer(this, false);
    const float zoom = CZTZoomView::GetZoomLevel();
    const unsigned mode = CZTZoomView::GetZoomMode();
    CreateTessarin(subChart, nullptr, nullptr);
    if (!position && mode == zmFit) {
        ZoomCommands().DoZoomToFit();
    } else {
        SetZoomMode(zmNormal);
        SetZoomLevel(zoom);
    }
    {
        CScrollUpdateLock lock(this);
        UpdateScrollSize(false);
        CTessarin *chart = GetTessarin();
        if (position && chart && !GetMasterPageMode())
            if (auto *box = dynamic_cast<CZTBox *>(chart->Finder().Find(position, true)))
                Navigate(box, true);
    }
    ReOverView();
    return this;
}

} // namespace kvx
