#pragma once

// CZTEditValidator: the value validator an in-place editor attaches to its rich edit window.
// The window offers it every typed character and key first (none is taken here), asks it for
// the clipboard and undo operations, and, while the validator is read-only, keeps the caret
// where it is (it swallows Left, Right and left clicks). The root validator reads no value:
// the typed validators of field values derive from it (CZTEditFieldValidator), and the
// editor of a smart field uses the root itself, whose value is never written back.

#include "TessarinEdit/RichEditorCalls.h"

#include <QtCore/QString>

namespace kvx {

class CXRichEdit;
class ITextObjectChangesController;
class XVariant;

class CZTEditValidator : public IZTEditCompanion
{
public:
    CZTEditValidator() = default;
    ~CZTEditValidator() override;
    CZTEditValidator(const CZTEditValidator &) = delete;
    CZTEditValidator &operator=(const CZTEditValidator &) = delete;

    virtual bool IsReadOnly() const { return m_readOnly; }
    /// True consumes a typed character; no validator filters any.
    virtual bool OnChar(unsigned ch, unsigned repeat, unsigned flags);
    /// True consumes a key (the window offers Delete and Backspace); no validator takes one.
    virtual bool OnKeyDown(unsigned key, unsigned repeat, unsigned flags);
    /// Stores the window and the editor's owner (neither owned).
    virtual void Attach(CXRichEdit *control, ITextObjectChangesController *owner);

    virtual bool CanUndo() const;
    virtual bool CanRedo() const;
    /// The window can paste some clipboard format.
    virtual bool CanPaste() const;
    /// Not read-only, and the selection and the text are not empty.
    virtual bool CanCut() const;
    /// The selection and the text are not empty.
    virtual bool CanCopy() const;
    /// Each answers whether it acted.
    virtual bool DoUndo();
    virtual bool DoRedo();
    /// The clipboard's text without its formatting, through a hidden auxiliary edit, handed
    /// to PastedText; the typed validators paste through the window instead.
    virtual void DoPaste();
    /// Both do nothing while read-only.
    virtual void DoCut();
    virtual void DoClear();
    virtual void OnDoubleClick();

    /// Reads the window's text into a typed value; the root reads none and answers false.
    virtual bool GetValue(XVariant &value);
    /// The text the editor starts with; none in the root.
    virtual void GetInitialText(QString &text) const;
    /// Replaces the window's whole text by `text` and puts the caret at `caret` (clamped to
    /// the text; negative: the end).
    virtual void ReplaceText(const QString &text, int caret);

    CXRichEdit *GetControl() const { return m_control; }
    ITextObjectChangesController *GetOwner() const { return m_owner; }

    // IZTEditCompanion: how the window reaches the validator. The window's own Attach hands
    // the window only; the editor attaches the owner with Attach (control, owner) first.
    void Attach(QWidget *window, long value) override;
    /// While read-only the window keeps its caret where it is.
    bool IsActive() const override { return IsReadOnly(); }
    bool TakeChar(QChar character) override;
    bool TakeKeyDown(int key) override;
    void OnDoubleClick(const QPoint &point) override;

protected:
    /// What the base paste read from the clipboard; nothing is done with it here.
    virtual void PastedText(const QString &text);
    /// The window's paste (through its plain-text insertion).
    void PasteThroughControl();
    void SetReadOnly(bool on) { m_readOnly = on; }

private:
    bool m_readOnly = false;
    CXRichEdit *m_control = nullptr;
    ITextObjectChangesController *m_owner = nullptr;
};

} // namespace kvx
