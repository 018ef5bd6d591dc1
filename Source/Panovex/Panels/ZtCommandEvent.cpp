#include "Panovex/Panels/ZtCommandEvent.h"

#include <QtCore/QCoreApplication>

namespace kvx {

ZtCommandEvent::ZtCommandEvent(std::uint32_t command, std::uint32_t notifyCode,
                               QObject *control)
    : QEvent(eventType())
    , m_command(command)
    , m_notifyCode(notifyCode)
    , m_control(control)
{
    setAccepted(false);
}

QEvent::Type ZtCommandEvent::eventType()
{
    static const QEvent::Type registered = static_cast<QEvent::Type>(QEvent::registerEventType());
    return registered;
}

bool ZtCommandEvent::send(QObject *receiver, std::uint32_t command, std::uint32_t notifyCode,
                          QObject *control)
{
    if (!receiver)
        return false;
    ZtCommandEvent event(command, notifyCode, control);
    QCoreApplication::sendEvent(receiver, &event);
    return event.isAccepted();
}

void ZtCommandEvent::post(QObject *receiver, std::uint32_t command, std::uint32_t notifyCode,
                          QObject *control)
{
    if (!receiver)
        return;
    QCoreApplication::postEvent(receiver, new ZtCommandEvent(command, notifyCode, control));
}

} // namespace kvx
