#pragma once
// CCommentController (tool 12): the user types into a box's comment in place on the chart. It
// opens on the comment balloon or the box the viewport's pending edit names (else the active
// element), scrolls the balloon into view when a corner lies outside the window, selects it and
// opens the comment's in-place editor at the click. While the editor is open the clipboard,
// undo, redo and select-all commands, the font and shadow of the property sheet and the
// editor's context menu work on the comment's text; the selection marks are hidden. The edit
// ends on a left press (the press then selects what it hits and the select tool returns), when
// the editor finishes, when the application closes the active editor, or at any tool switch:
// what it changed is one step "Change text". A comment the chart hides (comments hidden on the
// chart, or this one hidden by the user) shows while it is edited and disappears again after,
// its box becoming the selection; a comment the user forced shown stays.
//
// It is the application's one active editor while current: another editor opening elsewhere
// closes it first, and it refuses while it is closing.

#include "Panovex/Notify/ZTEditor.h"
#include "Smorvale/Model/XPtr.h"
#include "TessarinEdit/Editors/TextObjectChangesController.h"
#include "ZentrelClient/Controllers/SelController.h"

#include <QtCore/QPoint>

namespace kvx {

class CDrawing;
class CZTComment;
class CZTEditor;
class CZTGroupBox;

class CCommentController final : public CSelController,
                                 public IZTEditor,
                                 public ITextObjectChangesController
{
public:
    /// The context menu of the comment editor: cut, copy, paste, undo, redo and the font.
    static constexpr unsigned kContextMenu = 792; // nmContextMenu::kCommentEditor
    /// The hit code of a box's comment marker.
    static constexpr int kCommentMarkHit = 25;

    CCommentController();
    /// Closes the application's active editor (this one, committing it).
    ~CCommentController() override;

    // ---- the tool ----
    CONTROLLER_TYPE_ENUM GetType() const override { return CT_COMMENT; }
    bool Attach(QWidget *window, nmMCV::CViewport *viewport) override;
    void OnActivate() override;
    void OnDeactivate(CONTROLLER_TYPE_ENUM next) override;
    void ReturnToSelect() override;
    bool ShowsSelection() const override { return m_pEditor == nullptr; }
    unsigned GetContextMenuId() const override { return kContextMenu; }
    void ShowContextMenu() override;

    /// Whether an editor is open and its window shows.
    bool IsEditing() const;
    CZTEditor *GetEditor() const { return m_pEditor; }
    /// The comment balloon the chart shows now for the edited comment; none.
    CZTComment *FindComment() const;
    /// The model drawing of the comment being edited; none.
    CDrawing *GetComment() const;
    /// The box the chart shows now for the comment's position; none.
    CZTGroupBox *GetBox() const;
    /// Gives the editor's window the keyboard focus when it has one (the view's focus hook).
    void SetEditorFocus();

    // ---- the edited text's commands (only while editing) ----
    bool CanCopy() override;
    bool CanPaste() override;
    bool CanDelete() override;
    bool CanCut() override;
    void Copy(bool) override;
    void Cut() override;
    void Paste() override;
    void Delete(bool interactive) override;
    /// The editor's own history while editing; the view falls back to the model's steps.
    bool CanUndo() override;
    void Undo() override;
    bool CanRedo() override;
    void Redo() override;
    bool EditorUndo();
    bool EditorRedo();
    /// "Highlight all boxes" selects the comment's whole text while editing.
    bool CanSelectAll() override { return IsEditing(); }
    void SelectAll() override;
    void FocusEditor() override { SetEditorFocus(); }

    // ---- the property agent: the font and shadow of the edited text ----
    QString GetSheetTitle() const override;
    void EnumProps(IXPropSink *sink, IXPropSelector *selector) override;
    bool SetXProp(XProperty *property) override;

    // ---- ITextObjectChangesController: the editor's calls ----
    void NotifySelectionChanged() override;
    bool ApplyProperty(XProperty *property, XObj *object) override;
    bool ApplyValue(XVariant &value, XObj *object) override;
    void EditNextItem(bool) override {}
    void EditPreviousItem() override {}
    /// The editor's right click: the tool's context menu queued (ShowContextMenu).
    void ShowEditorMenu() override;
    bool RunLinkDialog(QString &, QString &, bool) override { return false; }
    void ApplyLink(XChField *, const wchar_t *, const wchar_t *) override {}
    void CloseEditor(CZTEditor *editor) override;
    void CopyText(const QString &) override {}
    bool GetClipboardText(QString &) override { return false; }

    // ---- IZTEditor: the application's one active editor ----
    bool OnActivateEditor(XChartApp *) override { return true; }
    /// Refused while closing; otherwise the edit ends (committed) and the select tool returns.
    bool OnDeActivateEditor(XChartApp *app) override;
    bool IsActiveEditor() const override { return true; }
    bool CanCloseEditor() override { return true; }
    bool ElementChanging(XObj *, EReason) override { return true; }

protected:
    bool OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnLButtonDblClk(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool HandleCommand(unsigned id) override;
    bool HandleUpdate(nmZTUI::Commands::CCmdUIState &state) override;
    bool HasCommand(unsigned id) const override;

private:
    /// Opens the comment's editor with the caret `mode` at `point` (client pixels); gives up
    /// (the select tool returns) when there is no balloon or it makes no editor.
    void OpenEditor(int mode, QPoint point);
    /// Closes the open editor; with `commit` what it changed is written as one step.
    void CloseEditorNow(bool commit);

    bool m_bActive = true;
    bool m_bBusy = false;
    /// The comment's position (its box is found again: the chart's boxes are made anew after
    /// each change) and the comment's model drawing.
    XPtr<XObj> m_position;
    XPtr<XObj> m_comment;
    CZTEditor *m_pEditor = nullptr;
    bool m_registered = false;
};

} // namespace kvx
