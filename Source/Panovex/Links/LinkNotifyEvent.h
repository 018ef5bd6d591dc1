#pragma once
// ZtNotifyEvent: the notice a control posts to the window that listens to it (a link
// static's click): the sending control, its id, the notification code and one value. It is
// posted, so the receiver hears of it from the event loop after the click has been handled;
// a notice to a receiver that is gone is dropped with it.

#include <QtCore/QEvent>

#include <cstdint>

class QObject;

namespace kvx {

class ZtNotifyEvent : public QEvent
{
public:
    ZtNotifyEvent(QObject *from, int idFrom, std::uint32_t code, std::uint32_t value);

    /// The registered event type of every notice.
    static QEvent::Type eventType();

    QObject *from() const { return m_from; }
    int idFrom() const { return m_idFrom; }
    std::uint32_t code() const { return m_code; }
    std::uint32_t value() const { return m_value; }

    /// Posts the notice to `receiver`; a null receiver is ignored.
    static void post(QObject *receiver, QObject *from, int idFrom, std::uint32_t code,
                     std::uint32_t value);

private:
    QObject *m_from;
    int m_idFrom;
    std::uint32_t m_code;
    std::uint32_t m_value;
};

} // namespace kvx
