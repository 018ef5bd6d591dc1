// The events of the window as every controller handles them unless it overrides them.

#include "Sharvel/View/ZentrelViewBase.h"
#include "TessarinEdit/Tools/ToolDefaults.h"
#include "ZentrelClient/Controllers/ZTController.h"

#include <QtGui/QCursor>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

namespace kvx {

bool CZTController::HandleEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        const Qt::KeyboardModifiers modifiers = mouse->modifiers();
        const bool left = mouse->button() == Qt::LeftButton;
        const bool right = mouse->button() == Qt::RightButton;
        if (event->type() == QEvent::MouseMove)
            return OnMouseMove(modifiers, at);
        if (event->type() == QEvent::MouseButtonDblClick)
            return left && OnLButtonDblClk(modifiers, at);
        if (event->type() == QEvent::MouseButtonPress)
            return left ? OnLButtonDown(modifiers, at) : right && OnRButtonDown(modifiers, at);
        return left ? OnLButtonUp(modifiers, at) : right && OnRButtonUp(modifiers, at);
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        return OnKeyDown(key->key(), key->modifiers());
    }
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        return OnKeyUp(key->key(), key->modifiers());
    }
    default:
        return false;
    }
}

bool CZTController::OnLButtonDown(Qt::KeyboardModifiers, QPoint)
{
    return true; // a tool without its own use of the click swallows it
}

bool CZTController::OnLButtonUp(Qt::KeyboardModifiers, QPoint)
{
    return false;
}

bool CZTController::OnLButtonDblClk(Qt::KeyboardModifiers, QPoint point)
{
    OnDoubleClick(point);
    return true;
}

bool CZTController::OnMouseMove(Qt::KeyboardModifiers, QPoint point)
{
    return UpdateCursor(point);
}

bool CZTController::OnRButtonDown(Qt::KeyboardModifiers, QPoint)
{
    ShowContextMenu();
    return true;
}

bool CZTController::OnRButtonUp(Qt::KeyboardModifiers, QPoint)
{
    return false;
}

bool CZTController::OnKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // The keys the defaults do not take are the view's: moving the selection, scrolling.
    return ToolDefaults().OnKeyDown(key, modifiers);
}

bool CZTController::OnKeyUp(int key, Qt::KeyboardModifiers)
{
    return ToolDefaults().OnKeyUp(key);
}

void CZTController::RefreshCursor()
{
    CZentrelViewBase *view = GetView();
    if (!view)
        return;
    const QPoint at = view->viewport()->mapFromGlobal(QCursor::pos());
    if (view->viewport()->rect().contains(at))
        UpdateCursor(at);
}

} // namespace kvx
