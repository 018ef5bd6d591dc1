#include "Panovex/Transfer/DropTarget.h"

#include "Panovex/Transfer/XOleDropTargetEx.h"

#include <QtGui/QDropEvent>
#include <QtWidgets/QWidget>

#include <new>

namespace kvx {

CDropTarget::CDropTarget() = default;

CDropTarget::~CDropTarget()
{
    Revoke();
}

bool CDropTarget::Register(QWidget *widget)
{
    if (!widget || m_widget)
        return false;
    m_widget = widget;
    m_formerAcceptDrops = widget->acceptDrops();
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
    return true;
}

void CDropTarget::Revoke()
{
    if (!m_widget)
        return;
    m_widget->removeEventFilter(this);
    m_widget->setAcceptDrops(m_formerAcceptDrops);
    m_widget = nullptr;
}

bool CDropTarget::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_widget || watched != m_widget.data())
        return false;
    QWidget &widget = *m_widget;
    switch (event->type()) {
    case QEvent::DragEnter:
        if (m_handler)
            m_handler->DragEnter(widget, static_cast<QDragEnterEvent &>(*event));
        else
            event->ignore();
        return true;
    case QEvent::DragMove:
        if (m_handler)
            m_handler->DragMove(widget, static_cast<QDragMoveEvent &>(*event));
        else
            event->ignore();
        return true;
    case QEvent::DragLeave:
        if (m_handler)
            m_handler->DragLeave(widget, static_cast<QDragLeaveEvent &>(*event));
        return true;
    case QEvent::Drop:
        if (m_handler)
            m_handler->Drop(widget, static_cast<QDropEvent &>(*event));
        else
            event->ignore();
        return true;
    default:
        return false;
    }
}

CDropTarget *g_fnCreateOleDropTarget()
{
    return new (std::nothrow) CXOleDropTargetEx;
}

bool g_fnRegisterOleDropTarget(CDropTarget *target, QWidget *window)
{
    return target && target->Register(window);
}

void g_fnRevokeOleDropTarget(CDropTarget *target)
{
    if (target)
        target->Revoke();
}

void g_fnReleaseOleDropTarget(CDropTarget *target)
{
    delete target;
}

} // namespace kvx
