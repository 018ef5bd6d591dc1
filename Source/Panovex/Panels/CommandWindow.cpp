#include "Panovex/Panels/CommandWindow.h"

#include "Panovex/Panels/WindowCommands.h"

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
    CWindowCommands *commands = CWindowCommands::Of(receiver);
    return commands && commands->SendCommand(command);
}

void postCommand(QObject *receiver, std::uint32_t command)
{
    if (ICommandWindow *window = commandWindowOf(receiver)) {
        window->PostCommand(command);
        return;
    }
    if (CWindowCommands *commands = CWindowCommands::Of(receiver))
        commands->PostCommand(command);
}

} // namespace kvx
