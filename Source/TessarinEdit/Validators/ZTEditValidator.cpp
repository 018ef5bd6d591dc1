#include "TessarinEdit/Validators/ZTEditValidator.h"

#include "TessarinEdit/AuxRichEditWnd.h"
#include "TessarinEdit/XRichEdit.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

namespace kvx {

CZTEditValidator::~CZTEditValidator() = default;

bool CZTEditValidator::OnChar(unsigned, unsigned, unsigned)
{
    return false;
}

bool CZTEditValidator::OnKeyDown(unsigned, unsigned, unsigned)
{
    return false;
}

void CZTEditValidator::Attach(CXRichEdit *control, ITextObjectChangesController *owner)
{
    m_control = control;
    m_owner = owner;
}

void CZTEditValidator::Attach(QWidget *window, long)
{
    m_control = dynamic_cast<CXRichEdit *>(window);
}

bool CZTEditValidator::TakeChar(QChar character)
{
    return OnChar(character.unicode(), 1, 0);
}

bool CZTEditValidator::TakeKeyDown(int key)
{
    return OnKeyDown(unsigned(key), 1, 0);
}

void CZTEditValidator::OnDoubleClick(const QPoint &)
{
    OnDoubleClick();
}

bool CZTEditValidator::CanUndo() const
{
    return m_control && !IsReadOnly() && m_control->document()->isUndoAvailable();
}

bool CZTEditValidator::CanRedo() const
{
    return m_control && !IsReadOnly() && m_control->document()->isRedoAvailable();
}

bool CZTEditValidator::CanPaste() const
{
    return m_control && m_control->CanPaste(0);
}

bool CZTEditValidator::CanCut() const
{
    return !IsReadOnly() && CanCopy();
}

bool CZTEditValidator::CanCopy() const
{
    return m_control && m_control->textCursor().hasSelection() &&
           m_control->GetTomTextLength() > 0;
}

bool CZTEditValidator::DoUndo()
{
    return CanUndo() && m_control->Undo();
}

bool CZTEditValidator::DoRedo()
{
    return CanRedo() && m_control->Redo();
}

void CZTEditValidator::DoPaste()
{
    // The clipboard's text without its formatting, as a hidden edit of its own reads it.
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    QString text;
    {
        CAuxRichEditWnd auxiliary;
        auxiliary.SetText(clipboard->text());
        auxiliary.GetText(text);
    }
    PastedText(text);
}

void CZTEditValidator::PastedText(const QString &) {}

void CZTEditValidator::PasteThroughControl()
{
    if (m_control && !IsReadOnly())
        m_control->Paste();
}

void CZTEditValidator::DoCut()
{
    if (m_control && !IsReadOnly())
        m_control->Cut();
}

void CZTEditValidator::DoClear()
{
    if (m_control && !IsReadOnly())
        m_control->Clear();
}

void CZTEditValidator::OnDoubleClick() {}

bool CZTEditValidator::GetValue(XVariant &)
{
    return false;
}

void CZTEditValidator::GetInitialText(QString &text) const
{
    text.clear();
}

void CZTEditValidator::ReplaceText(const QString &text, int caret)
{
    if (!m_control)
        return;
    m_control->SetSel(0, -1);
    m_control->ReplaceSel(text, true);
    const int length = m_control->GetTomTextLength();
    const int at = caret < 0 || caret > length ? length : caret;
    m_control->SetSel(at, at);
}

} // namespace kvx
