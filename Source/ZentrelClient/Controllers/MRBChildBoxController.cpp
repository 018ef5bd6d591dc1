// The tool of a multi-record box's rows: its start and end (the box's sub-box mode), the row
// clicks, the drag of rows onto another row or the head box, Copy and Delete.

#include "ZentrelClient/Controllers/MRBChildBoxController.h"

#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Boxes/ZTBoxDropRules.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/Trackers/MoveRectTracker.h"
#include "TessarinEdit/Trackers/ViewTrackerOwner.h"
#include "TessarinEdit/View/SelChanger.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/SelectControllerBoxes.h"
#include "ZentrelClient/Controllers/SelectEditCommands.h"
#include "ZentrelClient/Model/XPropList.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <vector>

namespace kvx {
namespace {

bool rowsModifier(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
}

CZTBox *rowsBoxOf(CZTElement *element)
{
    return element && element->GetType() == zteBox ? dynamic_cast<CZTBox *>(element) : nullptr;
}

/// The multi-record box a box stands for: its head box for a record box, else itself.
CZTBox *rowsHeadOf(CZTBox *box)
{
    if (box && box->IsMRBInnerBox())
        if (CZTBox *head = static_cast<CZTMRBInnerBox *>(box)->GetMRBHeadBox())
            return head;
    return box;
}

/// The position a row shows.
XObj *rowsPositionOf(CZTBox *row)
{
    auto *group = row ? dynamic_cast<CZTGroupBox *>(static_cast<CZTElement *>(row)) : nullptr;
    XChPosition *position = group ? group->GetRecord() : nullptr;
    return position ? static_cast<XObj *>(position) : nullptr;
}

/// The positions of the selected boxes, in the selection's order.
std::vector<XObj *> rowsSelectedPositions(CZTSelection *selection)
{
    std::vector<XObj *> positions;
    if (!selection)
        return positions;
    for (CZTElement *element : selection->GetSelectionList())
        if (XObj *position = rowsPositionOf(rowsBoxOf(element)))
            positions.push_back(position);
    return positions;
}

} // namespace

CMRBChildBoxController::CMRBChildBoxController() = default;
CMRBChildBoxController::~CMRBChildBoxController() = default;

CZTBox *CMRBChildBoxController::GetHeadBox() const
{
    auto *position = m_headPosition ? dynamic_cast<XChPosition *>(m_headPosition.Get()) : nullptr;
    IElementHost *chart = GetChart();
    CZTGroupBox *found = chart && position ? chart->Finder().FindBox(position, 7) : nullptr;
    return rowsHeadOf(found ? found->AsBox() : nullptr);
}

void CMRBChildBoxController::OnActivate()
{
    CZTBox *head = rowsHeadOf(rowsBoxOf(GetActiveElement()));
    if (head) {
        m_headPosition = rowsPositionOf(head);
        head->SetSubboxMode(true);
    }
    if (CZTSelection *selection = GetSelection())
        selection->SetSelectionType(CZTSelection::stInnerBoxes);
    if (CZentrelViewBase *view = GetView())
        view->viewport()->update();
}

void CMRBChildBoxController::OnDeactivate(CONTROLLER_TYPE_ENUM)
{
    CZentrelViewBase *view = GetView();
    if (CZTBox *head = GetHeadBox()) {
        head->SetSubboxMode(false);
        if (m_bSelectHeadOnLeave && view)
            view->SetActiveElement(head, true, true, true, true);
    }
    if (CZTSelection *selection = GetSelection())
        selection->SetSelectionType(CZTSelection::stElements);
    if (view) {
        view->RedrawSelection(true);
        view->viewport()->update();
    }
}

void CMRBChildBoxController::FindHeadAgain()
{
    if (CZTBox *head = GetHeadBox())
        head->SetSubboxMode(true);
}

CZTBox *CMRBChildBoxController::RowAt(QPoint point, int *innerCode, CZTElement **field) const
{
    CHitTestInfo hit;
    CZTBox *head = GetHeadBox();
    if (!head || !HitTest(point, hit) || !hit.GetHitElement())
        return nullptr;
    CZTElement *row = nullptr;
    CZTElement *box = CSelectControllerBoxes::BoxOf(hit.GetHitElement(), &row);
    if (box != static_cast<CZTElement *>(head))
        return nullptr;
    auto *record = dynamic_cast<CMRBChildHitTestInfo *>(hit.GetElHitTestInfo());
    if (!row)
        row = record ? static_cast<CZTElement *>(record->m_record) : nullptr;
    CZTBox *own = rowsBoxOf(row);
    if (!own || own->IsIntermediate())
        return nullptr;
    if (innerCode)
        *innerCode = record ? int(record->m_innerType) : int(hit.GetHitType());
    if (field)
        *field = record ? static_cast<CZTElement *>(record->m_element)
                        : CSelectControllerBoxes::FieldOrLabelAt(own, [&] {
                              CDPoint at(point.x(), point.y());
                              DPtoABS(at);
                              return at;
                          }());
    return own;
}

void CMRBChildBoxController::ForgetRowPress()
{
    m_rowPressed = false;
    m_rowObject.Release();
    m_rowField.Release();
    m_rowInnerCode = 0;
}

bool CMRBChildBoxController::OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point)
{
    ForgetRowPress();
    CZentrelViewBase *view = GetView();
    if (!view || !GetChart() || !GetSelection() || !IsPointOverChart(point, true))
        return CSelectController::OnLButtonDown(modifiers, point);
    int code = 0;
    CZTElement *field = nullptr;
    CZTBox *row = RowAt(point, &code, &field);
    if (!row) {
        // Outside the rows: the tool ends, the click selecting what it hit.
        m_bSelectHeadOnLeave = false;
        XPtr<CZTController> self(this);
        OnDoubleClick(point);
        return true;
    }
    CZTElement *element = row;
    if (view->IsSelected(element)) {
        // A drag, or at the release: out of the selection with Shift or Ctrl, else the field
        // under the press edited.
        m_rowPressed = true;
        m_rowPress = point;
        m_rowModifiers = modifiers;
        m_rowObject = rowsPositionOf(row);
        m_rowInnerCode = code;
        if (field && field->GetType() == zteField)
            m_rowField = field->GetXObj();
        return true;
    }
    CZTViewUpdator updator(view);
    // A row alone: the head box's own row without the records.
    if (rowsModifier(modifiers)) {
        view->SetActiveElement(element, false, true, false, true);
        return true;
    }
    view->SetActiveElement(element, true, true, false, true);
    m_rowPressed = true;
    m_rowPress = point;
    m_rowModifiers = modifiers;
    m_rowObject = rowsPositionOf(row);
    m_rowInnerCode = -1; // just selected: its release edits nothing
    return true;
}

bool CMRBChildBoxController::OnMouseMove(Qt::KeyboardModifiers, QPoint point)
{
    if (!m_rowPressed ||
        (point - m_rowPress).manhattanLength() < QApplication::startDragDistance())
        return UpdateCursor(point);
    XPtr<CZTController> self(this);
    DragRows();
    return true;
}

bool CMRBChildBoxController::OnLButtonUp(Qt::KeyboardModifiers, QPoint point)
{
    if (!m_rowPressed)
        return false;
    CZentrelViewBase *view = GetView();
    const Qt::KeyboardModifiers held = m_rowModifiers;
    const int code = m_rowInnerCode;
    XPtr<XObj> pressed = m_rowObject;
    XPtr<XObj> field = m_rowField;
    ForgetRowPress();
    CZTElement *row = CSelectControllerBoxes::Find(GetChart(), pressed.Get());
    if (!view || !row || code < 0)
        return true;
    if (rowsModifier(held)) {
        // Out of the selection alone (the head box's own row leaves the records selected).
        CZTSelChanger changes(view, false);
        if (CZTSelection *selection = GetSelection())
            selection->RemoveElement(row, false);
        view->RedrawElement(row);
        return true;
    }
    if ((code == htText || code == htLink) && field) {
        XPtr<CZTController> self(this);
        EditElementText(row, &point, 0, 0, 0);
    }
    return true;
}

bool CMRBChildBoxController::OnRButtonDown(Qt::KeyboardModifiers, QPoint point)
{
    ForgetRowPress();
    CZentrelViewBase *view = GetView();
    CZTBox *row = view ? RowAt(point) : nullptr;
    if (row && !view->IsSelected(row))
        view->SetActiveElement(row, true, true, false, true);
    return false; // the window's menu request shows the tool's menu
}

bool CMRBChildBoxController::OnKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // The keys of the tools, not the select tool's travel between boxes.
    return CZTController::OnKeyDown(key, modifiers);
}

bool CMRBChildBoxController::UpdateCursor(QPoint point)
{
    if (!GetSelection() || !IsPointOverChart(point, true))
        return false;
    int code = 0;
    CZTElement *field = nullptr;
    CZTBox *row = RowAt(point, &code, &field);
    CZTBox *head = GetHeadBox();
    if (!row || !head)
        return false;
    if (head->IsClone() && head->IsMultiRecord()) {
        SetSystemCursor(Qt::ArrowCursor);
        return true;
    }
    CZentrelViewBase *view = GetView();
    if (!rowsModifier(QGuiApplication::keyboardModifiers()) && view && view->IsSelected(row) &&
        (code == htText || code == htLink) && field)
        return SetHitCursor(code);
    return false;
}

bool CMRBChildBoxController::DragRows()
{
    CZentrelViewBase *view = GetView();
    CZTElement *row = CSelectControllerBoxes::Find(GetChart(), m_rowObject.Get());
    const QPoint press = m_rowPress;
    const Qt::KeyboardModifiers held = m_rowModifiers;
    ForgetRowPress();
    if (!view || !row || !GetSelection() || !GetModel() || IsMasterPageMode() || IsReadOnly())
        return false;
    // The pressed row's outline follows the mouse until the button goes up.
    CViewTrackerOwner owner(view);
    CMoveRectTracker tracker(&owner, CSelectControllerBoxes::RectOf(row));
    QWidget *port = view->viewport();
    const QPoint now = port->mapFromGlobal(QCursor::pos());
    QCoreApplication::postEvent(
        port, new QMouseEvent(QEvent::MouseMove, QPointF(now), QPointF(QCursor::pos()),
                              Qt::NoButton, Qt::LeftButton, QGuiApplication::keyboardModifiers()));
    const bool changed = tracker.TrackRubberBand({press.x(), press.y()}, true);
    if (GetView() != view || !changed || tracker.IsEscapePressed() || !tracker.HasMoved())
        return false;
    const zt::platform::Size offset = tracker.GetOffset();
    const Qt::KeyboardModifiers dropHeld = QGuiApplication::keyboardModifiers() | held;
    return DropRows(press + QPoint(offset.cx, offset.cy), dropHeld);
}

bool CMRBChildBoxController::DropRows(QPoint point, Qt::KeyboardModifiers held)
{
    CZentrelViewBase *view = GetView();
    CZTSelection *selection = GetSelection();
    CZTModel *model = GetModel();
    CZTBox *head = GetHeadBox();
    if (!view || !selection || !model || !GetChart() || !head || IsReadOnly())
        return false;
    if (head->IsClone() && head->IsMultiRecord())
        return false;
    CZTBox *row = RowAt(point);
    if (!row)
        return false; // a drop outside the rows changes nothing
    CDPoint at(point.x(), point.y());
    DPtoABS(at);
    const std::vector<XObj *> moved = rowsSelectedPositions(selection);
    if (moved.empty())
        return false;
    XObj *target = nullptr;
    int action = CZTBoxDropRules::daNone;
    bool ontoHead = false;
    if (!rowsModifier(held)) {
        if (view->IsSelected(row))
            return false; // onto a row that moves itself
        target = rowsPositionOf(row);
        action = CZTBoxDropRules(*row).GetDropAction(at, false);
    } else {
        // Onto the head box among its records: not when every row moves.
        const std::size_t rows = std::size_t(head->GetMRBChildList().GetCount()) + 1;
        if (moved.size() >= rows)
            return false;
        CZTBox *into = head;
        if (view->IsSelected(head)) {
            into = nullptr;
            for (CZTBox *record : head->GetMRBChildList())
                if (!view->IsSelected(record)) {
                    into = record;
                    break;
                }
        }
        if (!into)
            return false;
        target = rowsPositionOf(into);
        action = CZTBoxDropRules(*head).GetDropAction(at, true);
        ontoHead = true;
    }
    if (!target || action == CZTBoxDropRules::daNone)
        return false;
    nmZTUI::View::CXObjList list;
    for (XObj *position : moved)
        list.AddTail(position);
    std::vector<XPtr<XObj>> kept(moved.begin(), moved.end());
    bool done = false;
    {
        CZTSelChanger changes(view, false);
        CZTViewUpdator updator(view);
        head->SetSubboxMode(false);
        done = model->MovePositions(&list, dynamic_cast<XChPosition *>(target), action, ontoHead,
                                    false);
        // The chart's boxes were built anew: the head box and the moved rows found again.
        FindHeadAgain();
        view->ClearSelection(false, false, false);
        for (const XPtr<XObj> &position : kept)
            if (CZTElement *again = CSelectControllerBoxes::Find(GetChart(), position.Get()))
                view->SetActiveElement(again, false, false, false, false);
    }
    view->viewport()->update();
    return done;
}

bool CMRBChildBoxController::CanCopy()
{
    return GetSelection() && !IsSelectionEmpty();
}

bool CMRBChildBoxController::CanDelete()
{
    CZentrelViewBase *view = GetView();
    return view && CanCopy() && !IsReadOnly() &&
           CSelectEditCommands(view, GetModel()).CanDelete();
}

void CMRBChildBoxController::Copy(bool)
{
    if (CZentrelViewBase *view = GetView(); view && CanCopy())
        CSelectEditCommands(view, GetModel()).Copy(false);
}

void CMRBChildBoxController::Delete(bool)
{
    CZentrelViewBase *view = GetView();
    if (!view || !CanDelete() || rowsSelectedPositions(GetSelection()).empty())
        return;
    XPtr<CZTController> self(this);
    m_bSelectHeadOnLeave = false;
    CSelectEditCommands(view, GetModel()).Delete(true, QGuiApplication::keyboardModifiers());
    if (GetView() == view)
        SwitchController(CT_SELECT, false);
}

} // namespace kvx
