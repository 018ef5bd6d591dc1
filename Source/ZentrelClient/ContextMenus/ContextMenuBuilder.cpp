#include "ZentrelClient/ContextMenus/ContextMenuBuilder.h"

#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "Panovex/Panels/CommandWindow.h"
#include "Panovex/Resources/CommandIds.h"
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
    ClearPopupMenu(*menu, kept, frame->Commands());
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

bool CContextMenuBuilder::ClearPopupMenu(QMenu &menu, const std::list<unsigned> &kept,
                                         CCommandManager &commands)
{
    for (QAction *action : menu.actions()) {
        if (action->isSeparator())
            continue;
        if (QMenu *sub = action->menu()) {
            if (!ClearPopupMenu(*sub, kept, commands)) {
                menu.removeAction(action);
                sub->deleteLater();
            }
            continue;
        }
        const unsigned id = CCommandManager::CommandId(action);
        if (id != 0 && commands.FindAction(id) == action)
            commands.UpdateAction(id);
        const bool keep = id != 0 && std::find(kept.begin(), kept.end(), id) != kept.end();
        if (!action->isEnabled() && !keep)
            menu.removeAction(action); // the window's action: only taken out of the menu
    }
    TidySeparators(menu);
    return !menu.actions().isEmpty();
}

void CContextMenuBuilder::TidySeparators(QMenu &menu)
{
    QAction *previous = nullptr;
    for (QAction *action : menu.actions()) {
        if (action->isSeparator() && (!previous || previous->isSeparator())) {
            menu.removeAction(action);
            action->deleteLater();
            continue;
        }
        previous = action;
    }
    const QList<QAction *> left = menu.actions();
    if (!left.isEmpty() && left.back()->isSeparator()) {
        menu.removeAction(left.back());
        left.back()->deleteLater();
    }
}

} // namespace kvx
