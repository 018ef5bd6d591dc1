#include "Panovex/SubCharts/ClearPopupMenu.h"

#include <QtWidgets/QMenu>

#include <algorithm>

namespace kvx {

unsigned IMenuItemStates::CommandOf(const QAction &item) const
{
    return item.data().toUInt();
}

bool ClearPopupMenu(QMenu *menu, IMenuItemStates &states, const std::list<unsigned> *keep)
{
    if (!menu)
        return true;
    const auto kept = [keep](unsigned id) {
        return keep && std::find(keep->begin(), keep->end(), id) != keep->end();
    };
    bool removedBefore = false; // command items before the current place went
    QAction *lastKept = nullptr;
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (QMenu *sub = action->menu()) {
            if (!ClearPopupMenu(sub, states, keep)) {
                menu->removeAction(action);
                removedBefore = true;
                continue;
            }
        } else if (action->isSeparator()) {
            const bool afterSeparator = lastKept && lastKept->isSeparator();
            const bool nowFirst = !lastKept && removedBefore;
            if (afterSeparator || nowFirst) {
                menu->removeAction(action);
                continue;
            }
        } else {
            const unsigned id = states.CommandOf(*action);
            const bool enabled = states.IsCommandEnabled(id);
            action->setEnabled(enabled);
            if (!enabled && !kept(id)) {
                menu->removeAction(action);
                removedBefore = true;
                continue;
            }
        }
        lastKept = action;
    }
    if (lastKept && lastKept->isSeparator())
        menu->removeAction(lastKept);
    return !menu->actions().isEmpty();
}

} // namespace kvx
