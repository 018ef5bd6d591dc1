// The in-place text editor's tool: the edited text's commands (clipboard, undo and redo inside
// the editor, select all, links, dates, auto-text tags) and the property agent that gives the
// text being edited its font and shadow.

#include "ZentrelClient/Controllers/TextEditController.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/Editors/ZTEditor.h"
#include "TessarinEdit/Editors/ZTFieldRichEditor.h"
#include "TessarinEdit/View/SelChanger.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "ZentrelClient/Controllers/ChartLinks.h"
#include "ZentrelClient/Controllers/ZTViewport.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Texts/TextEditTexts.h"

#include <QtWidgets/QWidget>

#include <array>

namespace kvx {
namespace {

/// The first and last auto-text tag commands (their index is the id less the first).
constexpr unsigned kFirstTag = nmCommand::kAutoTextPage;
constexpr unsigned kLastTag = nmCommand::kAutoTextSubChartNumber;

/// Whether the edited field cannot be written (a computed field, a label).
bool textEditReadOnly(CZTEditor *editor)
{
    return !editor || editor->IsReadOnly();
}

} // namespace

// ---- the edited text's commands ----

bool CTextEditController::CanCopy()
{
    return IsEditing() && m_editor->CanCopy();
}

bool CTextEditController::CanPaste()
{
    return IsEditing() && m_editor->CanPaste() && !textEditReadOnly(m_editor);
}

bool CTextEditController::CanDelete()
{
    return IsEditing() && m_editor->CanCut() && !textEditReadOnly(m_editor);
}

bool CTextEditController::CanCut()
{
    return CanCopy() && CanDelete();
}

void CTextEditController::Copy(bool)
{
    if (IsEditing())
        m_editor->DoCopy();
}

void CTextEditController::Cut()
{
    if (IsEditing())
        m_editor->DoCut();
}

void CTextEditController::Paste()
{
    if (IsEditing())
        m_editor->DoPaste();
}

void CTextEditController::Delete(bool)
{
    if (IsEditing())
        m_editor->DoClear();
}

bool CTextEditController::CanUndo()
{
    return IsEditing() && m_editor->CanUndo();
}

void CTextEditController::Undo()
{
    if (CanUndo())
        m_editor->DoUndo();
}

bool CTextEditController::CanRedo()
{
    return IsEditing() && m_editor->CanRedo();
}

void CTextEditController::Redo()
{
    if (CanRedo())
        m_editor->DoRedo();
}

bool CTextEditController::CanSelectAll()
{
    return IsEditing();
}

void CTextEditController::SelectAll()
{
    if (IsEditing())
        m_editor->SelectAll();
}

bool CTextEditController::CanOpenHyperlink()
{
    QString link;
    return IsEditing() && m_editor->GetLink(link) && !link.isEmpty();
}

void CTextEditController::OpenHyperlink()
{
    QString link;
    if (!IsEditing() || !m_editor->GetLink(link) || link.isEmpty())
        return;
    // The system's links and chart files open as documents; of the rest only what the link
    // opener allows opens at once, another scheme asks first, a local program never runs.
    CZentrelViewBase *view = GetView();
    CZTModel *model = GetModel();
    CChartLinks::Open(model ? model->GetDocument() : nullptr, dynamic_cast<CZTView *>(view), view,
                      link, nullptr);
}

bool CTextEditController::CanEditHyperlink()
{
    QString link;
    return IsEditing() && m_editor->GetLink(link);
}

void CTextEditController::EditHyperlink()
{
    if (CanEditHyperlink())
        m_editor->EditLink();
}

bool CTextEditController::CanCopyHyperlink()
{
    return CanOpenHyperlink();
}

void CTextEditController::CopyHyperlink()
{
    QString link;
    if (IsEditing() && m_editor->GetLink(link) && !link.isEmpty())
        CopyText(link);
}

bool CTextEditController::CanFormatDate()
{
    return IsEditing() && m_editor->CanFormatAutoTextTag();
}

void CTextEditController::FormatDate()
{
    if (CanFormatDate())
        m_editor->FormatAutoTextTag();
}

bool CTextEditController::CanInsertTag(int index)
{
    return IsEditing() && index >= 0 && index <= int(kLastTag - kFirstTag) &&
           m_editor->IsAutoTextEnabled();
}

void CTextEditController::InsertTag(int index)
{
    if (CanInsertTag(index))
        m_editor->InsertAutoTextTag(index);
}

void CTextEditController::FocusEditor()
{
    if (m_editor && m_editor->GetControl())
        m_editor->GetControl()->setFocus();
}

void CTextEditController::AdjustEditor()
{
    if (m_editor)
        m_editor->AdjustEditor();
}

// ---- the controller's level of the command route ----

bool CTextEditController::HasCommand(unsigned id) const
{
    switch (id) {
    case nmCommand::kEditCut:
    case nmCommand::kEditCopy:
    case nmCommand::kEditPaste:
    case nmCommand::kEditClear:
    case nmCommand::kSelectAll:
    case nmCommand::kQuickUndo:
    case nmCommand::kQuickRedo:
    case nmCommand::kEditHyperlink:
        return true;
    default:
        return id >= kFirstTag && id <= kLastTag;
    }
}

bool CTextEditController::HandleUpdate(nmZTUI::Commands::CCmdUIState &state)
{
    const unsigned id = state.m_nID;
    if (!HasCommand(id))
        return false;
    bool enabled = false;
    switch (id) {
    case nmCommand::kEditCut: enabled = CanCut(); break;
    case nmCommand::kEditCopy: enabled = CanCopy(); break;
    case nmCommand::kEditPaste: enabled = CanPaste(); break;
    case nmCommand::kEditClear: enabled = CanDelete(); break;
    case nmCommand::kSelectAll: enabled = CanSelectAll(); break;
    // Past the editor's own history the model's steps are undone and redone.
    case nmCommand::kQuickUndo: enabled = CanUndo() || GetModel(); break;
    case nmCommand::kQuickRedo: enabled = CanRedo() || GetModel(); break;
    case nmCommand::kEditHyperlink: enabled = CanEditHyperlink(); break;
    default: enabled = CanInsertTag(int(id - kFirstTag)); break;
    }
    state.Enable(enabled);
    return true;
}

bool CTextEditController::HandleCommand(unsigned id)
{
    XPtr<CZTController> self(this);
    switch (id) {
    case nmCommand::kEditCut: Cut(); return true;
    case nmCommand::kEditCopy: Copy(false); return true;
    case nmCommand::kEditPaste: Paste(); return true;
    case nmCommand::kEditClear: Delete(true); return true;
    case nmCommand::kSelectAll: SelectAll(); return true;
    case nmCommand::kQuickUndo:
    case nmCommand::kQuickRedo: {
        const bool undo = id == nmCommand::kQuickUndo;
        if (undo ? CanUndo() : CanRedo()) {
            undo ? Undo() : Redo();
            return true;
        }
        // The edit ends (the select tool returns) and the model's step goes back or forth.
        CZTModel *model = GetModel();
        ReturnToSelect();
        if (model)
            undo ? model->Undo() : model->Redo();
        return true;
    }
    case nmCommand::kEditHyperlink: EditHyperlink(); return true;
    default:
        if (id < kFirstTag || id > kLastTag)
            return false;
        InsertTag(int(id - kFirstTag));
        return true;
    }
}

// ---- the property agent ----

QString CTextEditController::GetSheetTitle() const
{
    return textEditString(nmTextEditText::kSheetTitle);
}

void CTextEditController::EnumProps(IXPropSink *sink, IXPropSelector *)
{
    if (!sink || !m_editor)
        return;
    XPropAuto<CTextStyleProp> style(CTextStyle::AllMembers);
    m_editor->GetTextStyle(style, true);
    sink->analyze(&style);
    XPropAuto<CTextShadowProp> shadow(CShadowStyle::AllMembers);
    if (m_editor->GetTextShadow(shadow))
        sink->analyze(&shadow);
    if (CZTFieldRichEditor *field = FieldEditor()) {
        XPropAuto<CBoxStyleProp> box(CBoxStyle::mBackground);
        field->GetFieldBackground(box.m_background);
        sink->analyze(&box);
    }
}

bool CTextEditController::SetXProp(XProperty *property)
{
    if (!property || !m_editor || IsAgentLocked())
        return false;
    bool applied = false;
    {
        CZentrelViewBase *view = GetView();
        CZTSelChanger changes(view, false);
        if (auto *style = dynamic_cast<CTextStyleProp *>(property)) {
            m_editor->SetTextStyle(*style, false);
            applied = true;
        } else if (auto *shadow = dynamic_cast<CTextShadowProp *>(property)) {
            m_editor->SetTextShadow(*shadow);
            applied = true;
        } else if (auto *box = dynamic_cast<CBoxStyleProp *>(property);
                   box && FieldEditor() && (box->m_members & CBoxStyle::mBackground)) {
            FieldEditor()->SetFieldBackground(box->m_background);
            applied = true;
        }
    }
    FocusEditor();
    return applied;
}

// ---- the field's cell ----

int CTextEditController::GetEditedFieldId()
{
    auto *field = dynamic_cast<CZTField *>(GetEditedElement());
    if (field && field->GetXField())
        m_editedFieldId = field->GetXField()->GetId();
    else if (!field)
        return -1;
    return m_editedFieldId;
}

void CTextEditController::SetFieldBackground(const CBackground &fill)
{
    if (CZTFieldRichEditor *field = FieldEditor())
        field->SetFieldBackground(fill);
}

void CTextEditController::SetFieldBorderSides(int choice)
{
    CZTFieldRichEditor *field = FieldEditor();
    if (!field || choice < 0 || choice > 8)
        return;
    // The border the view's field-border command gives selected fields.
    CBoxStyle style(CBoxStyle::mBorderStyle | CBoxStyle::mBorderColor | CBoxStyle::mBorderPattern);
    style.m_borderStyle = choice == 0 ? 0 : (choice == 8 ? 3 : 2);
    style.m_borderColor = 0;
    style.m_borderPattern = 0x12000;
    static constexpr std::array<std::array<int, 4>, 9> edges{{
        {2, 4, 1, 3}, {2, 0, 0, 0}, {4, 0, 0, 0}, {1, 0, 0, 0}, {3, 0, 0, 0},
        {2, 4, 0, 0}, {2, 4, 1, 3}, {2, 4, 1, 3}, {2, 4, 1, 3},
    }};
    for (int edge : edges[std::size_t(choice)])
        if (edge != 0)
            field->GetSetFieldBorder(style, edge, false);
    field->UpdateBoxArea(true);
}

} // namespace kvx
