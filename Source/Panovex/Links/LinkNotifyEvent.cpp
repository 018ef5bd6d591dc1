#include "Panovex/Links/LinkNotifyEvent.h"

#include <QtCore/QCoreApplication>

namespace kvx {

ZtNotifyEvent::ZtNotifyEvent(QObject *from, int idFrom, std::uint32_t code, std::uint32_t value)
    : QEvent(eventType()), m_from(from), m_idFrom(idFrom), m_code(code), m_value(value)
{
}

QEvent::Type ZtNotifyEvent::eventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void ZtNotifyEvent::post(QObject *receiver, QObject *from, int idFrom, std::uint32_t code,
                         std::uint32_t value)
{
    if (!receiver)
        return;
    QCoreApplication::postEvent(receiver, new ZtNotifyEvent(from, idFrom, code, value));
}

} // namespace kvx
