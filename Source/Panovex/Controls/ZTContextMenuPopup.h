#pragma once
// CZTContextMenuPopup: the context menu of the panels and views, a QMenu built from one of
// the library's menus, whose items show the icons their commands have for the receiver
// (CZTCommandIcons, filled from a toolbar's buttons), with item operations by position or by
// command id. For a command window (the main window, ICommandWindow) the items are the
// window's own actions, which show the window's states and carry the command out through it;
// for any other receiver (a panel, a dialog) a chosen item posts its command to the
// receiver's own action of it (postCommand). Callers make it on the heap, load it, adjust
// items and show it with popup(); it deletes itself when it closes.

#include <QtWidgets/QMenu>

#include <cstdint>

class QActionGroup;

namespace kvx {

namespace nmZTUI::ToolBar {
class CZTStaticToolBar;
}

struct CPanovexLoadedMenuItem;

class CZTContextMenuPopup : public QMenu
{
    Q_OBJECT

public:
    explicit CZTContextMenuPopup(QWidget *parent = nullptr);
    ~CZTContextMenuPopup() override;

    /// Fills the menu from the library's menu `menuId` for the command receiver `receiver`;
    /// with `toolbar`, the receiver's command icons first take its buttons' icons. Each item
    /// shows the icon its command has for the receiver. False, the menu left empty, when the
    /// library has no such menu.
    bool LoadMenuW(QObject *receiver, std::uint32_t menuId,
                   const nmZTUI::ToolBar::CZTStaticToolBar *toolbar = nullptr);

    /// Appends an item that hands `command` to `receiver` when chosen: a command window's
    /// action of the command (its own text when the command table names it, else `text`), or
    /// an item with `text` that posts the command to the receiver's own action of it.
    QAction *AppendCommand(QObject *receiver, std::uint32_t command, const QString &text);

    /// Removes the item at position `item` (separators count), or with `byCommand` the first
    /// item whose command is `item`; false when there is none.
    bool ItemRemove(int item, bool byCommand);
    /// Enables or disables the item by position or by command; nothing when there is none.
    void EnableMenuItem(int item, bool enable, bool byCommand);
    /// Checks or clears the item by position or by command: with `radio` as one of the
    /// menu's radio items (checking it clears the other radio items), otherwise a check mark.
    /// Nothing when there is none.
    void CheckMenuItem(int item, bool check, bool radio, bool byCommand);

    /// The command an item sends (0 for a separator or a popup), a command window's action's
    /// included.
    static std::uint32_t commandOf(const QAction *action);

private:
    QAction *findItem(int item, bool byCommand) const;
    void addItems(QMenu *menu, const std::vector<CPanovexLoadedMenuItem> &items);

    QObject *m_receiver = nullptr;
    QActionGroup *m_radioGroup = nullptr;
};

} // namespace kvx
