#pragma once
// CWindowCommands: the action manager of a panel or a dialog that answers its own commands
// (a toolbar button, a context-menu item, a split button's menu). Each command the window is
// handed is one action of the window's set (made on first use, owned by the set, a child of
// the window), whose trigger carries the command out: the handler registered for the id, else
// the window's runner. A command reaches the window only through its action: by id now
// (SendCommand, true when the window carried it out) or once the current event is over
// (PostCommand, dropped with the window). A window has one set, found by Of().
//
// sendCommand and postCommand (CommandWindow.h) hand a command to a window's set when the
// receiver is no command window of its own.

#include <QtCore/QObject>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <map>

class QAction;

namespace kvx {

class CWindowCommands final : public QObject
{
public:
    /// Carries command `id` out; true when it was the window's to carry out.
    using Runner = std::function<bool(std::uint32_t id)>;

    /// The set of `window`, made on the first call with `runner` as the window's answer to
    /// the commands without a handler of their own; a later call replaces the runner.
    static CWindowCommands *Attach(QObject *window, Runner runner);
    /// The set of `window`; none when it has none (or for none).
    static CWindowCommands *Of(const QObject *window);

    /// Command `id` is carried out by `run` (before the runner is asked).
    void Handle(std::uint32_t id, std::function<void()> run);
    /// The action of command `id`, made on first use (with `text`, else the command table's
    /// text of the id).
    QAction *Action(std::uint32_t id, const QString &text = {});
    /// The action of `id` when it was made; none otherwise.
    QAction *FindAction(std::uint32_t id) const;
    /// Triggers the command's action now; true when the window carried the command out.
    bool SendCommand(std::uint32_t id);
    /// The same once the current event is over; nothing when the window has gone by then.
    void PostCommand(std::uint32_t id);

private:
    CWindowCommands(QObject *window, Runner runner);
    bool Run(std::uint32_t id);

    Runner m_runner;
    std::map<std::uint32_t, std::function<void()>> m_handlers;
    std::map<std::uint32_t, QAction *> m_actions;
    /// What the last trigger answered (read by SendCommand).
    bool m_bCarried = false;
};

} // namespace kvx
