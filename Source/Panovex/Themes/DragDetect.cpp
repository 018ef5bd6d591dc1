#include "Panovex/Themes/DragDetect.h"

#include <QtCore/QEventLoop>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace kvx::nmZTUI {

namespace {

/// Watches the application's mouse and keys for one drag detection.
class DragDetectWatch final : public QObject
{
public:
    explicit DragDetectWatch(QPoint start)
        : m_last(start)
    {}

    /// Waits from `from`: true for a drag, false for a release or Escape.
    bool Detect(QPoint from)
    {
        m_from = from;
        m_detecting = true;
        m_answer = false;
        QEventLoop loop;
        m_loop = &loop;
        loop.exec(QEventLoop::AllEvents);
        m_loop = nullptr;
        m_detecting = false;
        return m_answer;
    }
    QPoint Last() const { return m_last; }

protected:
    bool eventFilter(QObject *target, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove:
            m_last = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
            if (m_detecting && (m_last - m_from).manhattanLength() >=
                                   QApplication::startDragDistance())
                finish(true);
            break;
        case QEvent::MouseButtonRelease:
            m_last = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
            finish(false);
            break;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
                finish(false);
            break;
        default:
            break;
        }
        return QObject::eventFilter(target, event);
    }

private:
    void finish(bool answer)
    {
        if (!m_detecting)
            return;
        m_answer = answer;
        m_detecting = false;
        if (m_loop)
            m_loop->quit();
    }

    QPoint m_from;
    QPoint m_last;
    QEventLoop *m_loop = nullptr;
    bool m_detecting = false;
    bool m_answer = false;
};

} // namespace

bool ZTDragDetect(QWidget *wnd, QPoint point, bool screenPoint, bool untilMoved)
{
    if (!wnd && !screenPoint)
        return false;
    const QPoint start = screenPoint ? point : wnd->mapToGlobal(point);
    DragDetectWatch watch(start);
    qApp->installEventFilter(&watch);
    bool drag = watch.Detect(start);
    // What arrived with the move that ended the wait is seen before the pointer is read.
    QCoreApplication::sendPostedEvents();
    while (drag && untilMoved && watch.Last() == start)
        drag = watch.Detect(start);
    qApp->removeEventFilter(&watch);
    return drag;
}

} // namespace kvx::nmZTUI
