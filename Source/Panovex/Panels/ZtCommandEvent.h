#pragma once
// ZtCommandEvent: a command sent or posted to a window by its id, the way menus, toolbars and
// routed panels hand a command to its receiver. The event type is registered once for the
// process; a receiver accepts the event when it handled the command (the event starts
// unaccepted, so a sender can tell whether anyone took it).

#include <QtCore/QEvent>

#include <cstdint>

class QObject;

namespace kvx {

class ZtCommandEvent : public QEvent
{
public:
    /// `command` is the command id; `notifyCode` the notification code (0 for a menu, a
    /// toolbar or a routed command) and `control` the sending control, when there is one.
    explicit ZtCommandEvent(std::uint32_t command, std::uint32_t notifyCode = 0,
                            QObject *control = nullptr);

    /// The registered event type of every command event.
    static QEvent::Type eventType();

    std::uint32_t command() const { return m_command; }
    std::uint32_t notifyCode() const { return m_notifyCode; }
    QObject *control() const { return m_control; }

    /// Sends the command to `receiver` at once; true when the receiver accepted it. A null
    /// receiver answers false.
    static bool send(QObject *receiver, std::uint32_t command, std::uint32_t notifyCode = 0,
                     QObject *control = nullptr);
    /// Posts the command to `receiver` (delivered from the event loop; dropped with the
    /// receiver). A null receiver is ignored.
    static void post(QObject *receiver, std::uint32_t command, std::uint32_t notifyCode = 0,
                     QObject *control = nullptr);

private:
    std::uint32_t m_command;
    std::uint32_t m_notifyCode;
    QObject *m_control;
};

} // namespace kvx
