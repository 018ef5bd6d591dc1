// A command taken off the ribbon for the whole run: its buttons, its menu items, its key tips.

#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Ribbon/RibbonBar.h"

#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <algorithm>

namespace kvx::nmZTUI::Ribbons {

namespace {

bool isCommand(const QAction *action, unsigned commandId)
{
    return action && Commands::CCommandManager::CommandId(action) == commandId;
}

void removeFrom(QWidget &holder, unsigned commandId)
{
    const QList<QAction *> actions = holder.actions();
    for (QAction *action : actions)
        if (isCommand(action, commandId))
            holder.removeAction(action);
}

} // namespace

void CRibbonBar::DeleteCommand(unsigned commandId)
{
    if (commandId == 0)
        return;
    hideKeyTips();
    m_typedKeys.clear();
    AddDeletedMenuItem(commandId);
    // The key tips of every button of the command (on the pages and the bars) go first.
    std::erase_if(m_keyTargets, [commandId](const SKeyTarget &target) {
        const auto *button = dynamic_cast<const QToolButton *>(target.widget);
        return button && isCommand(button->defaultAction(), commandId);
    });
    // The page buttons go at once (their groups close up); the command itself stays.
    for (std::vector<QToolButton *> &buttons : m_pageButtons) {
        std::vector<QToolButton *> gone;
        std::erase_if(buttons, [commandId, &gone](QToolButton *button) {
            if (!isCommand(button->defaultAction(), commandId))
                return false;
            gone.push_back(button);
            return true;
        });
        for (QToolButton *button : gone)
            delete button;
    }
    for (QMenu *menu : findChildren<QMenu *>())
        removeFrom(*menu, commandId);
    if (m_quickAccess)
        removeFrom(*m_quickAccess, commandId);
    if (m_rightButtons)
        removeFrom(*m_rightButtons, commandId);
}

} // namespace kvx::nmZTUI::Ribbons
