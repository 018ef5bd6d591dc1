#include "ZentrelClient/Frame/Ribbon/WindowListMenu.h"

#include "Sharvel/Commands/CommandManager.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>

#include <map>

namespace kvx {
namespace {

QAction *windowListPlaceholder(const QMenu &menu)
{
    for (QAction *action : menu.actions())
        if (nmZTUI::Commands::CCommandManager::CommandId(action) ==
            CWindowListMenu::kPlaceholderCommand)
            return action;
    return nullptr;
}

/// The menu of `menu`'s tree that holds the placeholder; none without one.
QMenu *windowListHolder(QMenu *menu)
{
    if (!menu)
        return nullptr;
    if (windowListPlaceholder(*menu))
        return menu;
    for (QAction *action : menu->actions())
        if (QMenu *found = windowListHolder(action->menu()))
            return found;
    return nullptr;
}

/// A window's title as its frame shows it (without the modified mark's place).
QString windowListTitle(const QMdiSubWindow &window)
{
    QString title = window.windowTitle();
    title.remove(QStringLiteral("[*]"));
    return title;
}

} // namespace

bool CWindowListMenu::Attach(QMenu *menu, QMdiArea *area)
{
    QMenu *holder = windowListHolder(menu);
    if (!holder || !area)
        return false;
    QPointer<QMenu> watched(holder);
    QPointer<QMdiArea> windows(area);
    // After the command layer brought the menu's states up to date (it connected first).
    QObject::connect(holder, &QMenu::aboutToShow, holder, [watched, windows] {
        if (watched)
            Fill(*watched, windows);
    });
    return true;
}

void CWindowListMenu::Fill(QMenu &menu, QMdiArea *area)
{
    for (QAction *action : menu.actions())
        if (action->property(kEntryProperty).toBool()) {
            menu.removeAction(action);
            action->deleteLater();
        }
    QAction *placeholder = windowListPlaceholder(menu);
    if (!placeholder)
        return;
    const QList<QMdiSubWindow *> windows =
        area ? area->subWindowList(QMdiArea::CreationOrder) : QList<QMdiSubWindow *>();
    std::map<QString, int> titles;
    for (QMdiSubWindow *window : windows)
        ++titles[windowListTitle(*window)];
    std::map<QString, int> told;
    int number = 0;
    for (QMdiSubWindow *window : windows) {
        ++number;
        QString title = windowListTitle(*window);
        if (titles[title] > 1)
            title += QStringLiteral(":%1").arg(++told[title]);
        // An ampersand of the title shows as itself.
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        const QString text = number <= kNumberedWindows
                                 ? QStringLiteral("&%1 %2").arg(number).arg(title)
                                 : title;
        auto *entry = new QAction(text, &menu);
        entry->setProperty(kEntryProperty, true);
        entry->setCheckable(true);
        entry->setChecked(window == area->activeSubWindow());
        QPointer<QMdiSubWindow> chosen(window);
        QPointer<QMdiArea> windowsArea(area);
        QObject::connect(entry, &QAction::triggered, entry, [chosen, windowsArea] {
            if (chosen && windowsArea)
                windowsArea->setActiveSubWindow(chosen);
        });
        menu.insertAction(placeholder, entry);
    }
    placeholder->setVisible(windows.isEmpty());
}

} // namespace kvx
