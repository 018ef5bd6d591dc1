#pragma once

// CZTEditor: the state of one in-place edit of a chart text: the element edited and the view
// hosting the control, the control window (owned), the rectangles, how the caret starts, the
// text style and shadow, the owner that receives the changes, and the value validator
// (owned). The element makes its editor, the owner drives it (start character, start
// selection, owner, zoom, CreateControlWindow; then keys and commands; at the end HideEditor,
// SetEditMode (false), one undo step around Update, delete). The base holds the state and
// writes a changed text shadow back; the rich editor (CZTRichEditor) owns a rich edit window.

#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleGeometry.h"
#include "Corvalin/Styles/TextStyle.h"
#include "TessarinEdit/RichEditorCalls.h"

#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <QtWidgets/QWidget>

#include <cstdint>

namespace kvx {

class CZTEditValidator;
class CZTElement;
class CZTView;
class ITextObjectChangesController;

class CZTEditor
{
public:
    /// How the caret is placed when the control opens.
    enum EStartMode : int {
        smAtClick = 0,
        smAtEnd = 2,
        smSelectAll = 3,
        smRange = 4, ///< the start character and its data give the range
    };
    /// What the text is.
    enum ETextKind : int {
        tkPlain = 3,
        tkRich = 4,
        tkPicture = 6, ///< a picture field's reference
    };

    /// Reads the element's edit rectangle and its place in the view's client pixels.
    CZTEditor(CZTElement *element, CZTView *view);
    /// Destroys the control and the validator.
    virtual ~CZTEditor();
    CZTEditor(const CZTEditor &) = delete;
    CZTEditor &operator=(const CZTEditor &) = delete;

    /// Creates (and shows) the control in `parent`; null when it could not be made.
    virtual QWidget *CreateControlWindow(QWidget *parent, bool initial);
    /// Makes the control's window again, keeping text, style, selection and visibility.
    virtual QWidget *ReCreateControlWindow();
    virtual void HideEditor();
    virtual void ShowEditor();
    /// Deletes the control and the validator.
    virtual void DestroyControlWindow();
    /// Writes what the edit changed into the model through the owner; true when it wrote
    /// something. The base writes a changed text shadow.
    virtual bool Update();
    /// The current text; true when it differs from the initial text.
    virtual bool GetEditText(QString &text, bool &isRich);
    virtual void SetZoomFactor(double zoom) { m_zoomFactor = zoom; }
    virtual double GetZoomFactor() const { return m_zoomFactor; }
    virtual CZTElement *GetEditElement() const { return m_element; }
    virtual void SetEditElement(CZTElement *element) { m_element = element; }
    /// A flag no editor acts on.
    virtual void SetEditFlag(bool) {}
    virtual void SetChangesController(ITextObjectChangesController *owner) { m_owner = owner; }
    virtual ITextObjectChangesController *GetChangesController() const { return m_owner; }
    /// The start mode and the click point (view client pixels).
    virtual void SetStartSelection(int mode, int x, int y);
    virtual void SetTextStyle(const CTextStyle &style, bool selectionOnly);
    virtual void GetTextStyle(CTextStyle &style, bool selectionOnly);
    /// Takes each present shadow value, marks the shadow changed and focuses the control.
    virtual void SetTextShadow(const CShadowStyle &shadow);
    /// The shadow; false when it carries no value.
    virtual bool GetTextShadow(CShadowStyle &shadow) const;
    /// The character that started editing (or the start of the range for smRange) and its
    /// data (or the range's length).
    virtual void SetStartChar(int character, int data);
    virtual bool OnSpecialKey(ESpecialKey key);
    /// The caret left the visible area: the view scrolls to `point`.
    virtual void OnEditorOutOfView(const QPoint &point);
    virtual void DoCut() {}
    virtual void DoCopy() {}
    virtual void DoPaste() {}
    virtual void DoClear() {}
    virtual bool CanPaste() { return false; }
    virtual bool CanCut() { return false; }
    virtual bool CanCopy() { return false; }
    /// A query every editor answers false.
    virtual bool IsEditQuery() { return false; }
    /// The control exists and is visible.
    virtual bool IsEditorActive();
    virtual void FormatAutoTextTag() {}
    virtual bool CanFormatAutoTextTag() { return false; }
    /// Asks the owner for its editing menu.
    virtual void OnContextMenu();
    virtual void EditLink() {}
    virtual bool GetLink(QString &) { return false; }
    /// Whether the text's header and footer tags are handled.
    virtual bool IsAutoTextEnabled() { return false; }
    virtual void InsertAutoTextTag(int) {}
    /// Passes the flag to the element.
    virtual void SetEditMode(bool editing);
    virtual bool CanUndo() { return false; }
    virtual bool CanRedo() { return false; }
    virtual bool DoUndo() { return false; }
    virtual bool DoRedo() { return false; }
    virtual void SelectAll() {}
    /// Re-places the control after the view scrolled or zoomed.
    virtual void AdjustEditor() {}
    virtual void PreCreateControlWindow() {}
    virtual void PreReCreateControlWindow() {}
    virtual void PostCreateControlWindow() {}
    /// Replays a click at the click point to place the caret.
    virtual void SetSelection(QWidget *control);

    /// The view; null once it is gone.
    CZTView *GetView() const;
    QWidget *GetControl() const { return m_control; }
    CZTEditValidator *GetValidator() const { return m_validator; }
    const QRect &GetControlRect() const { return m_controlRect; }
    const CDRect &GetEditRect() const { return m_editRect; }
    int GetStartMode() const { return m_startMode; }
    int GetTextKind() const { return m_textKind; }
    bool IsReadOnly() const { return m_readOnly; }
    bool IsOpaque() const { return m_opaque; }
    std::uint32_t GetBackgroundColor() const { return m_backgroundColor; }
    std::uint32_t GetSpecialKeyMask() const { return m_specialKeys; }
    const QString &GetInitialText() const { return m_initialText; }

protected:
    CZTElement *m_element;
    /// Guarded like the control: an editor outliving its view finds none.
    QPointer<CZTView> m_view;
    /// Guarded: a view that goes first takes its child windows with it.
    QPointer<QWidget> m_control;
    double m_zoomFactor = 1.0;
    QString m_initialText;
    QRect m_controlRect;
    CDRect m_editRect;
    ITextObjectChangesController *m_owner = nullptr;
    CZTEditValidator *m_validator = nullptr;
    QPoint m_clickPoint;
    int m_startMode = smAtClick;
    CTextStyle m_textStyle{0};
    CShadowStyle m_textShadow{0};
    int m_textKind = tkPlain;
    std::uint32_t m_backgroundColor = 0xFFFFFF; ///< 0xBBGGRR
    bool m_opaque = false;
    bool m_readOnly = false;
    std::uint32_t m_specialKeys = eskEscape;
    bool m_shadowChanged = false;
    int m_startChar = 0;
    int m_startCharData = 0;
};

} // namespace kvx
