#include "ZentrelClient/ContextMenus/ContextMenuBuilder.h"

#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "Panovex/Panels/CommandWindow.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/SubCharts/ClearPopupMenu.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "ZentrelClient/ContextMenus/ContextMenuTable.h"
#include "ZentrelClient/ContextMenus/ContextMenuTexts.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

#include <algorithm>

namespace kvx {

using nmZTUI::Commands::CCommandManager;

namespace {

/// The main window's answer to the menu pruning: a command's state as its command route gives
/// it (a command no level answers is disabled), put on the window's action on the way.
class CRouteMenuStates final : public IMenuItemStates
{
public:
    explicit CRouteMenuStates(CCommandManager &commands)
        : m_commands(commands)
    {}
    bool IsCommandEnabled(unsigned command) override
    {
        return command != 0 && m_commands.UpdateAction(command).m_bEnabled;
    }
    unsigned CommandOf(const QAction &item) const override
    {
        return CCommandManager::CommandId(&item);
    }

private:
    CCommandManager &m_commands;
};

/// A separator the table starts a menu (or a sub-menu) with goes too: no menu shows one on top.
void dropLeadingSeparators(QMenu &menu)
{
    const QList<QAction *> items = menu.actions();
    if (!items.isEmpty() && items.front()->isSeparator())
        menu.removeAction(items.front());
    for (QAction *item : menu.actions())
        if (QMenu *sub = item->menu())
            dropLeadingSeparators(*sub);
}

CContextMenuBuilder::ShownListener &contextMenuShownListener()
{
    static CContextMenuBuilder::ShownListener listener;
    return listener;
}

} // namespace

void CContextMenuBuilder::SetShownListener(ShownListener listener)
{
    contextMenuShownListener() = std::move(listener);
}

CZTContextMenuPopup *CContextMenuBuilder::Build(QWidget *mainWindow,
                                                const SContextMenuTable &table,
                                                const std::list<unsigned> &kept)
{
    auto *frame = dynamic_cast<CMainFrameBase *>(mainWindow);
    if (!frame)
        return nullptr;
    auto *menu = new CZTContextMenuPopup(mainWindow);
    menu->setTitle(nmContextMenuText::text(table.titleId));
    AddItems(*menu, *mainWindow, table.items);
    CRouteMenuStates states(frame->Commands());
    ClearPopupMenu(menu, states, &kept);
    dropLeadingSeparators(*menu);
    return menu;
}

CZTContextMenuPopup *CContextMenuBuilder::BuildMenu(QWidget *mainWindow, std::uint32_t menuId,
                                                    std::list<unsigned> *kept)
{
    const SContextMenuTable *table = findContextMenuTable(menuId);
    if (!table || !mainWindow)
        return nullptr;
    std::list<unsigned> none;
    std::list<unsigned> &list = kept ? *kept : none;
    // Undo and Redo join the kept commands for this menu only.
    std::vector<unsigned> added;
    for (const unsigned always : {nmCommand::kEditUndo, nmCommand::kEditRedo})
        if (std::find(list.begin(), list.end(), always) == list.end()) {
            list.push_back(always);
            added.push_back(always);
        }
    CZTContextMenuPopup *menu = Build(mainWindow, *table, list);
    for (const unsigned id : added)
        list.remove(id);
    return menu;
}

CZTContextMenuPopup *CContextMenuBuilder::ShowMenuAtCursor(QWidget *mainWindow,
                                                           std::uint32_t menuId,
                                                           std::list<unsigned> *kept,
                                                           QPoint globalPoint)
{
    CZTContextMenuPopup *menu = BuildMenu(mainWindow, menuId, kept);
    if (!menu)
        return nullptr;
    if (menu->actions().isEmpty()) {
        delete menu;
        return nullptr;
    }
    menu->popup(globalPoint);
    if (const ShownListener &listener = contextMenuShownListener())
        listener();
    return menu;
}

void CContextMenuBuilder::AddItems(QMenu &menu, QWidget &mainWindow,
                                   const std::vector<SContextMenuItem> &items)
{
    ICommandWindow *window = commandWindowOf(&mainWindow);
    for (const SContextMenuItem &item : items) {
        if (item.IsSeparator()) {
            menu.addSeparator();
        } else if (!item.popup.empty()) {
            QMenu *sub = menu.addMenu(nmContextMenuText::text(item.captionId));
            AddItems(*sub, mainWindow, item.popup);
        } else if (window) {
            menu.addAction(window->CommandAction(item.command));
            window->WatchCommandMenu(&menu);
        }
    }
}

} // namespace kvx
