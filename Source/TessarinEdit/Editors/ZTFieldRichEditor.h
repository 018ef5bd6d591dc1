#pragma once

// CZTFieldRichEditor: the in-place editor of a box field or label. A field's value is read
// and written through the field's value validator; while the field is empty a placeholder
// showing the field's name stands over the (hidden) control that takes the typing. The box
// is in edit mode while the editor lives. On closing it writes the value and the text style
// and shadow in as few undoable changes as the edit needs; an edit without changes lays the
// box out again as stored. A label's text is not edited, only its looks.

#include "TessarinEdit/Editors/ZTRichEditor.h"

#include <memory>

namespace kvx {

class CBackground;
class CBoxStyle;
class CFieldEditLayout;
class CXEmptyFieldRichEdit;
class CZTBox;
class CZTLabel;
class XChField;
class XIFHolder;

class CZTFieldRichEditor : public CZTRichEditor
{
public:
    /// Modification flags (GetModifyFlags).
    enum EModifyFlag : int {
        mfShadow = 1,
        mfFill = 8,
        mfBorder = 16,
    };

    CZTFieldRichEditor(CZTElement *element, CZTView *view);
    ~CZTFieldRichEditor() override;

    bool Update() override;
    void SetTextStyle(const CTextStyle &style, bool selectionOnly) override;
    using CZTRichEditor::OnSpecialKey;
    bool OnSpecialKey(ESpecialKey key) override;
    void OnEditorOutOfView(const QPoint &point) override;
    void DoCopy() override;
    /// The control exists, visible or not (in empty mode edits go into the hidden control).
    bool IsEditorActive() override;
    void SetEditMode(bool editing) override;
    void AdjustEditor() override;
    void PreCreateControlWindow() override;
    void PostCreateControlWindow() override;
    void OnRequestResize(const QRect &requested, QWidget *window) override;
    void OnChangeText(bool nowEmpty) override;
    int GetModifyFlags() override;
    /// A link field's link dialog: a confirmed change of the shown text or the address is
    /// stored through the owner.
    void EditLink() override;
    /// The link address of a link field; false for a label or any other field.
    bool GetLink(QString &text) override;

    /// The link address the field's value keeps into `text`; false when the field has no
    /// value that keeps one.
    static bool GetFieldLink(XChField *field, QString &text);

    // The owner's formatting commands on the cell of the edited item (in the box's edit
    // layout; without one they do nothing and answer false).
    /// The cell's fill into `fill`; unchanged without an edit item.
    void GetFieldBackground(CBackground &fill);
    /// Gives the cell `fill`, repaints the box and takes the fill behind the windows.
    void SetFieldBackground(const CBackground &fill);
    /// Reads (`get`) or sets the border of one edge (1 left, 2 top, 3 right, 4 bottom).
    bool GetSetFieldBorder(CBoxStyle &style, int edge, bool get);
    /// Repaints the box, after laying it out again in the edit layout with `relayout`.
    void UpdateBoxArea(bool relayout);
    /// Takes the opaque flag and colour from the edit item's fill for both windows.
    void UpdateBackgroundColor();
    bool HasEditLayout() const;

    /// Repaints the box (its drawing rectangle grown by 2 pixels).
    void InvalidateBox();
    bool IsEmptyMode() const override { return m_emptyMode; }
    CXEmptyFieldRichEdit *GetPlaceholder() const;
    CZTBox *GetBox() const { return m_box; }

protected:
    /// Hands the editor the validator of its field (the field editor's typed one).
    CZTFieldRichEditor(CZTElement *element, CZTView *view, bool smart);

    bool IsLabel() const { return m_isLabel; }
    XChField *GetModelField() const { return m_field; }
    /// The host services of the project of the view's chart; null for none.
    XIFHolder *HostOf() const;

private:
    void Construct(bool smart);
    /// The label draws from the edit item while `editing`, from its own item otherwise.
    void SetEditItem(bool editing);
    /// The window shown: the placeholder in empty mode, else the control.
    QWidget *VisibleWindow() const;
    QWidget *HiddenWindow() const;
    void ShowPlaceholderSized();
    /// The text's line of position `position` and the line count, as the window wraps it.
    void LinesOf(int position, int &line, int &count) const;

    CZTBox *m_box = nullptr;
    CZTLabel *m_label = nullptr;
    XChField *m_field = nullptr;
    bool m_isLabel = false;
    std::unique_ptr<CFieldEditLayout> m_editLayout;
    QPointer<CXEmptyFieldRichEdit> m_placeholder;
    bool m_emptyMode = false;
    bool m_fillChanged = false;
    bool m_borderChanged = false;
};

} // namespace kvx
