#pragma once
// ICommandWindow: a window whose commands are its action manager's actions (the main window):
// one action per command id, carried out through the window's command route, its state
// (enabled, checked, text) the route's answer. A menu, a bar or a control of the libraries
// below the shell places the window's action of a command, or hands the command to the window
// by id through it; it never posts the window a command event.
//
// sendCommand and postCommand are what a menu, a bar or a panel uses to hand a command to its
// receiver: a command window gets it through its action; a panel or a dialog that answers its
// own commands through the action of its own set (CWindowCommands, WindowCommands.h).

#include <QtCore/QString>

#include <cstdint>

class QAction;
class QMenu;
class QObject;

namespace kvx {

class ICommandWindow
{
public:
    /// The window's action of command `id`, made on first use with the command's text and key
    /// (`text` for a command the command table does not name): menus and bars place it, so
    /// that they show its state and carry it out.
    virtual QAction *CommandAction(std::uint32_t id, const QString &text = {}) = 0;
    /// The states of the window's command actions that `menu` holds are refreshed each time
    /// it is about to show (once per menu, however often it is asked).
    virtual void WatchCommandMenu(QMenu *menu) = 0;
    /// Carries the command out now, through its action, when it is enabled; false when it is
    /// disabled (no level of the route answers it, or its rule says so).
    virtual bool SendCommand(std::uint32_t id) = 0;
    /// The same once the current event is over (a menu has closed, a tab row has settled); a
    /// command disabled by then is not carried out.
    virtual void PostCommand(std::uint32_t id) = 0;

protected:
    ~ICommandWindow() = default;
};

/// The command window `object` is; none when it is not one.
ICommandWindow *commandWindowOf(QObject *object);

/// Hands `command` to `receiver` now: a command window's action (true when carried out), else
/// the action of the receiver's own set (true when the receiver carried it out). False for no
/// receiver or a receiver that answers no commands.
bool sendCommand(QObject *receiver, std::uint32_t command);
/// The same from the event loop; nothing for no receiver (or one gone by then).
void postCommand(QObject *receiver, std::uint32_t command);

} // namespace kvx
