// The comment tool's commands while its editor is open (clipboard, undo and redo inside the
// editor, select all), the property agent that gives the edited text its font and shadow, the
// editor's writes through the document's chart model, and the editor's context menu.

#include "ZentrelClient/Controllers/CommentController.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "ZentrelClient/Controllers/ControllerHost.h"
#include "TessarinEdit/Editors/ZTEditor.h"
#include "TessarinEdit/View/SelChanger.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Texts/FormatTexts.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QCursor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace kvx {

// ---- the edited text's commands ----

bool CCommentController::CanCopy()
{
    return IsEditing() && m_pEditor->CanCopy();
}

bool CCommentController::CanPaste()
{
    return IsEditing() && m_pEditor->CanPaste();
}

bool CCommentController::CanDelete()
{
    return IsEditing() && m_pEditor->CanCut();
}

bool CCommentController::CanCut()
{
    return CanCopy() && CanDelete();
}

void CCommentController::Copy(bool)
{
    if (IsEditing())
        m_pEditor->DoCopy();
}

void CCommentController::Cut()
{
    if (IsEditing())
        m_pEditor->DoCut();
}

void CCommentController::Paste()
{
    if (IsEditing())
        m_pEditor->DoPaste();
}

void CCommentController::Delete(bool)
{
    if (IsEditing())
        m_pEditor->DoClear();
}

bool CCommentController::EditorUndo()
{
    return IsEditing() && m_pEditor->DoUndo();
}

bool CCommentController::EditorRedo()
{
    return IsEditing() && m_pEditor->DoRedo();
}

// The view's Undo and Redo ask these while the tool edits in place: the editor's own history
// first, then (the edit ended) the model's steps.
bool CCommentController::CanUndo()
{
    return IsEditing() && m_pEditor->CanUndo();
}

void CCommentController::Undo()
{
    if (CanUndo())
        EditorUndo();
}

bool CCommentController::CanRedo()
{
    return IsEditing() && m_pEditor->CanRedo();
}

void CCommentController::Redo()
{
    if (CanRedo())
        EditorRedo();
}

void CCommentController::SelectAll()
{
    if (IsEditing())
        m_pEditor->SelectAll();
}

void CCommentController::SetEditorFocus()
{
    if (m_pEditor && m_pEditor->GetControl())
        m_pEditor->GetControl()->setFocus();
}

bool CCommentController::HasCommand(unsigned id) const
{
    switch (id) {
    case nmCommand::kEditCut:
    case nmCommand::kEditCopy:
    case nmCommand::kEditPaste:
    case nmCommand::kEditClear:
    case nmCommand::kSelectAll:
        return true;
    default:
        return false;
    }
}

bool CCommentController::HandleUpdate(nmZTUI::Commands::CCmdUIState &state)
{
    bool enabled = false;
    switch (state.m_nID) {
    case nmCommand::kEditCut: enabled = CanCut(); break;
    case nmCommand::kEditCopy: enabled = CanCopy(); break;
    case nmCommand::kEditPaste: enabled = CanPaste(); break;
    case nmCommand::kEditClear: enabled = CanDelete(); break;
    case nmCommand::kSelectAll: enabled = CanSelectAll(); break;
    default: return false;
    }
    state.Enable(enabled);
    return true;
}

bool CCommentController::HandleCommand(unsigned id)
{
    XPtr<CZTController> self(this);
    switch (id) {
    case nmCommand::kEditCut: Cut(); return true;
    case nmCommand::kEditCopy: Copy(false); return true;
    case nmCommand::kEditPaste: Paste(); return true;
    case nmCommand::kEditClear: Delete(true); return true;
    case nmCommand::kSelectAll: SelectAll(); return true;
    default: return false;
    }
}

void CCommentController::ShowEditorMenu()
{
    // Asked from inside the editor's own event: the window shows the menu once that returned.
    if (IControllerHost *host = GetHost())
        host->PostControllerContextMenu();
}

void CCommentController::ShowContextMenu()
{
    // The window's menu request at the cursor: the window shows this tool's menu.
    CZentrelViewBase *view = GetView();
    QWidget *port = view ? view->viewport() : nullptr;
    if (!port)
        return;
    const QPoint global = QCursor::pos();
    QContextMenuEvent request(QContextMenuEvent::Mouse, port->mapFromGlobal(global), global);
    QApplication::sendEvent(port, &request);
}

// ---- the property agent ----

QString CCommentController::GetSheetTitle() const
{
    return formatString(nmFormatText::kCommentFontSheet);
}

void CCommentController::EnumProps(IXPropSink *sink, IXPropSelector *)
{
    if (!sink || !m_pEditor)
        return;
    XPropAuto<CTextStyleProp> style(CTextStyle::AllMembers);
    m_pEditor->GetTextStyle(style, true);
    sink->analyze(&style);
    XPropAuto<CTextShadowProp> shadow(CShadowStyle::AllMembers);
    m_pEditor->GetTextShadow(shadow);
    sink->analyze(&shadow);
}

bool CCommentController::SetXProp(XProperty *property)
{
    if (!property || !m_pEditor || IsAgentLocked())
        return false;
    bool applied = false;
    if (auto *style = dynamic_cast<CTextStyleProp *>(property)) {
        m_pEditor->SetTextStyle(*style, false);
        applied = true;
    } else if (auto *shadow = dynamic_cast<CTextShadowProp *>(property)) {
        m_pEditor->SetTextShadow(*shadow);
        applied = true;
    }
    // The format bars and sheets hear of it only when something was applied.
    if (applied)
        NotifySelectionChanged();
    SetEditorFocus();
    return applied;
}

// ---- the editor's writes ----

void CCommentController::NotifySelectionChanged()
{
    if (CZentrelViewBase *view = GetView())
        CZTSelChanger changes(view, false);
}

bool CCommentController::ApplyProperty(XProperty *property, XObj *object)
{
    CZTModel *model = GetModel();
    return model && property && object && model->ApplyObject(object, property, 0, this);
}

bool CCommentController::ApplyValue(XVariant &value, XObj *object)
{
    CZTModel *model = GetModel();
    return model && object && model->ChangeContents(value, object, 0, this);
}

} // namespace kvx
