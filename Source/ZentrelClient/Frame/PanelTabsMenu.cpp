#include "ZentrelClient/Frame/PanelTabsMenu.h"

#include "Panovex/Resources/CommandIds.h"
#include "Panovex/Resources/PanovexMenus.h"
#include "Sharvel/Frame/MainFrameBase.h"

#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabBar>

namespace kvx {
namespace {

/// The item of `command`, its text the command's own.
CPanovexMenuItem commandItem(std::uint32_t command)
{
    return CPanovexMenuItem{command, command, {}};
}

const CPanovexMenuRegistration panelTabsMenu(
    CPanelTabsMenu::kMenuId,
    {
        commandItem(nmCommand::kShowHideWelcome),
        commandItem(nmCommand::kShowHideViews),
        commandItem(nmCommand::kShowHideTemplates),
        commandItem(nmCommand::kShowHideDirectory),
        commandItem(nmCommand::kShowHideProfile),
        commandItem(nmCommand::kShowHideReport),
        commandItem(nmCommand::kShowHideSearch),
        commandItem(nmCommand::kShowHideSubcharts),
        commandItem(nmCommand::kShowHideSummary),
        commandItem(nmCommand::kShowHideComments),
        commandItem(nmCommand::kShowHideTree),
        commandItem(nmCommand::kShowHideTrackChanges),
        commandItem(nmCommand::kShowHideStagingArea),
        CPanovexMenuItem{},
        commandItem(nmCommand::kCloseActivePanel),
    });

/// Whether `tabs` is a tab row of `frame`'s docked panels.
bool isPanelTabRow(const CMainFrameBase &frame, const QTabBar *tabs)
{
    if (!tabs || tabs->parentWidget() != &frame)
        return false;
    for (int i = 0; i < tabs->count(); ++i) {
        const auto dock = tabs->tabData(i).value<quintptr>();
        for (const QDockWidget *mine : frame.findChildren<QDockWidget *>(Qt::FindDirectChildrenOnly))
            if (reinterpret_cast<quintptr>(mine) == dock)
                return true;
    }
    return false;
}

} // namespace

CPanelTabsMenu::CPanelTabsMenu(CMainFrameBase &frame)
    : QObject(&frame)
    , m_frame(frame)
{}

void CPanelTabsMenu::Install(CMainFrameBase &frame)
{
    frame.installEventFilter(new CPanelTabsMenu(frame));
}

QMenu *CPanelTabsMenu::MakeMenu(CMainFrameBase &frame, QTabBar *tabs)
{
    if (!isPanelTabRow(frame, tabs))
        return nullptr;
    auto *menu = new QMenu(&frame);
    frame.GetFramePaletteManager().CreateTabContextMenu(tabs, kMenuId, *menu);
    return menu;
}

bool CPanelTabsMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_frame || event->type() != QEvent::ContextMenu)
        return false;
    auto *click = static_cast<QContextMenuEvent *>(event);
    auto *tabs = qobject_cast<QTabBar *>(m_frame.childAt(click->pos()));
    QMenu *menu = MakeMenu(m_frame, tabs);
    if (!menu)
        return false;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(click->globalPos());
    return true;
}

} // namespace kvx
