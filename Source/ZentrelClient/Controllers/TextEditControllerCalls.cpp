// The in-place text editor's tool as the editor's owner (what the editor writes goes through
// the document's chart model), as the application's active editor, and the walk from one text
// object to the next with the editor's navigation keys.

#include "ZentrelClient/Controllers/TextEditController.h"

#include "ZentrelClient/Controllers/ControllerHost.h"
#include "Widgora/Links/LinkPropsDlg.h"

#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Boxes/ZTBoxNavigation.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "TessarinEdit/Editors/ZTEditor.h"
#include "TessarinEdit/View/SelChanger.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/ZTViewport.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Controllers/FieldPerson.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/ModelStepTexts.h"
#include "ZentrelClient/Texts/TextEditTexts.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QWidget>

namespace kvx {
namespace {

/// The person of the box whose field `field` is; none.
XPtr<XChPerson> textEditPersonOf(XChField *field)
{
    XPtr<XChPerson> person;
    XPtr<XChPosition> box;
    if (!field || !field->GetPosition(&box) || !box)
        return person;
    auto *position = dynamic_cast<CPosition *>(box.Get());
    if (position && position->Record())
        position->Record()->GetPerson(&person);
    return person;
}

} // namespace

// ---- the editor's owner ----

void CTextEditController::NotifySelectionChanged()
{
    if (CZentrelViewBase *view = GetView())
        CZTSelChanger changes(view, false);
}

bool CTextEditController::ApplyProperty(XProperty *property, XObj *object)
{
    CZTModel *model = GetModel();
    return model && property && object && model->ApplyObject(object, property, 0, this);
}

bool CTextEditController::ApplyValue(XVariant &value, XObj *object)
{
    CZTModel *model = GetModel();
    if (!model || !object)
        return false;
    // A box's field keeps its value in the person of the box.
    if (auto *field = dynamic_cast<XChField *>(object)) {
        if (XPtr<XChPerson> person = textEditPersonOf(field))
            return model->ChangePerson(person.Get(), field->GetId(), value);
        if (CFieldPerson::IsVacantPersonField(field)) {
            // The vacant box gets a new person for the value, in the same step (the edit's
            // own step, when open, is named for the person).
            const QString name = clientString(nmModelStepText::kNewPersonAssigned);
            CZTTransaction step(model, name, this);
            step.AddText(name, true);
            XPtr<XChPerson> made;
            if (!CFieldPerson::GivePerson(*model, field, GetProject(), &made) ||
                !model->ChangePerson(made.Get(), field->GetId(), value)) {
                step.Cancel();
                return false;
            }
            return !IsFailureCode(step.End());
        }
        XPtr<XChFieldVal> held;
        if (!field->GetFieldVal(&held) || !held)
            return false;
        return model->ChangeContents(value, held.Get(), 0, this);
    }
    return model->ChangeContents(value, object, 0, this);
}

void CTextEditController::EditNextItem(bool)
{
    // The editor asks from inside its own key handling: the move runs once that returned.
    Later([](CTextEditController &self) { self.MoveToItem(+1); });
}

void CTextEditController::EditPreviousItem()
{
    Later([](CTextEditController &self) { self.MoveToItem(-1); });
}

void CTextEditController::ShowEditorMenu()
{
    // Asked from inside the editor's own event: the window shows the menu once that returned.
    if (IControllerHost *host = GetHost())
        host->PostControllerContextMenu();
}

void CTextEditController::ShowContextMenu()
{
    // The chart window's context menu request at the pointer, which shows this tool's menu.
    CZentrelViewBase *view = GetView();
    QWidget *port = view ? view->viewport() : nullptr;
    if (!port || !IsEditing())
        return;
    const QPoint global = QCursor::pos();
    QContextMenuEvent request(QContextMenuEvent::Mouse, port->mapFromGlobal(global), global);
    QCoreApplication::sendEvent(port, &request);
}

bool CTextEditController::RunLinkDialog(QString &text, QString &address, bool textFixed)
{
    return ShowLinkPropsDlg(address, text, textFixed, GetView());
}

void CTextEditController::ApplyLink(XChField *field, const wchar_t *text, const wchar_t *address)
{
    CZTModel *model = GetModel();
    XPtr<XChFieldVal> held;
    if (!model || !field || !field->GetFieldVal(&held) || !held)
        return;
    CZTTransaction step(model, textEditString(nmTextEditText::kChangeLink), this);
    XVariant shown;
    shown.SetText(QString::fromWCharArray(text ? text : L""));
    if (!ApplyValue(shown, field)) {
        step.Cancel();
        return;
    }
    XPropAuto<CFieldValStyleProp> link(CFieldValStyle::mLink);
    link.m_link.SetText(QString::fromWCharArray(address ? address : L""));
    if (!model->ApplyObject(held.Get(), &link, 0, this))
        step.Cancel();
}

void CTextEditController::CloseEditor(CZTEditor *editor)
{
    if (!editor || editor != m_editor)
        return;
    Later([editor](CTextEditController &self) {
        if (self.m_editor != editor)
            return;
        if (self.EndEdit(true) != EEnd::Refused)
            self.ReturnToSelect();
    });
}

void CTextEditController::CopyText(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

bool CTextEditController::GetClipboardText(QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasText())
        return false;
    text = data->text();
    return true;
}

// ---- the application's active editor ----

bool CTextEditController::OnActivateEditor(XChartApp *)
{
    return true;
}

bool CTextEditController::OnDeActivateEditor(XChartApp *)
{
    if (m_closing)
        return false;
    m_registered = false;
    if (!m_editor)
        return true;
    XPtr<CTextEditController> self(this);
    // Another step is about to begin: the edit ends now. A text the field refuses is not
    // written (the field keeps its value), and the user hears why.
    m_yieldRefused = true;
    EndEdit(true);
    m_yieldRefused = false;
    // The select tool comes back once the step that asked has run.
    if (CZTViewport *viewport = GetViewport())
        viewport->RequestTool(CT_SELECT, false, true, 0);
    return true;
}

bool CTextEditController::IsActiveEditor() const
{
    return IsEditing();
}

bool CTextEditController::CanCloseEditor()
{
    return !m_closing;
}

bool CTextEditController::ElementChanging(XObj *, EReason)
{
    return true;
}

// ---- from one text object to the next ----

void CTextEditController::MoveToItem(int step)
{
    CZentrelViewBase *view = GetView();
    CZTElement *edited = GetEditedElement();
    if (!view || !edited) {
        ReturnToSelect();
        return;
    }
    CZTViewUpdator updator(view);
    CZTContentBox *node = textEditBoxOf(edited);
    CZTBox *box = node ? node->AsBox() : nullptr;
    if (!box) {
        // A free text, a title or a legend item: the edit ends.
        if (EndEdit(true) != EEnd::Refused)
            ReturnToSelect();
        return;
    }
    // What comes next, by its model objects: the end of the edit may lay the boxes out anew.
    auto *label = static_cast<CZTLabel *>(edited);
    CZTBoxFields fields(*box);
    CZTLabel *next = step > 0 ? fields.GetNextLabelOrField(label, true)
                              : fields.GetPrevLabelOrField(label, true);
    if (next && next->IsPicture())
        next = nullptr;
    // Without another text in the box: the next box's first text, or the previous box's last.
    if (!next) {
        CZTBoxNavigation boxes(*box);
        CZTBox *neighbour = step > 0 ? boxes.GetNextBox(true, false) : boxes.GetPrevBox(true, false);
        next = neighbour ? textEditFirstText(*neighbour, step < 0) : nullptr;
    }
    XChField *nextField = next && next->GetType() == zteField
                              ? static_cast<CZTField *>(next)->GetXField()
                              : nullptr;
    const int nextFieldId = nextField ? nextField->GetId() : -1;
    const short nextOrder = next ? next->GetOrder() : -1;
    CZTContentBox *nextBox = next ? next->GetContentBox() : nullptr;
    XPtr<XChPosition> position(nextBox ? nextBox->GetRecord() : nullptr);
    const bool otherBox = nextBox != node;
    if (EndEdit(true) == EEnd::Refused)
        return;
    CZTElement *target = nullptr;
    if (nextFieldId >= 0) {
        target = FieldOfBox(position.Get(), nextFieldId);
    } else if (position) {
        CChartFinder *finder = textEditFinder(view);
        auto *again = finder ? dynamic_cast<CZTGroupBox *>(finder->Find(position.Get(), true))
                             : nullptr;
        target = again && again->AsBox() ? CZTBoxFields(*again->AsBox()).GetLabel(nextOrder)
                                         : nullptr;
    }
    // The box moved to is selected alone.
    if (CZTContentBox *targetBox = otherBox ? textEditBoxOf(target) : nullptr)
        view->SetActiveElement(targetBox, true, true, true, true);
    if (!target || !OpenEditor(target, CZTEditor::smSelectAll, QPoint(), 0, 0))
        ReturnToSelect();
}

} // namespace kvx
