#pragma once
// ClearPopupMenu: prunes a menu before it opens. A command item whose command is disabled now
// goes (unless its id is kept); a sub-menu is pruned in turn and goes when nothing is left in
// it; a separator goes when it would follow another separator or when the items before it
// went, and a separator left at the end goes. Whether a command is enabled is asked of the
// program's command routing through IMenuItemStates, which the main window answers from its
// command table.

#include <list>

class QMenu;

namespace kvx {

class IMenuItemStates
{
public:
    /// Whether `command` is enabled now; a command nobody handles is disabled.
    virtual bool IsCommandEnabled(unsigned command) = 0;

protected:
    ~IMenuItemStates() = default;
};

/// Prunes `menu` (a command item's id is its action's data as an unsigned number); answers
/// whether any item is left. True for no menu.
bool ClearPopupMenu(QMenu *menu, IMenuItemStates &states, const std::list<unsigned> *keep = nullptr);

} // namespace kvx
