#pragma once
// CWindowListMenu: the main window's list of its chart windows, shown in a menu that holds its
// place (the item of command 32996: the ribbon's Switch menu on the View tab). Each time the
// menu opens, the place lists the windows of the frame's area in the order they were opened:
// the first nine numbered ("&1 title", the number its key), the others by title alone; windows
// of one title (New Window on one chart) are told apart by ":1", ":2"... after the title; the
// active window is checked. Choosing an entry makes its window the active one. With no window
// open the place shows the placeholder item itself, which cannot be chosen.

#include "Panovex/Resources/CommandIds.h"

class QMdiArea;
class QMenu;

namespace kvx {

class CWindowListMenu
{
public:
    static constexpr unsigned kPlaceholderCommand = nmCommand::kWindowList;
    /// The most windows listed with a number.
    static constexpr int kNumberedWindows = 9;
    /// The property that marks the entries the list made in a menu.
    static constexpr const char *kEntryProperty = "ztWindowListEntry";

    /// Lists the windows of `area` in `menu` (or in the one of its sub-menus that holds the
    /// placeholder) each time it opens; false, and nothing done, when none holds it.
    static bool Attach(QMenu *menu, QMdiArea *area);
    /// Lists the windows now: the entries of the last listing go first.
    static void Fill(QMenu &menu, QMdiArea *area);
};

} // namespace kvx
