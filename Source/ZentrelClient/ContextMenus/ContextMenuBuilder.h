#pragma once
// CContextMenuBuilder: the context menu of an editing tool, built from its table for the main
// window: its items are the window's command actions (their state and text the route's, their
// trigger the window's ordinary command, carried out once the menu has closed). Before it is
// shown every item whose command is disabled now is taken out, unless the caller keeps it
// (Undo and Redo always stay, greyed when they cannot be carried out); a sub-menu left empty
// goes with its caption; no separator follows another, leads where the items before it went,
// or ends a menu (the panel library's ClearPopupMenu, asking the window's command route). A
// command no level of the route answers is disabled, so an id the program has no command for
// goes too.

#include <QtCore/QPoint>

#include <cstdint>
#include <functional>
#include <list>
#include <vector>

class QMenu;
class QWidget;

namespace kvx {

class CZTContextMenuPopup;
struct SContextMenuItem;
struct SContextMenuTable;

namespace nmZTUI::Commands {
class CCommandManager;
}

class CContextMenuBuilder
{
public:
    /// The menu of `table` for `mainWindow` (the program's main window), `kept` commands kept
    /// even when disabled; none without a main window. The caller owns it (it deletes itself
    /// when shown and closed).
    static CZTContextMenuPopup *Build(QWidget *mainWindow, const SContextMenuTable &table,
                                      const std::list<unsigned> &kept);
    /// The same for menu `menuId`, with Undo and Redo kept besides `kept` (which is left as
    /// it was; none is an empty list); none for an id without a table.
    static CZTContextMenuPopup *BuildMenu(QWidget *mainWindow, std::uint32_t menuId,
                                          std::list<unsigned> *kept);
    /// Told each time a menu has been shown (the program's window report lists it).
    using ShownListener = std::function<void()>;
    static void SetShownListener(ShownListener listener);

    /// Builds menu `menuId` and shows it at `globalPoint`; the menu shown, none when there
    /// was nothing to show.
    static CZTContextMenuPopup *ShowMenuAtCursor(QWidget *mainWindow, std::uint32_t menuId,
                                                 std::list<unsigned> *kept, QPoint globalPoint);

private:
    static void AddItems(QMenu &menu, QWidget &mainWindow,
                         const std::vector<SContextMenuItem> &items);
};

} // namespace kvx
