#include "ZentrelClient/Controllers/PersonsController.h"

#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Position/Position.h"
#include "Panovex/ChartView/XObjList.h"
#include "Sharvel/Document/ZentrelDocBase.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChRecord.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Clipboard/BoxClipboard.h"
#include "ZentrelClient/Clipboard/ChartOleDropSource.h"
#include "ZentrelClient/Clipboard/PersonPaste.h"
#include "ZentrelClient/Clipboard/ScratchDocument.h"
#include "ZentrelClient/Clipboard/ScratchDocuments.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/SelectControllerBoxes.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/FieldToolTexts.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QWidget>

namespace kvx {
namespace {

CPersonsController *g_dragging = nullptr;

CPersonsController::DragRunner &personsDragRunner()
{
    static CPersonsController::DragRunner runner;
    return runner;
}

XChPosition *personsPositionOf(CZTElement *box)
{
    auto *node = dynamic_cast<CZTGroupBox *>(box);
    return node ? node->GetRecord() : nullptr;
}

} // namespace

CPersonsController::CPersonsController() = default;

CPersonsController::~CPersonsController()
{
    if (g_dragging == this)
        g_dragging = nullptr;
}

CPersonsController::DragRunner CPersonsController::SetDragRunner(DragRunner runner)
{
    DragRunner before = std::move(personsDragRunner());
    personsDragRunner() = std::move(runner);
    return before;
}

CPersonsController *CPersonsController::DragInProgress()
{
    return g_dragging;
}

XChPerson *CPersonsController::PersonOf(XChPosition *position)
{
    CPosition *box = CPosition::Of(position);
    XPtr<XChPerson> person;
    if (!box || !box->Record() || !box->Record()->GetPerson(&person))
        return nullptr;
    return person.Get(); // the scenario keeps it
}

bool CPersonsController::Attach(QWidget *window, nmMCV::CViewport *viewport)
{
    const bool attached = CSecondSelController::Attach(window, viewport);
    CZentrelViewBase *view = GetView();
    CZTSelection *selection = GetSelection();
    if (!attached || !view || !selection)
        return attached;
    // Attached once more (the window adopting the tool again) the type before it stays kept.
    if (selection->GetSelectionType() != CZTSelection::stPersons)
        m_nSavedSelectionType = selection->GetSelectionType();
    selection->SetSelectionType(CZTSelection::stPersons);
    CZTElement *active = selection->GetActiveElement();
    CZTElement *box = nullptr;
    if (active && active->GetType() == zteBox)
        box = CSelectControllerBoxes::BoxOf(active);
    else if (active && active->GetType() == zteField)
        box = static_cast<CZTField *>(active)->GetContentBox();
    if (box && box == active && selection->GetSelectionList().GetCount() == 1) {
        view->RedrawElement(box); // the box alone stays where the user sees it
    } else if (box) {
        view->SetActiveElement(box, true, true, true, true);
        view->RedrawElement(box);
    } else {
        ClearSelection(true);
    }
    return attached;
}

void CPersonsController::OnDeactivate(CONTROLLER_TYPE_ENUM)
{
    CZTSelection *selection = GetSelection();
    if (!selection)
        return;
    selection->SetSelectionType(CZTSelection::ESelectionType(m_nSavedSelectionType));
    if (CZentrelViewBase *view = GetView(); view && selection->GetActiveElement())
        view->RedrawElement(selection->GetActiveElement());
}

CZTElement *CPersonsController::BoxAt(QPoint point) const
{
    CHitTestInfo hit;
    if (!HitTest(point, hit) || !hit.GetHitElement() || hit.GetHitElement()->GetType() != zteBox)
        return nullptr;
    return CSelectControllerBoxes::BoxOf(hit.GetHitElement());
}

bool CPersonsController::UpdateCursor(QPoint point)
{
    if (!IsPointOverChart(point, false))
        return false;
    CZTElement *box = BoxAt(point);
    if (!box || !PersonOf(personsPositionOf(box)))
        return false;
    // The person that may be taken: the tool's own cursor.
    SetCursor({Qt::OpenHandCursor, kPersonCursor});
    return true;
}

XChPosition *CPersonsController::ActivePosition() const
{
    CZTElement *active = IsSelectionEmpty() ? nullptr : GetActiveElement();
    return active && active->GetType() == zteBox
               ? personsPositionOf(CSelectControllerBoxes::BoxOf(active))
               : nullptr;
}

bool CPersonsController::CanCopy()
{
    return GetModel() && PersonOf(ActivePosition());
}

bool CPersonsController::CanDelete()
{
    return GetModel() && !IsReadOnly() && IsChartEditable() && PersonOf(ActivePosition());
}

std::unique_ptr<QMimeData> CPersonsController::PersonData(XChPerson *person) const
{
    CZTModel *model = GetModel();
    if (!person || !model || CZentrelDocBase::m_cfPersons.isEmpty())
        return nullptr;
    nmZTUI::View::CXObjList persons;
    persons.AddTail(person);
    std::unique_ptr<CScratchDocument> scratch =
        CScratchDocuments::FromPersons(&persons, model->GetProject(), false);
    const QByteArray bytes = scratch ? CBoxClipboard::WriteBox(*scratch) : QByteArray();
    if (bytes.isEmpty())
        return nullptr;
    auto data = std::make_unique<QMimeData>();
    data->setData(CZentrelDocBase::m_cfPersons, bytes);
    return data;
}

void CPersonsController::Copy(bool)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard || !CanCopy())
        return;
    if (std::unique_ptr<QMimeData> data = PersonData(PersonOf(ActivePosition())))
        clipboard->setMimeData(data.release());
}

bool CPersonsController::CanPaste()
{
    return IsChartEditable() && CPersonPaste(GetView(), GetModel()).CanPaste(ActivePosition());
}

void CPersonsController::Paste()
{
    XChPosition *target = CanPaste() ? ActivePosition() : nullptr;
    if (!target)
        return;
    XPtr<XChPosition> keep(target);
    // The box that took the person stays the active one.
    if (CPersonPaste::Pasted(CPersonPaste(GetView(), GetModel()).Paste(target)))
        if (CZTGroupBox *box = CControllerChart::FindBox(GetView(), target))
            GetView()->SetActiveElement(box, true, true, true, true);
}

void CPersonsController::Cut()
{
    CZTModel *model = GetModel();
    if (!model || !CanCut())
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    std::unique_ptr<QMimeData> data = PersonData(PersonOf(ActivePosition()));
    if (!clipboard || !data)
        return; // nothing to put on the clipboard: the box keeps its person
    XPtr<CZTController> self(this);
    CZTTransaction step(model, nmFieldToolText::text(nmFieldToolText::kCutPerson), this);
    clipboard->setMimeData(data.release());
    Delete(false);
    if (PersonOf(ActivePosition()))
        step.Cancel(); // the box kept its person: nothing cut
}

void CPersonsController::Delete(bool)
{
    if (CanDelete())
        GetModel()->SetPositionPerson(nullptr, ActivePosition());
}

bool CPersonsController::OnLButtonDown(Qt::KeyboardModifiers, QPoint point)
{
    CZentrelViewBase *view = GetView();
    if (!view || !GetChart() || !IsPointOverChart(point, false))
        return true;
    CHitTestInfo hit;
    if (HitTest(point, hit) && hit.GetHitElement() && hit.GetElHitTestInfo()) {
        const int code = int(hit.GetElHitTestInfo()->GetType());
        if (code == htExpand || code == htCollapse || code == htDownDrill || code == htUpDrill) {
            view->DoLButtonDown(0, {point.x(), point.y()});
            return true;
        }
    }
    m_armedSource = nullptr;
    if (CZTElement *box = BoxAt(point)) {
        XChPosition *position = personsPositionOf(box);
        view->SetActiveElement(box, true, true, true, true);
        if (PersonOf(position)) {
            m_armedSource = position;
            ArmDrag(point);
        }
    }
    return true;
}

bool CPersonsController::OnLButtonDblClk(Qt::KeyboardModifiers modifiers, QPoint point)
{
    CZentrelViewBase *view = GetView();
    if (CZTElement *box = view ? BoxAt(point) : nullptr) {
        view->SetActiveElement(box, true, true, true, true);
        return true;
    }
    return CSecondSelController::OnLButtonDblClk(modifiers, point);
}

bool CPersonsController::OnRButtonDown(Qt::KeyboardModifiers modifiers, QPoint point)
{
    CZentrelViewBase *view = GetView();
    CHitTestInfo hit;
    if (view && HitTest(point, hit) && hit.GetHitElement())
        if (CZTElement *element = CSelectControllerBoxes::BoxOf(hit.GetHitElement()))
            view->SetActiveElement(element, true, true, true, true);
    return CSecondSelController::OnRButtonDown(modifiers, point);
}

bool CPersonsController::OnKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    using EStep = CSelectControllerBoxes::EStep;
    CZentrelViewBase *view = GetView();
    CZTElement *active = GetActiveElement();
    CZTElement *box = active && active->GetType() == zteBox ? active : nullptr;
    if (!view || !box)
        return CSecondSelController::OnKeyDown(key, modifiers);
    EStep step = EStep::Next;
    if (CSelectControllerBoxes::StepOfKey(key, modifiers & Qt::ShiftModifier, step)) {
        if (CZTElement *next = CSelectControllerBoxes::Travel(box, step); next && next != box)
            view->SetActiveElement(next, true, true, true, true);
        return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return CSecondSelController::OnKeyDown(key, modifiers);
    if (!(modifiers & Qt::ControlModifier))
        EditText();
    return true;
}

bool CPersonsController::StartDrag(QPoint point)
{
    CZentrelViewBase *view = GetView();
    // The box pressed on; else the one at the point.
    XChPosition *source = m_armedSource ? m_armedSource.Get()
                          : view && GetModel() ? personsPositionOf(BoxAt(point))
                                               : nullptr;
    XChPerson *person = view && GetModel() ? PersonOf(source) : nullptr;
    if (!person)
        return false;
    std::unique_ptr<QMimeData> data = PersonData(person);
    if (!data)
        return false;
    XPtr<CZTController> self(this);
    XPtr<XChPosition> keep(source);
    m_armedSource = nullptr;
    m_dragSource = source;
    g_dragging = this;
    QWidget *port = view->viewport();
    Qt::DropAction done = Qt::IgnoreAction;
    if (personsDragRunner()) {
        done = personsDragRunner()(port, std::move(data), point);
    } else {
        CChartOleDropSource drag;
        done = drag.Run(port, std::move(data), Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    }
    if (g_dragging == this)
        g_dragging = nullptr;
    m_dragSource = nullptr;
    return done != Qt::IgnoreAction;
}

bool CPersonsController::DropPerson(QPoint point)
{
    CZTModel *model = GetModel();
    XChPosition *source = m_dragSource;
    XChPerson *person = PersonOf(source);
    CZTElement *box = model && !IsReadOnly() && !IsMasterPageMode() ? BoxAt(point) : nullptr;
    XChPosition *target = personsPositionOf(box);
    if (!person || !target || target == source)
        return false;
    XPtr<XChPerson> moved(person);
    // The source is made vacant only once the target took the person: the same step.
    CZTTransaction step(model, nmFieldToolText::text(nmFieldToolText::kMovePerson), GetView());
    if (!model->SetPositionPerson(moved.Get(), target) || PersonOf(target) != moved.Get() ||
        !model->SetPositionPerson(nullptr, source)) {
        step.Cancel();
        return false;
    }
    const int result = step.End();
    return result >= 0 && result <= 9;
}

} // namespace kvx
