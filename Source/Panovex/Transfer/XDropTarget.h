#pragma once
// CXDropTarget: the drop target of the drag lists and trees. Registered for a control (an item
// view is watched through its viewport), it hands every drag event to the controller of the
// control, the control's IDragHolder; a control that is no IDragHolder takes no drop. While a
// drag rests in the band along the control's edges, the controller may scroll it: the first
// step after the scroll delay, then one per scroll interval, driven by a timer that runs while
// a drag is over the control.

#include "Panovex/Transfer/DragController.h"
#include "Panovex/Transfer/DropTarget.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <functional>

class QMimeData;

namespace kvx {

class CXDropTarget : public CDropTarget, private IDropHandler
{
public:
    CXDropTarget();
    ~CXDropTarget() override;

    /// Registers the target for the control (an item view through its viewport); false for a
    /// null control or while registered.
    bool Register(QWidget *window);
    QWidget *Window() const { return m_window.data(); }
    /// The controller of the registered control; null for none or no IDragHolder.
    IDragController *Controller() const;

    /// The width of the scroll band and the times of the drag scroll, in milliseconds.
    static int nScrollInset;
    static int nScrollDelay;
    static int nScrollInterval;

    /// The clock of the drag scroll, milliseconds (a steady clock unless set).
    void SetClock(std::function<qint64()> clock) { m_clock = std::move(clock); }
    /// One scroll check of a drag at the point: answers the scroll mark with the drag's effect
    /// while the point lies in the band and the controller scrolls, else none.
    DROPEFFECT OnDragScroll(CDragKeys keys, QPoint point);
    /// The timer's step: a scroll check at the drag's last point.
    DROPEFFECT ScrollStep() { return OnDragScroll(m_lastKeys, m_lastPoint); }
    bool IsScrolling() const { return m_scrolling; }
    const QTimer &ScrollTimer() const { return m_timer; }

private:
    void DragEnter(QWidget &widget, QDragEnterEvent &event) override;
    void DragMove(QWidget &widget, QDragMoveEvent &event) override;
    void DragLeave(QWidget &widget, QDragLeaveEvent &event) override;
    void Drop(QWidget &widget, QDropEvent &event) override;
    void track(QDragMoveEvent &event);
    void endTracking();

    QPointer<QWidget> m_window;
    QPointer<QMimeData> m_data;
    std::function<qint64()> m_clock;
    QTimer m_timer;
    CDragKeys m_lastKeys;
    QPoint m_lastPoint;
    unsigned m_prevCode = 0xFFFF;
    bool m_scrolling = false;
    qint64 m_lastTick = 0;
    qint64 m_delay = 0;
};

} // namespace kvx
