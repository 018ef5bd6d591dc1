#include "Panovex/Panels/CommandWindow.h"

#include "Panovex/Panels/ZtCommandEvent.h"

#include <QtCore/QObject>

namespace kvx {

ICommandWindow *commandWindowOf(QObject *object)
{
    return dynamic_cast<ICommandWindow *>(object);
}

bool sendCommand(QObject *receiver, std::uint32_t command)
{
    if (ICommandWindow *window = commandWindowOf(receiver))
        return window->SendCommand(command);
    return ZtCommandEvent::send(receiver, command);
}

void postCommand(QObject *receiver, std::uint32_t command)
{
    if (ICommandWindow *window = commandWindowOf(receiver)) {
        window->PostCommand(command);
        return;
    }
    ZtCommandEvent::post(receiver, command);
}

} // namespace kvx
