#pragma once
// A drop target of ours: registered for a widget, it makes the widget accept drops and hands
// the drag events the widget receives to its handler. The drag image is drawn by the drag's
// source (Qt shows the drag pixmap there), so no target needs a drag-image helper; the four
// functions below create, register, revoke and release a target.

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QWidget;

namespace kvx {

/// What a window does with the drags over it.
class IDropHandler
{
public:
    virtual ~IDropHandler() = default;
    virtual void DragEnter(QWidget &widget, QDragEnterEvent &event) = 0;
    virtual void DragMove(QWidget &widget, QDragMoveEvent &event) = 0;
    virtual void DragLeave(QWidget &widget, QDragLeaveEvent &event) = 0;
    virtual void Drop(QWidget &widget, QDropEvent &event) = 0;
};

class CDropTarget : public QObject
{
public:
    CDropTarget();
    ~CDropTarget() override;

    /// The handler the drag events go to (the caller's; null: the events are refused).
    void SetHandler(IDropHandler *handler) { m_handler = handler; }

    /// Makes the widget accept drops and watches its drag events; false for a null widget or
    /// while the target is registered for a widget.
    bool Register(QWidget *widget);
    /// Stops watching the widget and gives it back the drop acceptance it had.
    void Revoke();
    QWidget *Registered() const { return m_widget.data(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    IDropHandler *Handler() const { return m_handler; }

private:
    IDropHandler *m_handler = nullptr;
    QPointer<QWidget> m_widget;
    bool m_formerAcceptDrops = false;
};

/// A new drop target (a CXOleDropTargetEx); null when it cannot be made.
CDropTarget *g_fnCreateOleDropTarget();
/// Registers the target for the window; false for a null target or window.
bool g_fnRegisterOleDropTarget(CDropTarget *target, QWidget *window);
/// Revokes the target's registration; a null target is ignored.
void g_fnRevokeOleDropTarget(CDropTarget *target);
/// Destroys the target (revoking it first); a null target is ignored.
void g_fnReleaseOleDropTarget(CDropTarget *target);

} // namespace kvx
