#include "Sharvel/Commands/CommandManager.h"

#include "Sharvel/Commands/CommandPrompts.h"
#include "Sharvel/Commands/CommandRoute.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

#include <vector>

namespace kvx::nmZTUI::Commands {

namespace {

/// Marks a menu whose command actions are refreshed when it shows.
constexpr const char *kWatchedProperty = "ztCommandsWatched";

std::vector<CCommandManager *> &commandProfiles()
{
    static std::vector<CCommandManager *> profiles;
    return profiles;
}

} // namespace

CCommandManager::CCommandManager(const CCommandRoute *route, QObject *parent,
                                 const QString &profileName)
    : QObject(parent)
    , m_pRoute(route)
    , m_strProfile(profileName)
    , m_pIdleTimer(new QTimer(this))
{
    m_pIdleTimer->setSingleShot(true);
    m_pIdleTimer->setInterval(0);
    connect(m_pIdleTimer, &QTimer::timeout, this, [this] { OnIdle(); });
    if (!m_strProfile.isEmpty())
        commandProfiles().push_back(this);
}

CCommandManager::~CCommandManager()
{
    auto &profiles = commandProfiles();
    std::erase(profiles, this);
}

CCommandManager *CCommandManager::FindProfile(const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    for (CCommandManager *manager : commandProfiles())
        if (manager->m_strProfile == name)
            return manager;
    return nullptr;
}

QAction *CCommandManager::Action(unsigned id, const QString &text)
{
    if (QAction *found = FindAction(id))
        return found;
    auto *action = new QAction(text.isEmpty() ? nmCommand::commandText(id) : text, this);
    action->setProperty(kCommandIdProperty, id);
    action->setStatusTip(CommandPrompt(id));
    if (const QKeySequence key = nmCommand::commandKey(id); !key.isEmpty()) {
        action->setShortcut(key);
        if (m_pShortcutWindow)
            m_pShortcutWindow->addAction(action);
    }
    action->setProperty(kCheckProperty, 0);
    connect(action, &QAction::triggered, this, [this, id] {
        // A command disabled by now (its state shown may be older) is not carried out.
        if (m_pRoute && m_pRoute->State(id).m_bEnabled)
            m_pRoute->Execute(id);
        NoteChanged();
    });
    m_actions[id] = action;
    m_fields.try_emplace(id);
    return action;
}

QAction *CCommandManager::FindAction(unsigned id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

unsigned CCommandManager::CommandId(const QAction *action)
{
    if (!action)
        return 0;
    const QVariant id = action->property(kCommandIdProperty);
    return id.isValid() ? id.toUInt() : 0;
}

void CCommandManager::ApplyState(QAction *action, const CCmdUIState &state)
{
    action->setEnabled(state.m_bEnabled);
    action->setProperty(kCheckProperty, state.m_nCheck);
    // An undetermined check shows as checked; the property keeps the difference.
    if (state.m_nCheck != 0 || action->isCheckable()) {
        action->setCheckable(true);
        action->setChecked(state.m_nCheck != 0);
    }
    if (state.m_bTextSet)
        action->setText(state.m_strText);
    if (state.m_bRemoveFromMenu)
        action->setVisible(false);
}

CCmdUIState CCommandManager::UpdateAction(unsigned id)
{
    CCmdUIState state = m_pRoute ? m_pRoute->State(id) : CCmdUIState(id);
    if (!m_pRoute)
        state.Enable(false);
    if (QAction *action = FindAction(id))
        ApplyState(action, state);
    return state;
}

void CCommandManager::UpdateAll()
{
    for (const auto &[id, action] : m_actions)
        ApplyState(action, m_pRoute ? m_pRoute->State(id) : CCmdUIState(id));
}

void CCommandManager::UpdateKeyActions()
{
    for (const auto &[id, action] : m_actions)
        if (!action->shortcut().isEmpty())
            ApplyState(action, m_pRoute ? m_pRoute->State(id) : CCmdUIState(id));
}

void CCommandManager::WatchMenu(QMenu *menu)
{
    if (!menu || menu->property(kWatchedProperty).toBool())
        return;
    menu->setProperty(kWatchedProperty, true);
    QPointer<QMenu> watched(menu);
    // Connected before any filler the frame adds, so the states are current first.
    connect(menu, &QMenu::aboutToShow, this, [this, watched] {
        if (!watched)
            return;
        for (QAction *action : watched->actions())
            if (const unsigned id = CommandId(action); id != 0 && FindAction(id) == action)
                UpdateAction(id);
    });
}

void CCommandManager::NoteChanged()
{
    if (!m_pIdleTimer->isActive())
        m_pIdleTimer->start();
}

void CCommandManager::OnIdle()
{
    ++m_nIdlePasses;
    UpdateAll();
}

bool CCommandManager::Send(unsigned id)
{
    QAction *action = Action(id);
    if (!UpdateAction(id).m_bEnabled)
        return false;
    action->trigger();
    return true;
}

void CCommandManager::Post(unsigned id)
{
    Action(id);
    QMetaObject::invokeMethod(this, [this, id] { Send(id); }, Qt::QueuedConnection);
}

bool CCommandManager::event(QEvent *event)
{
    // A menu opened on no widget (a context menu) hands the hovered action's prompt to the
    // action's owner; the window shows it in its status bar, and clears it again.
    if (event->type() == QEvent::StatusTip && m_pShortcutWindow)
        return QCoreApplication::sendEvent(m_pShortcutWindow, event);
    return QObject::event(event);
}

void CCommandManager::SetShortcutWindow(QWidget *window)
{
    m_pShortcutWindow = window;
    if (!window)
        return;
    for (const auto &[id, action] : m_actions)
        if (!action->shortcut().isEmpty())
            window->addAction(action);
}

CCommandField *CCommandManager::CmdGetPtr(unsigned id)
{
    if (!FindAction(id))
        return nullptr;
    return &m_fields[id];
}

} // namespace kvx::nmZTUI::Commands
