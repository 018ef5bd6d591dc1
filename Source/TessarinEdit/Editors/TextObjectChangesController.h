#pragma once

// ITextObjectChangesController: the owner of an in-place editor, the editing controller of the
// view. Every change an editor makes to the model goes through it, as an undoable change of
// the edit's one undo step; the editor also asks it to move to the next or previous item, to
// close the edit, and for the clipboard and the link dialog.

class QString;

namespace kvx {

class CZTEditor;
class XChField;
class XObj;
class XProperty;
class XVariant;

class ITextObjectChangesController
{
public:
    /// The format of the selection changed: what shows it is refreshed.
    virtual void NotifySelectionChanged() = 0;
    /// Writes the present values of `property` into `object`; false when nothing was written.
    virtual bool ApplyProperty(XProperty *property, XObj *object) = 0;
    /// Writes `value` (text, number, date) into `object`; false when nothing was written.
    virtual bool ApplyValue(XVariant &value, XObj *object) = 0;
    /// Ends this edit keeping its changes and edits the next item (`fromTab`: moved by Tab).
    virtual void EditNextItem(bool fromTab) = 0;
    /// The same, backwards.
    virtual void EditPreviousItem() = 0;
    /// Shows the owner's menu for in-place editing.
    virtual void ShowEditorMenu() = 0;
    /// Runs the link dialog; true when confirmed, with `text` and `address` updated. With
    /// `textFixed` the shown text cannot be changed.
    virtual bool RunLinkDialog(QString &text, QString &address, bool textFixed) = 0;
    /// Stores the link (shown text and address) in the field as one undoable change.
    virtual void ApplyLink(XChField *field, const wchar_t *text, const wchar_t *address) = 0;
    /// Ends editing keeping its changes when `editor` is the owner's current one.
    virtual void CloseEditor(CZTEditor *editor) = 0;
    /// Puts `text` on the clipboard.
    virtual void CopyText(const QString &text) = 0;
    /// Reads text from the clipboard; false when it holds none.
    virtual bool GetClipboardText(QString &text) = 0;

protected:
    ~ITextObjectChangesController() = default;
};

} // namespace kvx
