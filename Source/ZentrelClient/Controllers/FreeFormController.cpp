#include "ZentrelClient/Controllers/FreeFormController.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Chart/ChartGeometry.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "TessarinEdit/Trackers/FreeFormTracker.h"
#include "TessarinEdit/Trackers/ViewTrackerOwner.h"
#include "ZentrelClient/Controllers/SelectControllerBoxes.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/HandleEditTexts.h"

#include <QtGui/QGuiApplication>

namespace kvx {

QString CFreeFormController::GetSheetTitle() const
{
    return handleEditString(nmHandleEditText::kFreeFormStep);
}

unsigned CFreeFormController::GetContextMenuId() const
{
    return kMenuId;
}

bool CFreeFormController::ShowsContextMenuAt(QPoint point)
{
    int code = 0;
    CZTContentBox *box = GetView() && GetChart() ? BoxAt(point, code) : nullptr;
    return box && box->IsFreeForm() && static_cast<XObj *>(box->GetRecord()) == m_pMenuBox.Get();
}

CZTContentBox *CFreeFormController::BoxAt(QPoint point, int &code) const
{
    CHitTestInfo hit;
    if (!HitTest(point, hit) || !hit.GetHitElement())
        return nullptr;
    auto *box = dynamic_cast<CZTContentBox *>(CSelectControllerBoxes::BoxOf(hit.GetHitElement()));
    if (!box || box->IsHidden())
        return nullptr;
    code = hit.GetHitType();
    return box;
}

bool CFreeFormController::UpdateCursor(QPoint point)
{
    // A move with a button held (the middle button's pan) is the view's.
    if (QGuiApplication::mouseButtons() != Qt::NoButton || !GetView() || !GetChart() ||
        !IsPointOverChart(point, true))
        return false;
    int code = 0;
    if (BoxAt(point, code) &&
        (code == htExpand || code == htCollapse || code == htDownDrill || code == htUpDrill) &&
        SetHitCursor(code))
        return true;
    SetSystemCursor(Qt::SizeAllCursor);
    return true;
}

XObj *CFreeFormController::TakeMenuBox(bool clear)
{
    XObj *box = m_pMenuBox.Get();
    if (clear)
        m_pMenuBox.Release();
    return box;
}

bool CFreeFormController::PlaceFreely(CZTContentBox *box, const CDPoint &topLeft)
{
    CZTModel *model = GetModel();
    auto *position = box ? static_cast<XObj *>(box->GetRecord()) : nullptr;
    CDataUnknown *data = position ? position->AsDataUnknown() : nullptr;
    if (!model || !data || IsReadOnly())
        return false;
    XPropAuto<CPosLayoutProp> layout(CPosLayout::mOffset | CPosLayout::mFreeForm);
    data->GetProp(&layout, true);
    layout.SetMembers(CPosLayout::mOffset | CPosLayout::mFreeForm);
    layout.m_options |= poFreeForm;
    layout.m_offset = topLeft;
    CZTTransaction step(model, handleEditString(nmHandleEditText::kFreeFormStep), this);
    if (!model->ApplyObject(position, &layout, 6, this)) {
        step.Cancel();
        return false;
    }
    return step.End() == 0;
}

bool CFreeFormController::OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point)
{
    CZentrelViewBase *view = GetView();
    int code = 0;
    CZTContentBox *box = view && GetChart() ? BoxAt(point, code) : nullptr;
    if (!box || !box->AsBox())
        return true;
    if (code == htExpand || code == htCollapse || code == htDownDrill || code == htUpDrill) {
        unsigned flags = 0;
        if (modifiers & Qt::ShiftModifier)
            flags |= CZTView::mkShift;
        if (modifiers & Qt::ControlModifier)
            flags |= CZTView::mkControl;
        view->DoLButtonDown(flags, {point.x(), point.y()});
        return true;
    }
    if (IsReadOnly())
        return true;
    CDRect rect = box->GetRect(false);
    if (IsSnapToGrid())
        SnapRectToGridNode(dynamic_cast<const CChartGeometry *>(&GetChart()->Geometry()), rect,
                           view->GetGridNode(), true);
    XPtr<CZTController> self(this);
    CViewTrackerOwner owner(view);
    CFreeFormTracker tracker(&owner, box->AsBox(), rect);
    const bool changed = tracker.TrackRubberBand({point.x(), point.y()}, true);
    if (GetView() != view || !changed || tracker.IsEscapePressed() || !tracker.HasMoved())
        return true;
    const zt::platform::Size pixels = tracker.GetOffset();
    CDPoint origin(0, 0), moved(pixels.cx, pixels.cy);
    DPtoABS(origin);
    DPtoABS(moved);
    PlaceFreely(box, {rect.left + moved.x - origin.x, rect.top + moved.y - origin.y});
    return true;
}

bool CFreeFormController::OnRButtonDown(Qt::KeyboardModifiers, QPoint point)
{
    CZentrelViewBase *view = GetView();
    int code = 0;
    CZTContentBox *box = view && GetChart() ? BoxAt(point, code) : nullptr;
    if (!box || !box->IsFreeForm())
        return true; // no menu, the held box as it was
    m_pMenuBox = XPtr<XObj>(static_cast<XObj *>(box->GetRecord()));
    view->SetActiveElement(box, !view->IsSelected(box), true, true, true);
    return true;
}

} // namespace kvx
