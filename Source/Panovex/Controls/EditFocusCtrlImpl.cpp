#include "Panovex/Controls/EditFocusCtrlImpl.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTextEdit>

namespace kvx::FocusCtrl {

bool CEditFocusCtrlImpl::IsSelection() const
{
    if (auto *line = qobject_cast<QLineEdit *>(m_editWnd.data()))
        return line->selectionLength() > 0;
    if (auto *text = qobject_cast<QTextEdit *>(m_editWnd.data()))
        return text->textCursor().hasSelection();
    return false;
}

void CEditFocusCtrlImpl::DoWMCommand(EditCommand command)
{
    if (auto *line = qobject_cast<QLineEdit *>(m_editWnd.data())) {
        switch (command) {
        case EditCommand::Copy: line->copy(); break;
        case EditCommand::Paste: line->paste(); break;
        case EditCommand::Cut: line->cut(); break;
        case EditCommand::Clear:
            if (line->hasSelectedText())
                line->del();
            break;
        }
        return;
    }
    if (auto *text = qobject_cast<QTextEdit *>(m_editWnd.data())) {
        switch (command) {
        case EditCommand::Copy: text->copy(); break;
        case EditCommand::Paste: text->paste(); break;
        case EditCommand::Cut: text->cut(); break;
        case EditCommand::Clear: text->textCursor().removeSelectedText(); break;
        }
    }
}

} // namespace kvx::FocusCtrl
