#include "ZentrelClient/Controllers/PictureFieldController.h"

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/Trackers/ShapeTracker.h"
#include "TessarinEdit/Trackers/ViewTrackerOwner.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Clipboard/FieldValueData.h"
#include "ZentrelClient/Controllers/FieldsController.h"
#include "ZentrelClient/Controllers/PictureFieldResize.h"
#include "ZentrelClient/Model/ChartStepNames.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/FieldToolTexts.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvx {
namespace {

bool pictureModifier(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
}

CDRect pictureNormalised(CDRect rect)
{
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    return rect;
}

/// A picture field of the selection with what its resize needs: its model object (kept past
/// the relayouts of the step), its old style and where its picture is drawn.
struct SPictureTarget
{
    XPtr<XObj> object;
    CZtImageStyle style{CZtImageStyle::AllMembers};
    CDRect drawn;
};

bool pictureTarget(CZTField *field, SPictureTarget &out)
{
    if (!field || !field->IsPicture() || !field->GetXObj() || !field->GetPicture() ||
        !field->GetImageStyle(out.style))
        return false;
    out.object = field->GetXObj();
    out.drawn = pictureNormalised(field->GetRealPictureRect());
    return true;
}

} // namespace

CPictureFieldController::CPictureFieldController() = default;

CPictureFieldController::~CPictureFieldController() = default;

bool CPictureFieldController::Attach(QWidget *window, nmMCV::CViewport *viewport)
{
    const bool attached = CBaseFieldController::Attach(window, viewport);
    CZentrelViewBase *view = GetView();
    CZTSelection *selection = GetSelection();
    if (!attached || !view || !GetChart() || !selection)
        return attached;
    if (selection->GetSelectionType() != CZTSelection::stPictureFields)
        m_nSavedSelectionType = selection->GetSelectionType();
    selection->SetSelectionType(CZTSelection::stPictureFields);
    CZTViewUpdator updator(view);
    CZTElementList pictures;
    for (CZTField *field : SelectedFields())
        if (field->IsPicture())
            pictures.AddTail(field);
    CZTElement *active = selection->GetActiveElement();
    auto *box = active && active->GetType() == zteBox ? dynamic_cast<CZTContentBox *>(active)
                                                       : nullptr;
    CZTField *single = box && box->AsBox() ? CZTBoxFields(*box->AsBox()).GetSinglePictureField()
                                           : nullptr;
    if (single)
        view->SetActiveElement(single, true, true, true, true);
    else if (!pictures.IsEmpty())
        view->SelectElements(pictures, true);
    else
        ClearSelection(true);
    return attached;
}

void CPictureFieldController::OnDeactivate(CONTROLLER_TYPE_ENUM next)
{
    CZTSelection *selection = GetSelection();
    if (next == CT_FIELDS || !selection)
        return; // the field selection carries over
    selection->SetSelectionType(CZTSelection::ESelectionType(m_nSavedSelectionType));
    CZentrelViewBase *view = GetView();
    if (CZTField *field = ActiveField(); view && field && field->GetContentBox())
        view->SetActiveElement(field->GetContentBox(), true, true, true, true);
}

QString CPictureFieldController::GetSheetTitle() const
{
    return IsSelectionEmpty() ? QString()
                              : nmFieldToolText::text(nmFieldToolText::kPictureSheetTitle);
}

bool CPictureFieldController::OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point)
{
    CZentrelViewBase *view = GetView();
    CZTSelection *selection = GetSelection();
    if (!view || !GetChart() || !selection || !IsPointOverChart(point, false))
        return true;
    XPtr<CZTController> self(this);
    // A handle of a selected picture first: it lies on the picture's edge, where the box's
    // hit test may name another part.
    if (!pictureModifier(modifiers))
        for (CZTField *selected : SelectedFields())
            if (selected->IsPicture() && TrackPicture(selected, point) == 2)
                return true;
    CZTField *field = FieldAt(point);
    if (!field || !field->IsPicture()) {
        HandBack(point);
        return true;
    }
    const bool modifier = pictureModifier(modifiers);
    if (view->IsSelected(field)) {
        if (modifier && selection->GetSelectionList().GetCount() > 1) {
            view->UnselectElement(field, true);
            return true;
        }
    } else if (modifier) {
        view->SetActiveElement(field, false, true, true, true);
        return true;
    } else {
        if (CZTContentBox *box = field->GetContentBox())
            view->SetActiveElement(box, true, true, true, true);
        ReturnToSelect();
        return true;
    }
    ArmDrag(point);
    return true;
}

void CPictureFieldController::HandBack(QPoint point)
{
    CZentrelViewBase *view = GetView();
    CZTField *active = ActiveField();
    CZTField *pressed = FieldAt(point);
    if (view && active && pressed && pressed->GetContentBox() == active->GetContentBox() &&
        !pressed->IsPicture() && EditElementText(pressed, nullptr, 0, 0, 0))
        return;
    CHitTestInfo hit;
    if (view && HitTest(point, hit) && hit.GetHitElement()) {
        const int type = hit.GetHitElement()->GetType();
        if (type == zteBox || type == zteFreeObject || type == zteConnectorSegment ||
            type == zteAuxLine || type == zteLineLabel)
            view->SetActiveElement(hit.GetHitElement(), true, true, true, true);
    }
    ReturnToSelect();
}

bool CPictureFieldController::OnLButtonDblClk(Qt::KeyboardModifiers modifiers, QPoint point)
{
    CZentrelViewBase *view = GetView();
    CZTModel *model = GetModel();
    CZTField *field = view ? FieldAt(point) : nullptr;
    if (!field)
        return CBaseFieldController::OnLButtonDblClk(modifiers, point);
    if (!field->IsPicture() || !view->IsSelected(field) || !model || IsReadOnly())
        return true;
    XPtr<CZTController> self(this);
    // A picture that shows an image opens the picture sheet on the selected pictures
    // (Properties) where the program has that sheet; otherwise the picture is chosen.
    nmZTUI::Commands::CCmdUIState properties(nmCommand::kFormatProperties);
    if (!CFieldValueData::IsFieldEmpty(field) && view->OnUpdateCommand(properties) &&
        properties.m_bEnabled) {
        view->OnCommand(nmCommand::kFormatProperties);
        return true;
    }
    model->ChangePicture(field, view);
    return true;
}

bool CPictureFieldController::OnKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    CZentrelViewBase *view = GetView();
    CZTField *active = ActiveField();
    CZTElement *next = nullptr;
    if (!view || !active || !CFieldsController::TravelFromField(key, modifiers, active, next))
        return CBaseFieldController::OnKeyDown(key, modifiers);
    auto *field = next && next->GetType() == zteField ? static_cast<CZTField *>(next) : nullptr;
    if (field && field != active) {
        if (field->IsPicture() && field->GetPicture()) {
            CZTViewUpdator updator(view);
            ClearSelection(false);
            view->SetActiveElement(field, false, true, true, true);
        } else {
            EditElementText(field, nullptr, 3, 0, 0);
        }
    }
    return true;
}

bool CPictureFieldController::UpdateCursor(QPoint point)
{
    CZentrelViewBase *view = GetView();
    if (!view || !GetChart() || IsReadOnly() || !IsPointOverChart(point, false))
        return false;
    for (CZTField *selected : SelectedFields()) {
        SPictureTarget target;
        if (!pictureTarget(selected, target))
            continue;
        CViewTrackerOwner owner(view);
        CShapeTracker tracker(&owner);
        tracker.SetLogicalRect(target.drawn);
        // Where a press would take the handle (TrackPicture): on it, or just inside it.
        zt::platform::Point at{point.x(), point.y()};
        if (!tracker.AdjustPointToHandle(at))
            continue;
        Qt::CursorShape shape = Qt::ArrowCursor;
        switch (tracker.HitTestHandles(at)) {
        case CRectTracker::hitTopLeft:
        case CRectTracker::hitBottomRight:
            shape = Qt::SizeFDiagCursor;
            break;
        case CRectTracker::hitTopRight:
        case CRectTracker::hitBottomLeft:
            shape = Qt::SizeBDiagCursor;
            break;
        case CRectTracker::hitTop:
        case CRectTracker::hitBottom:
            shape = Qt::SizeVerCursor;
            break;
        case CRectTracker::hitLeft:
        case CRectTracker::hitRight:
            shape = Qt::SizeHorCursor;
            break;
        default:
            continue;
        }
        SetSystemCursor(shape);
        return true;
    }
    return false;
}

int CPictureFieldController::TrackPicture(CZTField *field, QPoint point)
{
    CZentrelViewBase *view = GetView();
    CZTModel *model = GetModel();
    SPictureTarget first;
    if (!view || !model || !GetChart() || IsReadOnly() || !pictureTarget(field, first))
        return 1;
    std::vector<SPictureTarget> others;
    for (CZTField *other : SelectedFields())
        if (other != field)
            if (SPictureTarget target; pictureTarget(other, target))
                others.push_back(std::move(target));
    XPtr<CZTController> self(this);
    CViewTrackerOwner owner(view);
    owner.SetSnapToGrid(false);
    CShapeTracker tracker(&owner);
    tracker.SetLogicalRect(first.drawn);
    const zt::platform::Size least =
        tracker.ToDeviceSize(CDSize(CPictureFieldResize::kMinSize, CPictureFieldResize::kMinSize));
    tracker.m_sizeMin = {std::max(1, least.cx), std::max(1, least.cy)};
    tracker.SetAspectRatio(first.style.m_keepAspect != 0);
    for (const SPictureTarget &other : others)
        tracker.AddAuxRect(other.drawn, other.style.m_keepAspect != 0);
    zt::platform::Point at{point.x(), point.y()};
    if (!tracker.AdjustPointToHandle(at))
        return 1;
    const bool changed = tracker.Track(at, false);
    if (GetView() != view || !changed || tracker.IsEscapePressed())
        return 2;
    const CDRect final = pictureNormalised(tracker.GetFinalLogicalRect());
    CZTViewUpdator updator(view);
    CZTTransaction step(model, chartStepName(nmChartStep::kChangeProperties), this);
    XPropAuto<CImageStyleProp> resized(CZtImageStyle::mSize | CZtImageStyle::mKeepAspect);
    static_cast<CZtImageStyle &>(resized) =
        CPictureFieldResize::NewStyle(first.style, first.drawn, final, true);
    if (!model->ApplyObject(first.object.Get(), &resized, 0, this)) {
        step.Cancel();
        return 2;
    }
    for (std::size_t index = 0; index < others.size(); ++index) {
        CDRect followed;
        if (!tracker.GetAuxFinalLogicalRect(followed, int(index)))
            continue;
        XPropAuto<CImageStyleProp> follows(CZtImageStyle::mSize);
        static_cast<CZtImageStyle &>(follows) = CPictureFieldResize::NewStyle(
            others[index].style, others[index].drawn, pictureNormalised(followed), false);
        model->ApplyObject(others[index].object.Get(), &follows, 0, this);
    }
    step.End();
    return 2;
}

} // namespace kvx
