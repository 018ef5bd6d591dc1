#include "ZentrelClient/Controllers/FieldsController.h"

#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Boxes/ZTBoxNavigation.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/HitTest/ChartHitTest.h"
#include "Tessarin/Pages/ZTPrintElem.h"
#include "Tessarin/Views/ViewInfo.h"
#include "TessarinEdit/Trackers/ViewTrackerOwner.h"
#include "TessarinEdit/Trackers/ZTSelectTracker.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/FieldSelection.h"
#include "ZentrelClient/Controllers/SelectControllerBoxes.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace kvx {
namespace {

bool fieldsModifier(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
}

/// The box a selected field stands for on leaving the tool: its box, a record box of a
/// multi-record box replaced by the head box.
CZTElement *fieldsOwnerBox(CZTField *field)
{
    CZTContentBox *box = field ? field->GetContentBox() : nullptr;
    if (box && box->IsMRBInnerBox())
        if (CZTContentBox *head = box->GetContentHead())
            box = head;
    return box;
}

/// A label or field next to `current` in its box counts only when it is a field.
CZTElement *fieldsOnly(CZTLabel *label)
{
    return label && label->GetType() == zteField ? label : nullptr;
}

/// The cursor of the tool over the chart.
constexpr unsigned kFieldsCursor = 758;

} // namespace

CFieldsController::CFieldsController() = default;

CFieldsController::~CFieldsController() = default;

bool CFieldsController::Attach(QWidget *window, nmMCV::CViewport *viewport)
{
    const bool attached = CBaseFieldController::Attach(window, viewport);
    CZentrelViewBase *view = GetView();
    CZTSelection *selection = GetSelection();
    if (!attached || !view || !GetChart() || !selection)
        return attached;
    // Attached once more (the window adopting the tool again) the type before it stays kept.
    if (selection->GetSelectionType() != CZTSelection::stFields)
        m_nSavedSelectionType = selection->GetSelectionType();
    selection->SetSelectionType(CZTSelection::stFields);
    if (selection->GetSelectionList().IsEmpty() ||
        (m_nSavedSelectionType != CZTSelection::stElements &&
         m_nSavedSelectionType != CZTSelection::stPictureFields))
        return attached;
    CZTViewUpdator updator(view);
    CZTElementList fields;
    for (CZTElement *element : selection->GetSelectionList()) {
        if (!element)
            continue;
        if (m_nSavedSelectionType == CZTSelection::stPictureFields) {
            if (element->GetType() == zteField)
                fields.AddTail(element);
        } else if (element->GetType() == zteBox) {
            CFieldSelection::CollectBoxFields(dynamic_cast<CZTContentBox *>(element), fields, false);
        }
    }
    if (m_nSavedSelectionType == CZTSelection::stPictureFields)
        m_nSavedSelectionType = CZTSelection::stElements;
    if (fields.IsEmpty())
        ClearSelection(false);
    else
        view->SelectElements(fields, true);
    return attached;
}

void CFieldsController::OnDeactivate(CONTROLLER_TYPE_ENUM next)
{
    CZentrelViewBase *view = GetView();
    CZTSelection *selection = GetSelection();
    if (!selection)
        return;
    selection->SetSelectionType(CZTSelection::ESelectionType(m_nSavedSelectionType));
    // The picture-field tool takes the selected picture fields over.
    if (!view || next == CT_PICTURE_FIELD)
        return;
    CZTElementList boxes;
    for (CZTField *field : SelectedFields())
        if (CZTElement *box = fieldsOwnerBox(field); box && !boxes.Find(box))
            boxes.AddTail(box);
    if (boxes.IsEmpty())
        ClearSelection(false);
    else
        view->SelectElements(boxes, true);
}

bool CFieldsController::UpdateCursor(QPoint)
{
    SetCursorResource(kFieldsCursor);
    return true;
}

bool CFieldsController::CanSelectAll()
{
    return GetView() && GetChart() && GetProject();
}

void CFieldsController::SelectAll()
{
    if (GetProject())
        CFieldSelection::SelectAllFields(*this);
}

bool CFieldsController::OnExpandCollapseButton(QPoint point)
{
    XPtr<CZTController> self(this);
    if (!CSecondSelController::OnExpandCollapseButton(point))
        return false;
    if (CZentrelViewBase *view = GetView())
        view->ClearSelection(true, true, false);
    return true;
}

bool CFieldsController::OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point)
{
    CZentrelViewBase *view = GetView();
    if (!view || !GetChart() || !IsPointOverChart(point, false))
        return true;
    CHitTestInfo hit;
    if (HitTest(point, hit) && hit.GetHitElement() && hit.GetElHitTestInfo()) {
        const int code = int(hit.GetElHitTestInfo()->GetType());
        if (code == htExpand || code == htCollapse || code == htDownDrill || code == htUpDrill) {
            // The box's own buttons fold and unfold its branch and open sub-charts.
            XPtr<CZTController> self(this);
            if (!OnExpandCollapseButton(point))
                OnSubChartButton(point);
            return true;
        }
    }
    m_bandPending = false;
    CZTField *field = FieldAt(point);
    if (!field) {
        m_bandPending = true;
        m_bandFrom = point;
        m_bandModifiers = modifiers;
        return true;
    }
    const bool modifier = fieldsModifier(modifiers);
    {
        CZTViewUpdator updator(view);
        if (view->IsSelected(field) && modifier)
            view->UnselectElement(field, true);
        else
            view->SetActiveElement(field, !modifier || view->IsSelected(field), true, true, true);
    }
    ArmDrag(point);
    return true;
}

bool CFieldsController::OnLButtonUp(Qt::KeyboardModifiers modifiers, QPoint point)
{
    if (m_bandPending) {
        // A press and a release on no field: a band around nothing.
        m_bandPending = false;
        if (!fieldsModifier(m_bandModifiers))
            ClearSelection(true);
        return true;
    }
    return CBaseFieldController::OnLButtonUp(modifiers, point);
}

void CFieldsController::TrackBand(QPoint now)
{
    CZentrelViewBase *view = GetView();
    m_bandPending = false;
    if (!view)
        return;
    const QPoint from = m_bandFrom;
    const bool modifier = fieldsModifier(m_bandModifiers);
    XPtr<CZTController> self(this);
    CDRect rect;
    switch (TrackRubberBand(from, now, rect)) {
    case EBand::ViewGone:
        return;
    case EBand::Nothing:
        if (!modifier)
            ClearSelection(true);
        return;
    case EBand::Drawn:
        break;
    }
    auto *hits = dynamic_cast<CChartHitTest *>(view->GetRenderElement(-1));
    CZTElementList fields;
    if (hits) {
        CViewInfo info(*view);
        CHitTestGroupInfo group;
        group.SetFlags(zteField);
        hits->HitTest(rect, group, &info, nullptr);
        // The boxes the band touches give their fields that lie in it.
        for (CZTElement *element : group.GetElementList()) {
            CZTElementList inBox;
            if (element && element->GetType() == zteField)
                inBox.AddTail(element);
            else if (element && element->GetType() == zteBox)
                CFieldSelection::CollectBoxFields(dynamic_cast<CZTContentBox *>(element), inBox, false);
            for (CZTElement *found : inBox) {
                const CDRect at = found->GetDrawRect();
                if (at.left < rect.right && at.right > rect.left && at.top < rect.bottom &&
                    at.bottom > rect.top && !fields.Find(found))
                    fields.AddTail(found);
            }
        }
    }
    if (fields.IsEmpty()) {
        if (!modifier)
            ClearSelection(true);
        return;
    }
    view->SelectElements(fields, !modifier);
}

bool CFieldsController::OnLButtonDblClk(Qt::KeyboardModifiers modifiers, QPoint point)
{
    CZentrelViewBase *view = GetView();
    CHitTestInfo hit;
    if (!view || !HitTest(point, hit) || !hit.GetHitElement() ||
        hit.GetHitElement()->GetType() != zteBox)
        return CBaseFieldController::OnLButtonDblClk(modifiers, point);
    CZTField *field = FieldAt(point);
    if (!field)
        return true;
    if (field->GetFieldType() != CZTField::ftPicture && !IsReadOnly())
        EditElementText(field, nullptr, 0, 0, 0);
    return true;
}

bool CFieldsController::OnRButtonDown(Qt::KeyboardModifiers modifiers, QPoint point)
{
    CZentrelViewBase *view = GetView();
    if (CZTField *field = view ? FieldAt(point) : nullptr)
        view->SetActiveElement(field, !fieldsModifier(modifiers) && !view->IsSelected(field), true,
                               true, true);
    return CBaseFieldController::OnRButtonDown(modifiers, point);
}

bool CFieldsController::OnMouseMove(Qt::KeyboardModifiers modifiers, QPoint point)
{
    if (m_bandPending &&
        (point - m_bandFrom).manhattanLength() >= QApplication::startDragDistance()) {
        TrackBand(point);
        return true;
    }
    CZTField *field = GetChart() ? FieldAt(point) : nullptr;
    SetStatusText(0, field ? field->GetFieldName() : QString());
    return CBaseFieldController::OnMouseMove(modifiers, point);
}

bool CFieldsController::OnKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    CZentrelViewBase *view = GetView();
    CZTField *active = ActiveField();
    if (view && active && !IsSelectionHidden()) {
        CZTElement *target = nullptr;
        if (NavigateField(key, modifiers, active, target)) {
            if (target && target != active)
                view->SetActiveElement(target, !(modifiers & Qt::ControlModifier), true, true,
                                       true);
            return true;
        }
    }
    return CBaseFieldController::OnKeyDown(key, modifiers);
}

// The travel table, from the active field of a box:
//   Tab, Down          the next field of the box, else the first field of the next box
//   Shift+Tab, Up      the previous field of the box, else the last field of the previous box
//   Right / Left       the first field of the next box / the last field of the previous box
//   Home / End         the first / the last field of the box
//   Enter              no target: the field's text edited (not with Ctrl)
// A label next to the field ends the travel inside the box.
bool CFieldsController::NavigateField(int key, Qt::KeyboardModifiers modifiers,
                                      CZTElement *current, CZTElement *&target)
{
    if (!TravelFromField(key, modifiers, current, target))
        return false;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(modifiers & Qt::ControlModifier))
        EditText();
    return true;
}

bool CFieldsController::TravelFromField(int key, Qt::KeyboardModifiers modifiers,
                                        CZTElement *current, CZTElement *&target)
{
    target = nullptr;
    auto *field = current && current->GetType() == zteField ? static_cast<CZTField *>(current)
                                                           : nullptr;
    CZTBox *box = field ? field->GetZTBox() : nullptr;
    if (!box)
        return false;
    const bool shift = modifiers & Qt::ShiftModifier;
    const auto nextItem = [&] {
        return fieldsOnly(CZTBoxFields(*box).GetNextLabelOrField(field, false));
    };
    const auto prevItem = [&] {
        return fieldsOnly(CZTBoxFields(*box).GetPrevLabelOrField(field, false));
    };
    const auto nextBoxFirst = [&]() -> CZTElement * {
        CZTBox *next = CZTBoxNavigation(*box).GetNextBox(true, false);
        return next ? CZTBoxFields(*next).GetFirstField() : nullptr;
    };
    const auto prevBoxLast = [&]() -> CZTElement * {
        CZTBox *prev = CZTBoxNavigation(*box).GetPrevBox(true, false);
        return prev ? CZTBoxFields(*prev).GetLastField() : nullptr;
    };
    switch (key) {
    case Qt::Key_Tab:
        if (shift) {
            target = prevItem();
            if (!target)
                target = prevBoxLast();
            return true;
        }
        [[fallthrough]];
    case Qt::Key_Down:
        target = nextItem();
        if (!target)
            target = nextBoxFirst();
        return true;
    case Qt::Key_Backtab:
    case Qt::Key_Up:
        target = prevItem();
        if (!target)
            target = prevBoxLast();
        return true;
    case Qt::Key_Right:
        target = nextBoxFirst();
        return true;
    case Qt::Key_Left:
        target = prevBoxLast();
        return true;
    case Qt::Key_Home:
        target = CZTBoxFields(*box).GetFirstField();
        return true;
    case Qt::Key_End:
        target = CZTBoxFields(*box).GetLastField();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

} // namespace kvx
