#include "Panovex/Transfer/XDropTarget.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QWidget>

namespace kvx {
namespace {

qint64 steadyMilliseconds()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

CDragKeys keysOf(Qt::KeyboardModifiers modifiers)
{
    return CDragKeys{modifiers.testFlag(Qt::ControlModifier),
                     modifiers.testFlag(Qt::ShiftModifier)};
}

DROPEFFECT effectOf(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction:
        return nsDropEffect::kCopy;
    case Qt::MoveAction:
    case Qt::TargetMoveAction:
        return nsDropEffect::kMove;
    case Qt::LinkAction:
        return nsDropEffect::kLink;
    default:
        return nsDropEffect::kNone;
    }
}

DROPEFFECT effectsOf(Qt::DropActions actions)
{
    DROPEFFECT effects = nsDropEffect::kNone;
    if (actions & Qt::CopyAction)
        effects |= nsDropEffect::kCopy;
    if (actions & Qt::MoveAction)
        effects |= nsDropEffect::kMove;
    if (actions & Qt::LinkAction)
        effects |= nsDropEffect::kLink;
    return effects;
}

/// Answers the effect to the drag: the move, copy or link it names (in that order), or a
/// refusal.
void answer(QDropEvent &event, DROPEFFECT effect)
{
    if (effect & nsDropEffect::kMove)
        event.setDropAction(Qt::MoveAction);
    else if (effect & nsDropEffect::kCopy)
        event.setDropAction(Qt::CopyAction);
    else if (effect & nsDropEffect::kLink)
        event.setDropAction(Qt::LinkAction);
    else {
        event.ignore();
        return;
    }
    event.accept();
}

} // namespace

int CXDropTarget::nScrollInset = 11;
int CXDropTarget::nScrollDelay = 50;
int CXDropTarget::nScrollInterval = 50;

CXDropTarget::CXDropTarget()
    : m_clock(steadyMilliseconds)
{
    SetHandler(this);
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { ScrollStep(); });
}

CXDropTarget::~CXDropTarget()
{
    Revoke();
}

bool CXDropTarget::Register(QWidget *window)
{
    if (!window || Registered())
        return false;
    auto *area = qobject_cast<QAbstractScrollArea *>(window);
    if (!CDropTarget::Register(area ? area->viewport() : window))
        return false;
    m_window = window;
    return true;
}

IDragController *CXDropTarget::Controller() const
{
    if (!m_window || !Registered())
        return nullptr;
    auto *holder = dynamic_cast<IDragHolder *>(m_window.data());
    return holder ? holder->getDragController() : nullptr;
}

void CXDropTarget::track(QDragMoveEvent &event)
{
    m_data = const_cast<QMimeData *>(event.mimeData());
    m_lastKeys = keysOf(event.modifiers());
    m_lastPoint = event.position().toPoint();
    if (!m_timer.isActive())
        m_timer.start();
}

void CXDropTarget::endTracking()
{
    m_timer.stop();
    m_scrolling = false;
    m_prevCode = 0xFFFF;
    m_data = nullptr;
}

void CXDropTarget::DragEnter(QWidget &, QDragEnterEvent &event)
{
    IDragController *controller = Controller();
    if (!controller) {
        event.ignore();
        return;
    }
    track(event);
    const DROPEFFECT scroll = OnDragScroll(m_lastKeys, m_lastPoint);
    const DROPEFFECT effect = (scroll & nsDropEffect::kScroll)
                                  ? scroll
                                  : controller->doDragEnter(event.mimeData(), m_lastKeys,
                                                            m_lastPoint);
    // The enter is taken so that the moves that follow still reach the controller; the move
    // Qt sends right after it carries the answer.
    answer(event, effect);
    event.accept();
}

void CXDropTarget::DragMove(QWidget &, QDragMoveEvent &event)
{
    IDragController *controller = Controller();
    if (!controller) {
        event.ignore();
        return;
    }
    track(event);
    const DROPEFFECT scroll = OnDragScroll(m_lastKeys, m_lastPoint);
    answer(event, (scroll & nsDropEffect::kScroll)
                      ? scroll
                      : controller->doDragOver(event.mimeData(), m_lastKeys, m_lastPoint));
}

void CXDropTarget::DragLeave(QWidget &, QDragLeaveEvent &)
{
    endTracking();
    if (IDragController *controller = Controller())
        controller->doDragLeave();
}

void CXDropTarget::Drop(QWidget &, QDropEvent &event)
{
    endTracking();
    IDragController *controller = Controller();
    if (!controller) {
        event.ignore();
        return;
    }
    answer(event, controller->doDropEx(event.mimeData(), effectOf(event.dropAction()),
                                       effectsOf(event.possibleActions()),
                                       event.position().toPoint()));
}

DROPEFFECT CXDropTarget::OnDragScroll(CDragKeys keys, QPoint point)
{
    IDragController *controller = Controller();
    if (!controller)
        return nsDropEffect::kNone;
    const DROPEFFECT asked = controller->doDragScroll(keys, point);
    if (asked != nsDropEffect::kScroll)
        return asked;

    unsigned code = 0xFFFF;
    const QRect client = Registered()->rect();
    const QRect inner = client.adjusted(nScrollInset, nScrollInset, -nScrollInset, -nScrollInset);
    if (client.contains(point) && !inner.contains(point)) {
        unsigned low = 0xFF;
        unsigned high = 0xFF;
        if (point.x() < inner.left())
            low = 0;
        else if (point.x() > inner.right())
            low = 1;
        if (point.y() < inner.top())
            high = 0;
        else if (point.y() > inner.bottom())
            high = 1;
        code = (high << 8) | low;
        if (!controller->onScroll(code, 0, false))
            code = 0xFFFF;
    }

    if (code == 0xFFFF) {
        if (m_scrolling) {
            m_scrolling = false;
            m_prevCode = 0xFFFF;
            controller->doDragEnter(m_data.data(), keys, point);
        }
        return nsDropEffect::kNone;
    }

    const qint64 now = m_clock();
    if (code != m_prevCode) {
        m_lastTick = now;
        m_delay = nScrollDelay;
    }
    if (now - m_lastTick > m_delay) {
        controller->onScroll(code, 0, true);
        m_lastTick = now;
        m_delay = nScrollInterval;
    }
    if (!m_scrolling) {
        m_scrolling = true;
        controller->doDragLeave();
    }
    m_prevCode = code;
    if (keys.control && keys.shift)
        return nsDropEffect::kScroll | nsDropEffect::kLink;
    if (keys.control)
        return nsDropEffect::kScroll | nsDropEffect::kCopy;
    return nsDropEffect::kScroll | nsDropEffect::kMove;
}

} // namespace kvx
