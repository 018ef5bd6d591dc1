#include "Panovex/Panels/WindowCommands.h"

#include "Panovex/Resources/CommandIds.h"

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtGui/QAction>

namespace kvx {

CWindowCommands::CWindowCommands(QObject *window, Runner runner)
    : QObject(window)
    , m_runner(std::move(runner))
{
    setObjectName(QStringLiteral("windowCommands"));
}

CWindowCommands *CWindowCommands::Attach(QObject *window, Runner runner)
{
    if (!window)
        return nullptr;
    if (CWindowCommands *commands = Of(window)) {
        commands->m_runner = std::move(runner);
        return commands;
    }
    return new CWindowCommands(window, std::move(runner));
}

CWindowCommands *CWindowCommands::Of(const QObject *window)
{
    if (!window)
        return nullptr;
    for (QObject *child : window->children())
        if (auto *commands = dynamic_cast<CWindowCommands *>(child))
            return commands;
    return nullptr;
}

void CWindowCommands::Handle(std::uint32_t id, std::function<void()> run)
{
    m_handlers[id] = std::move(run);
}

QAction *CWindowCommands::Action(std::uint32_t id, const QString &text)
{
    if (QAction *action = FindAction(id))
        return action;
    const QString caption = text.isEmpty() ? nmCommand::commandText(id) : text;
    auto *action = new QAction(caption, this);
    action->setProperty(nmCommand::kCommandIdProperty, QVariant::fromValue(id));
    connect(action, &QAction::triggered, this, [this, id] {
        // The command may close the window, and its set with it.
        const QPointer<CWindowCommands> self(this);
        const bool carried = Run(id);
        if (self)
            m_bCarried = carried;
    });
    m_actions.emplace(id, action);
    return action;
}

QAction *CWindowCommands::FindAction(std::uint32_t id) const
{
    const auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

bool CWindowCommands::SendCommand(std::uint32_t id)
{
    QAction *action = Action(id);
    // The command may close the window, and its set with it.
    const QPointer<CWindowCommands> self(this);
    m_bCarried = false;
    action->trigger();
    return self && m_bCarried;
}

void CWindowCommands::PostCommand(std::uint32_t id)
{
    QMetaObject::invokeMethod(
        this, [this, id] { SendCommand(id); }, Qt::QueuedConnection);
}

bool CWindowCommands::Run(std::uint32_t id)
{
    if (const auto found = m_handlers.find(id); found != m_handlers.end() && found->second) {
        found->second();
        return true;
    }
    return m_runner && m_runner(id);
}

} // namespace kvx
