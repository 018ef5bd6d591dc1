// The tool of a multi-record box's rows: its start and end (the box's sub-box mode), the row
// clicks, the drag of rows onto another row, the head box or another box, the collapse
// button, Copy and Delete.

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
#include "TessarinEdit/View/ZTViewScroll.h"
#include "TessarinEdit/View/SelChanger.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/RowsDrag.h"
#include "ZentrelClient/Controllers/SelectControllerBoxes.h"
#include "ZentrelClient/Controllers/SelectEditCommands.h"
#include "ZentrelClient/Model/XPropList.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <QtGui/QGuiApplication>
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
CMRBChildBoxController::~CMRBChildBoxController()
{
    if (m_atWork)
        CRowsDrag::ToolAtWork(*m_atWork, false);
}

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
    if (CZentrelViewBase *view = GetView()) {
        CRowsDrag::ToolAtWork(*view, true);
        m_atWork = view;
        view->viewport()->update();
    }
}

void CMRBChildBoxController::OnDeactivate(CONTROLLER_TYPE_ENUM)
{
    CZentrelViewBase *view = GetView();
    if (m_atWork)
        CRowsDrag::ToolAtWork(*m_atWork, false);
    m_atWork = nullptr;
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
    // The box's collapse and sub-chart buttons.
    if (OnExpandCollapseButton(point) || OnSubChartButton(point))
        return true;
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
    XPtr<XObj> pressed = m_rowObject;
    ForgetRowPress();
    if (!view || !row || !GetSelection() || !GetModel() || IsMasterPageMode() || IsReadOnly())
        return false;
    XPtr<CZTController> self(this);
    CRowsDrag drag(*this, *view);
    const Qt::DropAction done = drag.Run(pressed.Get(), press);
    if (GetView() != view)
        return done != Qt::IgnoreAction;
    view->Scrolling().SetHighlightRect(CDRect());
    if (drag.MovedAway() || !GetHeadBox()) {
        // The rows left their box: the tool ends, the box (where it still is) selected.
        SwitchController(CT_SELECT, false);
        return true;
    }
    FindHeadAgain();
    view->viewport()->update();
    return done != Qt::IgnoreAction;
}

bool CMRBChildBoxController::PlanRowsDrop(QPoint point, Qt::KeyboardModifiers held,
                                          SRowsDrop &plan)
{
    plan = {};
    CZentrelViewBase *view = GetView();
    CZTSelection *selection = GetSelection();
    CZTBox *head = GetHeadBox();
    if (!view || !selection || !head)
        return false;
    CZTBox *row = RowAt(point);
    if (!row)
        return false; // not over the rows: another box's drop, or none
    if (IsReadOnly() || (head->IsClone() && head->IsMultiRecord()))
        return true;
    CDPoint at(point.x(), point.y());
    DPtoABS(at);
    const std::vector<XObj *> moved = rowsSelectedPositions(selection);
    if (moved.empty())
        return true;
    if (!rowsModifier(held)) {
        if (view->IsSelected(row))
            return true; // onto a row that moves itself
        plan.target = rowsPositionOf(row);
        plan.action = CZTBoxDropRules(*row).GetDropAction(at, false);
        plan.shown = row;
    } else {
        // Onto the head box among its records: not when every row moves.
        const std::size_t rows = std::size_t(head->GetMRBChildList().GetCount()) + 1;
        if (moved.size() >= rows)
            return true;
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
            return true;
        plan.target = rowsPositionOf(into);
        plan.action = CZTBoxDropRules(*head).GetDropAction(at, true);
        plan.ontoHead = true;
        plan.shown = head;
    }
    if (!plan.target || plan.action == CZTBoxDropRules::daNone)
        plan = {};
    return true;
}

unsigned CMRBChildBoxController::RowsDropCursor(const SRowsDrop &plan)
{
    if (!plan.target)
        return 0;
    if (plan.ontoHead) {
        switch (plan.action) {
        case CZTBoxDropRules::daChild: return 1057;
        case CZTBoxDropRules::daBeforeLeft: return 1055;
        case CZTBoxDropRules::daAfterRight: return 1053;
        case CZTBoxDropRules::daBeforeAbove: return 1050;
        case CZTBoxDropRules::daAfterBelow: return 1048;
        default: return 0;
        }
    }
    return plan.action == CZTBoxDropRules::daBeforeUpper   ? 1050
           : plan.action == CZTBoxDropRules::daAfterLower ? 1048
                                                            : 0;
}

bool CMRBChildBoxController::DropRows(QPoint point, Qt::KeyboardModifiers held)
{
    CZentrelViewBase *view = GetView();
    CZTSelection *selection = GetSelection();
    CZTModel *model = GetModel();
    CZTBox *head = GetHeadBox();
    if (view)
        view->Scrolling().SetHighlightRect(CDRect());
    if (!view || !selection || !model || !GetChart() || !head || IsReadOnly())
        return false;
    SRowsDrop plan;
    if (!PlanRowsDrop(point, held, plan) || !plan.target)
        return false; // a drop outside the rows, or where they cannot go, changes nothing
    const std::vector<XObj *> moved = rowsSelectedPositions(selection);
    nmZTUI::View::CXObjList list;
    for (XObj *position : moved)
        list.AddTail(position);
    std::vector<XPtr<XObj>> kept(moved.begin(), moved.end());
    bool done = false;
    {
        CZTSelChanger changes(view, false);
        CZTViewUpdator updator(view);
        head->SetSubboxMode(false);
        done = model->MovePositions(&list, dynamic_cast<XChPosition *>(plan.target), plan.action,
                                    plan.ontoHead, false);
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

bool CMRBChildBoxController::OnExpandCollapseButton(QPoint point)
{
    XPtr<CZTController> self(this);
    if (!CSelectController::OnExpandCollapseButton(point))
        return false;
    // The branch folded or unfolded: the rows tool ends with nothing selected.
    m_bSelectHeadOnLeave = false;
    if (CZentrelViewBase *view = GetView()) {
        view->ClearSelection(true, true, false);
        SwitchController(CT_SELECT, false);
    }
    return true;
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

void CMRBChildBoxController::Cut()
{
    CZentrelViewBase *view = GetView();
    if (!view || !CanCut() || rowsSelectedPositions(GetSelection()).empty())
        return;
    XPtr<CZTController> self(this);
    m_bSelectHeadOnLeave = false;
    CSelectEditCommands(view, GetModel()).Cut();
    if (GetView() == view)
        SwitchController(CT_SELECT, false);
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
