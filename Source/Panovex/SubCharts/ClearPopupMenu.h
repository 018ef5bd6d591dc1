#pragma once
// ClearPopupMenu: prunes a menu before it opens. A command item whose command is disabled now
// goes (unless its id is kept); a sub-menu is pruned in turn and goes when nothing is left in
// it; a separator goes when it would follow another separator or when the items before it
// went, and a separator left at the end goes. Whether a command is enabled is asked of the
// program's command routing through IMenuItemStates: the palettes answer for their own
// commands, the main window's context menus through the states its command route gives.

#include <list>

class QAction;
class QMenu;

namespace kvx {

class IMenuItemStates
{
public:
    /// Whether `command` is enabled now; a command nobody handles is disabled.
    virtual bool IsCommandEnabled(unsigned command) = 0;
    /// The command a menu item stands for: its action's data as an unsigned number.
    virtual unsigned CommandOf(const QAction &item) const;

protected:
    ~IMenuItemStates() = default;
};

/// Prunes `menu` (a command item's id as `states` reads it); answers whether any item is
/// left. True for no menu.
bool ClearPopupMenu(QMenu *menu, IMenuItemStates &states, const std::list<unsigned> *keep = nullptr);

} // namespace kvx
