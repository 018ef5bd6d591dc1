#pragma once
// CTextEditController (tool 10): the user types into one text of the chart in place: a field
// or label of a box, a free text, the title, a legend item. It takes the viewport's pending
// edit target, has the element make its in-place editor, gives it the caret (at the click, at
// the end, the whole text selected, or holding the character that was typed to start), the
// view's zoom and the focus, and is the editor's owner: every change the editor writes goes
// through the document's chart model inside the one undo step that ends the edit ("Change
// text", "field border" when the field's border changed, "field fill color" when only its fill
// did). A new free text left empty is taken out again by one undo.
//
// The edit ends on a click outside the editor (the click then selects what it hits and the
// select tool returns; a click on another field of the box being edited moves the editor
// there and keeps the tool), on Escape (the typed text is kept: the edit is committed, and the
// tool stays without an editor until the next click), on the editor's navigation keys (Tab,
// Enter, the arrows at the text's edges: the next or previous text is edited), and when the
// application closes the active editor (another step begins). A text the field's validator
// cannot read is refused: the field keeps its value, the editor stays open and the user is
// told. An edit whose element left the chart meanwhile (another view's undo) ends without a
// step. While current it is the view's property agent: fonts and shadows go to the text being
// edited.

#include "Panovex/Notify/ZTEditor.h"
#include "Smorvale/Model/XPtr.h"
#include "TessarinEdit/Editors/TextObjectChangesController.h"
#include "ZentrelClient/Controllers/ZTController.h"

#include <QtCore/QPointer>

namespace kvx {

class CChartFinder;
class CZTBox;
class CZTContentBox;
class CZTEditor;
class CZTField;
class CZTFieldRichEditor;
class CZTView;
class XChPosition;

/// The box of a field or label element; none for another element.
CZTContentBox *textEditBoxOf(CZTElement *element);
/// The finder of the chart `view` shows; none.
CChartFinder *textEditFinder(const CZTView *view);
/// The first (or `last`) field of `box` that is not a picture; none.
CZTField *textEditFirstText(CZTBox &box, bool last);

class CTextEditController final : public CZTController,
                                  public ITextObjectChangesController,
                                  public IZTEditor
{
public:
    /// What EndEdit did.
    enum class EEnd {
        NoEditor,  ///< there was no edit
        Committed, ///< the edit ended; what it changed is one step (or nothing changed)
        Refused,   ///< the field's validator refused the text: the editor stays open
        Vanished,  ///< the element left the chart meanwhile: ended without a step
    };
    /// The property kinds the tool applies to the edited text: text style and shadow.
    static constexpr int kTextStyleProp = 4;
    static constexpr int kShadowProp = 5;
    /// The context menu of the editor.
    static constexpr unsigned kContextMenu = 245;

    CTextEditController();
    /// Ends an edit still open, committing it (not when the view went).
    ~CTextEditController() override;

    // ---- the tool ----
    CONTROLLER_TYPE_ENUM GetType() const override { return CT_TEXT_EDIT; }
    bool Attach(QWidget *window, nmMCV::CViewport *viewport) override;
    bool UpdateCursor(QPoint point) override;
    unsigned GetContextMenuId() const override;
    void OnDeactivate(CONTROLLER_TYPE_ENUM next) override;
    /// While this tool is current a new edit start begins at once (the current edit ends
    /// first); one that cannot begin returns to the select tool.
    void StartEditing(CZTElement *element, const int *size, int mode, int a, int b) override;

    /// Starts editing the viewport's pending target (ending the current edit first); false
    /// when nothing could be edited (the select tool is then requested).
    bool BeginEdit();
    /// Ends the current edit; with `commit` what it changed is written as one step.
    EEnd EndEdit(bool commit);

    CZTEditor *GetEditor() const { return m_editor; }
    /// The element being edited; none.
    CZTElement *GetEditedElement() const;
    /// The field definition's id of the edited field; -1 for another text.
    int GetEditedFieldId();
    /// The field editor's cell fill; nothing for another editor.
    void SetFieldBackground(const CBackground &fill);
    /// The field editor's borders by the view's border choice (0 to 8).
    void SetFieldBorderSides(int choice);

    // ---- the edited text's commands ----
    bool CanCopy() override;
    bool CanPaste() override;
    bool CanDelete() override;
    bool CanCut() override;
    void Copy(bool) override;
    void Cut() override;
    void Paste() override;
    void Delete(bool interactive) override;
    bool CanUndo() override;
    void Undo() override;
    bool CanRedo() override;
    void Redo() override;
    bool CanSelectAll() override;
    void SelectAll() override;
    bool CanOpenHyperlink() override;
    void OpenHyperlink() override;
    bool CanEditHyperlink() override;
    void EditHyperlink() override;
    bool CanCopyHyperlink() override;
    void CopyHyperlink() override;
    bool CanFormatDate() override;
    void FormatDate() override;
    bool CanInsertTag(int index) override;
    void InsertTag(int index) override;
    void FocusEditor() override;
    void AdjustEditor() override;

    // ---- the property agent ----
    QString GetSheetTitle() const override;
    void EnumProps(IXPropSink *sink, IXPropSelector *selector) override;
    bool SetXProp(XProperty *property) override;

    // ---- ITextObjectChangesController: the editor's calls ----
    void NotifySelectionChanged() override;
    bool ApplyProperty(XProperty *property, XObj *object) override;
    bool ApplyValue(XVariant &value, XObj *object) override;
    void EditNextItem(bool fromTab) override;
    void EditPreviousItem() override;
    /// The editor's right click: the tool's context menu queued (ShowContextMenu).
    void ShowEditorMenu() override;
    /// The text's context menu at the pointer while editing.
    void ShowContextMenu() override;
    bool RunLinkDialog(QString &text, QString &address, bool textFixed) override;
    void ApplyLink(XChField *field, const wchar_t *text, const wchar_t *address) override;
    void CloseEditor(CZTEditor *editor) override;
    void CopyText(const QString &text) override;
    bool GetClipboardText(QString &text) override;

    // ---- IZTEditor: the application's one active editor ----
    bool OnActivateEditor(XChartApp *app) override;
    /// Ends the edit committing it; refused while the tool ends an edit itself or while the
    /// field's validator refuses the text.
    bool OnDeActivateEditor(XChartApp *app) override;
    bool IsActiveEditor() const override;
    bool CanCloseEditor() override;
    bool ElementChanging(XObj *element, EReason reason) override;

protected:
    bool OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnLButtonDblClk(Qt::KeyboardModifiers modifiers, QPoint point) override;
    bool OnKeyDown(int key, Qt::KeyboardModifiers modifiers) override;
    bool HandleCommand(unsigned id) override;
    bool HandleUpdate(nmZTUI::Commands::CCmdUIState &state) override;
    bool HasCommand(unsigned id) const override;

private:
    /// Has `element` make its editor and opens it (caret `mode` at `point`, the start
    /// character and its data); false when it makes none or no window.
    bool OpenEditor(CZTElement *element, int mode, QPoint point, int character, int data);
    /// The text element a request for `element` edits: the field under `point` of a box (its
    /// first field that is not a picture without a point), the element itself otherwise.
    CZTElement *TextTarget(CZTElement *element, const QPoint *point) const;
    /// The element of field `fieldId` in the box the chart shows for `position` now; none.
    CZTField *FieldOfBox(XChPosition *position, int fieldId) const;
    /// Whether the edited element is still the chart's element of its model object.
    bool IsEditedElementShown() const;
    /// Whether the field's validator refuses the editor's text.
    bool IsTextRefused() const;
    /// Tells the user the text was refused (`kept`: the editor stays open to mend it).
    void ShowRefusal(bool kept);
    /// Ends the edit and edits the next (+1) or previous (-1) text object.
    void MoveToItem(int step);
    /// Runs `call` once the editor's own event handling returned (the tool kept alive).
    template <typename Call> void Later(Call call);
    /// Whether the editor exists and its window shows.
    bool IsEditing() const;
    CZTFieldRichEditor *FieldEditor() const;

    CZTEditor *m_editor = nullptr;
    /// The view the editor was opened in (the tool may be detached from it before the end).
    QPointer<CZentrelViewBase> m_editView;
    /// The model object of the edited element (found again to know it is still shown).
    XPtr<XObj> m_editedObject;
    /// The box of an edited field or label, and its position.
    CZTContentBox *m_editedBox = nullptr;
    XPtr<XChPosition> m_editedPosition;
    int m_editedFieldId = -1;
    bool m_closing = false;
    /// The edit ends even with a text the field refuses (the application closes the editor).
    bool m_yieldRefused = false;
    bool m_registered = false;
    /// The free text being edited was made just now (by a creation tool).
    bool m_justCreated = false;
};

} // namespace kvx
