// The in-place text editor's tool: its start from the viewport's pending target, the end of an
// edit as one step, and the clicks and keys on the view while it is current.

#include "ZentrelClient/Controllers/TextEditController.h"

#include "ZentrelClient/Controllers/FieldPerson.h"

#include "Panovex/App/ChartAppImpl.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Platform/Prompter/Prompter.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/Boxes/BoxHitTestInfo.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/Views/ZTEditActions.h"
#include "TessarinEdit/Editors/ZTEditor.h"
#include "TessarinEdit/Editors/ZTFieldRichEditor.h"
#include "TessarinEdit/Validators/ZTEditFieldValidator.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "TessarinEdit/XRichEdit.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/ZTViewport.h"
#include "ZentrelClient/Model/StepContinuation.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/TextEditTexts.h"

#include <QtCore/QTimer>
#include <QtGui/QTextDocument>
#include <QtWidgets/QWidget>

namespace kvx {
namespace {

/// The application services object of `project`: the one it was made with, else the
/// process's.
XChartApp *textEditApp(XProject *project)
{
    if (XIFHolder *holder = project ? project->GetHolder() : nullptr)
        if (XChartApp *app = holder->getApp())
            return app;
    return CChartAppImpl::CurrentApp();
}

} // namespace

CZTContentBox *textEditBoxOf(CZTElement *element)
{
    const int type = element ? element->GetType() : 0;
    if (type != zteField && type != zteLabel)
        return nullptr;
    return static_cast<CZTLabel *>(element)->GetContentBox();
}

CChartFinder *textEditFinder(const CZTView *view)
{
    IElementHost *chart = CControllerChart::Elements(view);
    return chart ? dynamic_cast<CChartFinder *>(&chart->Finder()) : nullptr;
}

CZTField *textEditFirstText(CZTBox &box, bool last)
{
    CZTBoxFields fields(box);
    if (last) {
        for (CZTLabel *label = fields.GetLastField(); label;
             label = fields.GetPrevLabelOrField(label, false, nullptr, nullptr, 1, true))
            if (!label->IsPicture())
                return dynamic_cast<CZTField *>(label);
        return nullptr;
    }
    for (CZTLabel *label = fields.GetFirstField(); label;
         label = fields.GetNextLabelOrField(label, false, nullptr, nullptr, 1, true))
        if (!label->IsPicture())
            return dynamic_cast<CZTField *>(label);
    return nullptr;
}

namespace {

} // namespace

CTextEditController::CTextEditController() = default;

CTextEditController::~CTextEditController()
{
    // A view that goes locks its tool first: its edit is not written then.
    EndEdit(!IsAgentLocked());
    if (m_registered) {
        m_registered = false;
        g_fnForceCloseActiveEditor();
    }
}

bool CTextEditController::Attach(QWidget *window, nmMCV::CViewport *viewport)
{
    const bool attached = CZTController::Attach(window, viewport);
    XChartApp *app = attached ? textEditApp(GetProject()) : nullptr;
    // The one active editor of the application: another one that refuses to close keeps it.
    if (app && app->ActivateNewZTEditor(this) == this) {
        m_registered = true;
        if (BeginEdit())
            return true;
    }
    // Nothing to edit: the select tool comes back, and this tool is let go with the switch.
    if (auto *port = dynamic_cast<CZTViewport *>(viewport))
        port->RequestTool(CT_SELECT, true, true, 0);
    return false;
}

CZTElement *CTextEditController::GetEditedElement() const
{
    return m_editor ? m_editor->GetEditElement() : nullptr;
}

bool CTextEditController::IsEditing() const
{
    return m_editor && m_editor->IsEditorActive();
}

CZTFieldRichEditor *CTextEditController::FieldEditor() const
{
    return dynamic_cast<CZTFieldRichEditor *>(m_editor);
}

CZTElement *CTextEditController::TextTarget(CZTElement *element, const QPoint *point) const
{
    auto *node = element && element->GetType() == zteBox ? dynamic_cast<CZTGroupBox *>(element)
                                                          : nullptr;
    CZTBox *box = node ? node->AsBox() : nullptr;
    if (!box)
        return element;
    if (point) {
        CHitTestInfo hit;
        if (HitTest(*point, hit) && hit.GetHitElement() == element)
            if (auto *detail = dynamic_cast<CBoxHitTestInfo *>(hit.GetElHitTestInfo());
                detail && detail->m_element && !detail->m_element->IsPicture())
                return detail->m_element;
    }
    // The box's first field that is not a picture, in display order.
    return textEditFirstText(*box, false);
}

bool CTextEditController::BeginEdit()
{
    if (EndEdit(true) == EEnd::Refused)
        return false;
    CZTViewport *viewport = GetViewport();
    CChartFinder *finder = textEditFinder(GetView());
    if (!viewport || !finder || !viewport->EditorInfo().HasTarget())
        return false;
    // The pending target is taken: a later request needs one of its own.
    CTextEditorInfo &info = viewport->EditorInfo();
    CZTElement *element = info.Label() ? info.Label() : finder->Find(info.Object(), true);
    const int requestedMode = info.Mode();
    const QPoint point(info.Width(), info.Height());
    const int character = info.A();
    const int data = info.B();
    info.Clear();
    SetStatusText(0, QString());

    const bool atPoint = requestedMode == CZTEditor::smAtClick;
    element = TextTarget(element, atPoint ? &point : nullptr);
    // A typed first character takes the place of the text: the editor opens holding it.
    int mode = requestedMode;
    if (character != 0 && mode != CZTEditor::smRange)
        mode = CZTEditor::smSelectAll;
    if (!element || !OpenEditor(element, mode, point, character, data)) {
        return false;
    }
    if (CXPropInfo *catalogue = CXPropInfo::getGlobalPropInfo())
        catalogue->setPropAgent(this);
    return true;
}

bool CTextEditController::OpenEditor(CZTElement *element, int mode, QPoint point, int character,
                                     int data)
{
    CZentrelViewBase *view = GetView();
    if (!view || !element)
        return false;
    // A person's field of a vacant box opens only when the edit may give the box a person.
    if (auto *field = dynamic_cast<CZTField *>(element);
        field && !CFieldPerson::CanEdit(field->GetXField(), GetProject()))
        return false;
    CZTEditor *editor = element->CreateEditor(view);
    if (!editor)
        return false;
    editor->SetStartChar(character, data);
    editor->SetStartSelection(mode, point.x(), point.y());
    editor->SetChangesController(this);
    editor->SetZoomFactor(view->GetZoomLevel());
    m_editor = editor;
    m_editView = view;
    m_editedObject = element->GetXObj();
    m_editedBox = textEditBoxOf(element);
    m_editedPosition = m_editedBox ? m_editedBox->GetRecord() : nullptr;
    auto *freeBox = dynamic_cast<CZTFreeObjBox *>(element);
    m_justCreated = freeBox && freeBox->IsJustCreated();
    QWidget *control = editor->CreateControlWindow(view, true);
    if (!control) {
        m_editor = nullptr;
        m_editedObject.Release();
        m_editedBox = nullptr;
        m_editedPosition.Release();
        editor->SetEditMode(false);
        delete editor;
        view->SetEditElem(nullptr);
        return false;
    }
    m_editedFieldId = -1;
    control->setFocus();
    return true;
}

CZTField *CTextEditController::FieldOfBox(XChPosition *position, int fieldId) const
{
    CChartFinder *finder = textEditFinder(GetView());
    auto *node = finder && position ? dynamic_cast<CZTGroupBox *>(finder->Find(position, true))
                                    : nullptr;
    CZTBox *box = node ? node->AsBox() : nullptr;
    if (!box)
        return nullptr;
    // By the field's id: a field that keeps its design's looks is shown through a stand-in
    // that a new layout of the box makes anew.
    CZTBoxFields fields(*box);
    for (CZTLabel *label = fields.GetFirstField(); label;
         label = fields.GetNextLabelOrField(label, true, nullptr, nullptr, 1, true)) {
        auto *field = dynamic_cast<CZTField *>(label);
        if (field && field->GetXField() && field->GetXField()->GetId() == fieldId)
            return field;
    }
    return nullptr;
}

bool CTextEditController::IsEditedElementShown() const
{
    CChartFinder *finder = textEditFinder(GetView() ? GetView() : m_editView.data());
    if (!finder || !m_editor)
        return false;
    CZTElement *edited = m_editor->GetEditElement();
    if (m_editedObject)
        return finder->Find(m_editedObject.Get(), true) == edited;
    // A label keeps no model object of its own: its box must still be the chart's.
    CZTContentBox *box = m_editedBox;
    XChPosition *position = m_editedPosition.Get();
    return box && position && finder->Find(position, true) == box;
}

bool CTextEditController::IsTextRefused() const
{
    auto *typed = m_editor ? dynamic_cast<CZTEditFieldValidator *>(m_editor->GetValidator())
                           : nullptr;
    auto *control = m_editor ? dynamic_cast<CXRichEdit *>(m_editor->GetControl()) : nullptr;
    if (!typed || typed->IsReadOnly() || !control || !control->document()->isModified())
        return false;
    XVariant value;
    return !typed->GetValue(value);
}

void CTextEditController::ShowRefusal(bool kept)
{
    CZentrelViewBase *view = GetView();
    const std::uint32_t text = kept ? nmTextEditText::kTextRefused : nmTextEditText::kTextDropped;
    zt::platform::numberedMessage(text, view, textEditString(text),
                                  textEditString(nmTextEditText::kTextRefusedCaption),
                                  zt::platform::MB_OK, zt::platform::MB_ICONWARNING);
    if (m_editor && m_editor->GetControl())
        m_editor->GetControl()->setFocus();
}

CTextEditController::EEnd CTextEditController::EndEdit(bool commit)
{
    // Without an editor nothing is reached: the tool may go with a view being destroyed.
    if (!m_editor)
        return EEnd::NoEditor;
    CZentrelViewBase *view = GetView() ? GetView() : m_editView.data();
    CZTModel *model = GetModel();
    // The element went meanwhile: nothing of the edit can be written, and the editor must not
    // reach the element it kept.
    const bool shown = view && IsEditedElementShown();
    if (commit && shown && IsTextRefused()) {
        ShowRefusal(!m_yieldRefused);
        // Closed from outside, the rest of the edit is written and the field keeps its value.
        if (!m_yieldRefused)
            return EEnd::Refused;
    }
    m_closing = true;
    QWidget *control = m_editor->GetControl();
    const bool hadFocus = control && control->hasFocus();
    CZTEditor *editor = m_editor;
    m_editor = nullptr;
    editor->HideEditor();
    bool removeNew = false;
    if (shown) {
        editor->SetEditMode(false);
        view->SetEditElem(nullptr);
        if (commit && model) {
            QString name = CZTEditActions::Name(EZTEditAction::ChangeText);
            if (auto *rich = dynamic_cast<CZTRichEditor *>(editor)) {
                const int flags = rich->GetModifyFlags();
                if (flags & CZTFieldRichEditor::mfBorder)
                    name = textEditString(nmTextEditText::kFieldBorderStep);
                else if (flags & CZTFieldRichEditor::mfFill)
                    name = textEditString(nmTextEditText::kFieldFillStep);
            }
            CZTTransaction step(model, name, this);
            if (auto *field = FieldEditor())
                field->InvalidateBox();
            const bool changed = editor->Update();
            if (m_justCreated) {
                if (auto *freeBox = dynamic_cast<CZTFreeObjBox *>(editor->GetEditElement()))
                    freeBox->SetJustCreated(false);
                removeNew = !changed;
            }
            step.End();
            // The first text typed into what a command just made is part of its step.
            if (changed)
                model->Continuation().Continue(dynamic_cast<XChProject *>(model->GetProject()),
                                               m_editedObject.Get());
        }
    } else if (view) {
        view->SetEditElem(nullptr);
    }
    delete editor;
    m_editedObject.Release();
    m_editedBox = nullptr;
    m_editedPosition.Release();
    m_justCreated = false;
    m_editedFieldId = -1;
    if (hadFocus && view)
        view->setFocus();
    m_closing = false;
    if (removeNew && view && model) {
        // The new text was left empty: the step that made it is taken back.
        view->ClearSelection(true, true, true);
        model->Undo();
    }
    return shown ? EEnd::Committed : EEnd::Vanished;
}

void CTextEditController::StartEditing(CZTElement *element, const int *size, int mode, int a,
                                       int b)
{
    CZTViewport *viewport = GetViewport();
    if (!viewport || !element)
        return;
    XPtr<CZTController> self(this);
    if (EndEdit(true) == EEnd::Refused)
        return;
    // The viewport's rule for a start without a point.
    viewport->EditorInfo().Set(element, size, mode == 0 && !size ? 2 : mode, a, b);
    if (BeginEdit())
        NotifySelectionChanged();
    else
        ReturnToSelect();
}

void CTextEditController::OnDeactivate(CONTROLLER_TYPE_ENUM next)
{
    (void)next;
    EndEdit(true);
}

template <typename Call> void CTextEditController::Later(Call call)
{
    CZentrelViewBase *view = GetView();
    if (!view)
        return;
    XPtr<CTextEditController> self(this);
    QTimer::singleShot(0, view, [self, call] { call(*self); });
}

// ---- the clicks and keys on the view ----

bool CTextEditController::UpdateCursor(QPoint point)
{
    CZTContentBox *box = textEditBoxOf(GetEditedElement());
    CHitTestInfo hit;
    if (!box || !HitTest(point, hit) || hit.GetHitElement() != box)
        return false;
    auto *detail = dynamic_cast<CBoxHitTestInfo *>(hit.GetElHitTestInfo());
    if (!detail || !detail->m_element || detail->m_element->IsPicture())
        return false;
    SetSystemCursor(Qt::IBeamCursor);
    return true;
}

bool CTextEditController::OnLButtonDown(Qt::KeyboardModifiers, QPoint point)
{
    CZentrelViewBase *view = GetView();
    if (!view)
        return true;
    XPtr<CZTController> self(this);
    CZTViewUpdator updator(view);
    CHitTestInfo hit;
    const bool hitSomething = HitTest(point, hit) && hit.GetHitElement();
    CZTContentBox *editedBox = textEditBoxOf(GetEditedElement());
    if (m_editor && hitSomething && editedBox && hit.GetHitElement() == editedBox) {
        auto *detail = dynamic_cast<CBoxHitTestInfo *>(hit.GetElHitTestInfo());
        CZTLabel *label = detail ? detail->m_element : nullptr;
        if (label == GetEditedElement())
            return true; // beside the editor's window, on its own text: it goes on
        if (label && !label->IsPicture() && label->GetType() == zteField) {
            // Another field of the box being edited: the editor moves there, the tool stays.
            XChField *field = static_cast<CZTField *>(label)->GetXField();
            const int fieldId = field ? field->GetId() : -1;
            XPtr<XChPosition> position(editedBox->GetRecord());
            if (EndEdit(true) == EEnd::Refused)
                return true;
            CZTElement *next = FieldOfBox(position.Get(), fieldId);
            if (!next || !OpenEditor(next, CZTEditor::smAtClick, point, 0, 0))
                ReturnToSelect();
            return true;
        }
    }
    if (m_editor && EndEdit(true) == EEnd::Refused)
        return true;
    // Outside the edit: what the click hits is selected (nothing hit: the selection empties)
    // and the select tool returns.
    CHitTestInfo after;
    if (HitTest(point, after) && after.GetHitElement())
        view->SetActiveElement(after.GetHitElement(), true, true, true, true);
    else
        ClearSelection(false);
    ReturnToSelect();
    return true;
}

bool CTextEditController::OnLButtonDblClk(Qt::KeyboardModifiers modifiers, QPoint point)
{
    XPtr<CZTController> self(this);
    if (m_editor && EndEdit(true) == EEnd::Refused)
        return true;
    return CZTController::OnLButtonDblClk(modifiers, point);
}

bool CTextEditController::OnKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Escape) {
        // The typed text is kept; the tool stays without an editor until the next click.
        EndEdit(true);
        return true;
    }
    return CZTController::OnKeyDown(key, modifiers);
}

unsigned CTextEditController::GetContextMenuId() const
{
    return IsEditing() ? kContextMenu : 0;
}

} // namespace kvx
