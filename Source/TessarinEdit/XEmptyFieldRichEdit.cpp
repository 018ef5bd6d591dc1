#include "TessarinEdit/XEmptyFieldRichEdit.h"

#include "TessarinEdit/RichEditorCalls.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>

namespace kvx {

CXEmptyFieldRichEdit::CXEmptyFieldRichEdit(IZTRichEditorCalls *editor, QWidget *parent)
    : CAuxRichEditWnd(parent)
    , m_editor(editor)
{
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

CXEmptyFieldRichEdit::~CXEmptyFieldRichEdit() = default;

void CXEmptyFieldRichEdit::keyPressEvent(QKeyEvent *event)
{
    event->accept();
}

void CXEmptyFieldRichEdit::inputMethodEvent(QInputMethodEvent *event)
{
    event->accept();
}

void CXEmptyFieldRichEdit::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::RightButton && m_editor)
        m_editor->OnContextMenu(event->globalPosition().toPoint());
}

void CXEmptyFieldRichEdit::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void CXEmptyFieldRichEdit::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void CXEmptyFieldRichEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && m_companion)
        m_companion->OnDoubleClick(event->position().toPoint());
}

void CXEmptyFieldRichEdit::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
}

void CXEmptyFieldRichEdit::dropEvent(QDropEvent *event)
{
    event->ignore();
}

void CXEmptyFieldRichEdit::OnRequestResize(const QRect &requested)
{
    CAuxRichEditWnd::OnRequestResize(requested);
    if (m_editor && m_editor->IsEmptyMode())
        m_editor->OnRequestResize(requested, this);
}

} // namespace kvx
