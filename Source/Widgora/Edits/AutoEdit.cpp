#include "Widgora/Edits/AutoEdit.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>

namespace kvx {

CAutoEdit::CAutoEdit(QWidget *parent)
    : CDblEd(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { m_changed = true; });
}

CAutoEdit::~CAutoEdit() = default;

void CAutoEdit::SetText(const QString &text)
{
    CDblEd::SetText(text);
    m_changed = false;
}

bool CAutoEdit::update()
{
    if (!m_changed)
        return true;
    int answer = 0;
    emit autoEditDone(EAutoEditAction::Commit, this, &answer);
    if (answer < 0) {
        setFocus(Qt::OtherFocusReason);
        selectAll();
        return false;
    }
    m_changed = false;
    return true;
}

void CAutoEdit::focusOutEvent(QFocusEvent *event)
{
    CDblEd::focusOutEvent(event);
    update();
}

void CAutoEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (!(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)))
            focusNextChild();
        return;
    }
    CDblEd::keyPressEvent(event);
}

} // namespace kvx
