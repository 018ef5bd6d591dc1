#include "Widgora/Popups/PopupBase.h"

#include "Widgora/Misc/MonitorWorkRect.h"

#include <QtGui/QKeyEvent>

namespace kvx {

CPopupBase::CPopupBase(QWidget *owner)
    : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint)
{
    // The window it drops down from stays the active one.
    setAttribute(Qt::WA_ShowWithoutActivating);
}

CPopupBase::~CPopupBase() = default;

void CPopupBase::ClipWindowRect(QRect &rect)
{
    ClipWindowRect(rect, GetMonitorWorkRect(rect.topLeft()));
}

void CPopupBase::ClipWindowRect(QRect &rect, const QRect &workArea)
{
    if (rect.right() > workArea.right())
        rect.translate(workArea.right() - rect.right(), 0);
    if (rect.left() < workArea.left())
        rect.moveLeft(workArea.left());
    if (rect.bottom() > workArea.bottom())
        rect.translate(0, -(rect.height() + 16));
}

bool CPopupBase::IsPassedKey(int key)
{
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Left:
    case Qt::Key_Escape:
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

bool CPopupBase::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Alt || (key->modifiers() & Qt::AltModifier)) {
            // Closed once: the keys of the same combination that follow find it gone.
            if (event->type() == QEvent::KeyPress && isVisible())
                DisposePopup();
            event->accept();
            return true;
        }
        if (!IsPassedKey(key->key())) {
            event->accept(); // eaten: nothing happens
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

} // namespace kvx
