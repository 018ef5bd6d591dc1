#include "Panovex/Controls/ZTContextMenuPopup.h"

#include "Panovex/Controls/ZTCommandIcons.h"
#include "Panovex/Panels/CommandWindow.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/Resources/PanovexMenus.h"

#include <QtCore/QPointer>
#include <QtGui/QActionGroup>

namespace kvx {

CZTContextMenuPopup::CZTContextMenuPopup(QWidget *parent)
    : QMenu(parent), m_radioGroup(new QActionGroup(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_radioGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
}

CZTContextMenuPopup::~CZTContextMenuPopup() = default;

bool CZTContextMenuPopup::LoadMenuW(QObject *receiver, std::uint32_t menuId,
                                    const nmZTUI::ToolBar::CZTStaticToolBar *toolbar)
{
    if (toolbar != nullptr)
        CZTCommandIcons::UpdateFromToolBar(receiver, *toolbar);
    std::vector<CPanovexLoadedMenuItem> items;
    if (!loadPanovexMenu(menuId, items))
        return false;
    m_receiver = receiver;
    addItems(this, items);
    return true;
}

void CZTContextMenuPopup::addItems(QMenu *menu, const std::vector<CPanovexLoadedMenuItem> &items)
{
    for (const CPanovexLoadedMenuItem &item : items) {
        if (item.separator) {
            menu->addSeparator();
        } else if (!item.popup.empty()) {
            addItems(menu->addMenu(item.text), item.popup);
        } else if (ICommandWindow *window = commandWindowOf(m_receiver)) {
            // The window's own action: its state is the window's answer, its trigger the
            // window's command.
            QAction *action = window->CommandAction(item.command, item.text);
            if (const QIcon icon = CZTCommandIcons::IconOf(m_receiver, item.command); !icon.isNull())
                action->setIcon(icon);
            menu->addAction(action);
            window->WatchCommandMenu(menu);
        } else {
            QAction *action = menu->addAction(item.text);
            action->setData(QVariant::fromValue(item.command));
            action->setIcon(CZTCommandIcons::IconOf(m_receiver, item.command));
            QPointer<QObject> receiver = m_receiver;
            const std::uint32_t command = item.command;
            connect(action, &QAction::triggered, this,
                    [receiver, command] { postCommand(receiver.data(), command); });
        }
    }
}

QAction *CZTContextMenuPopup::AppendCommand(QObject *receiver, std::uint32_t command,
                                            const QString &text)
{
    if (ICommandWindow *window = commandWindowOf(receiver)) {
        QAction *action = window->CommandAction(command, text);
        addAction(action);
        window->WatchCommandMenu(this);
        return action;
    }
    QAction *action = addAction(text);
    action->setData(QVariant::fromValue(command));
    QPointer<QObject> target = receiver;
    connect(action, &QAction::triggered, this,
            [target, command] { postCommand(target.data(), command); });
    return action;
}

std::uint32_t CZTContextMenuPopup::commandOf(const QAction *action)
{
    if (action == nullptr || action->isSeparator() || action->menu() != nullptr)
        return 0;
    // A command window's action carries its id as a property.
    if (const QVariant id = action->property(nmCommand::kCommandIdProperty); id.isValid())
        return id.value<std::uint32_t>();
    return action->data().value<std::uint32_t>();
}

QAction *CZTContextMenuPopup::findItem(int item, bool byCommand) const
{
    const QList<QAction *> items = actions();
    if (!byCommand)
        return item >= 0 && item < items.size() ? items.at(item) : nullptr;
    for (QAction *action : items) {
        const std::uint32_t command = commandOf(action);
        if (command != 0 && command == static_cast<std::uint32_t>(item))
            return action;
    }
    return nullptr;
}

bool CZTContextMenuPopup::ItemRemove(int item, bool byCommand)
{
    QAction *action = findItem(item, byCommand);
    if (action == nullptr)
        return false;
    removeAction(action);
    m_radioGroup->removeAction(action);
    if (action->parent() == this)
        delete action;
    return true;
}

void CZTContextMenuPopup::EnableMenuItem(int item, bool enable, bool byCommand)
{
    if (QAction *action = findItem(item, byCommand))
        action->setEnabled(enable);
}

void CZTContextMenuPopup::CheckMenuItem(int item, bool check, bool radio, bool byCommand)
{
    QAction *action = findItem(item, byCommand);
    if (action == nullptr)
        return;
    action->setCheckable(true);
    if (radio)
        m_radioGroup->addAction(action);
    else
        m_radioGroup->removeAction(action);
    action->setChecked(check);
}

} // namespace kvx
