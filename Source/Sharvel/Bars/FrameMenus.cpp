#include "Sharvel/Bars/FrameMenus.h"

#include "Panovex/Panels/PaletteManager.h"
#include "Sharvel/Bars/ZTCustomizeSite.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Frame/MainFrameBase.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBar>

#include <algorithm>

namespace kvx::nmZTUI {

namespace {

/// Marks a sub-menu item the frame greyed, so that it is given back once a chart is active.
constexpr const char *kFrameMenusGreyed = "ztGreyedPopup";

QAction *frameMenusFind(QMenu *popup, unsigned commandId)
{
    for (QAction *action : popup->actions())
        if (Commands::CCommandManager::CommandId(action) == commandId)
            return action;
    return nullptr;
}

/// The item after `placeholder` (none at the end), where the generated items go.
QAction *frameMenusAfter(QMenu *popup, QAction *placeholder)
{
    const QList<QAction *> actions = popup->actions();
    const qsizetype at = actions.indexOf(placeholder);
    return at >= 0 && at + 1 < actions.size() ? actions[at + 1] : nullptr;
}

} // namespace

CFrameMenus::CFrameMenus(CMainFrameBase *frame, IFrameMenuContent *content, CZTCustomizeSite *site,
                         Commands::CCommandManager *commands)
    : m_pFrame(frame)
    , m_pContent(content)
    , m_pCommands(commands)
    , m_pSite(site)
{}

CFrameMenus::~CFrameMenus() = default;

bool CFrameMenus::Registered(int key, unsigned &commandId) const
{
    const auto it = m_popupTypes.find(key);
    if (it == m_popupTypes.end())
        return false;
    commandId = it->second;
    return true;
}

QAction *CFrameMenus::NewCommand(QMenu *popup, unsigned id, const QString &text)
{
    auto *action = new QAction(text, popup);
    action->setProperty(Commands::CCommandManager::kCommandIdProperty, id);
    const QPointer<Commands::CCommandManager> commands = m_pCommands;
    QObject::connect(action, &QAction::triggered, action, [commands, id] {
        if (commands)
            commands->Send(id);
    });
    return action;
}

long CFrameMenus::OnExtMenuPrepareOneMenuLevel(CMenuPreparation &preparation)
{
    QMenu *popup = preparation.m_pPopup;
    if ((m_pSite && m_pSite->IsCustomizeMode()) || !popup)
        return 0;
    ReInitDisablePopup(preparation);
    const bool view = m_pContent && m_pContent->HasActiveView();
    const int order[] = {kToolBarsPopup, kChartsPopup, kGroupsPopup, kLevelsPopup};
    for (const int type : order) {
        unsigned placeholderId = 0;
        if (!Registered(type, placeholderId))
            continue;
        QAction *placeholder = frameMenusFind(popup, placeholderId);
        if (!placeholder)
            continue;
        switch (type) {
        case kToolBarsPopup:
            FillToolBars(popup, placeholder);
            break;
        case kChartsPopup:
            FillCharts(popup, placeholder);
            break;
        case kGroupsPopup:
            FillGroups(popup, placeholder);
            break;
        default:
            if (!view)
                continue;
            FillLevels(popup, placeholder);
            break;
        }
        preparation.m_nFlags |= kChangedFlag;
        if (type != kLevelsPopup)
            return 0;
    }
    if (view && m_pContent->PassToView(popup))
        preparation.m_nFlags |= kChangedFlag;
    return 0;
}

void CFrameMenus::FillToolBars(QMenu *popup, QAction *placeholder)
{
    QAction *before = frameMenusAfter(popup, placeholder);
    popup->removeAction(placeholder);
    if (!m_pFrame)
        return;
    std::vector<QToolBar *> bars;
    m_pFrame->GetFramePaletteManager().GetToolControlBars(bars);
    for (QToolBar *bar : bars) {
        if (!bar || bar->windowTitle().isEmpty())
            continue;
        auto *item = new QAction(bar->windowTitle(), popup);
        item->setProperty(Commands::CCommandManager::kCommandIdProperty,
                          bar->objectName().toUInt());
        item->setCheckable(true);
        item->setChecked(bar->isVisible());
        QPointer<QToolBar> shown(bar);
        QObject::connect(item, &QAction::triggered, item, [shown](bool on) {
            if (shown)
                shown->setVisible(on);
        });
        popup->insertAction(before, item);
    }
}

void CFrameMenus::FillCharts(QMenu *popup, QAction *placeholder)
{
    QAction *before = frameMenusAfter(popup, placeholder);
    popup->removeAction(placeholder);
    m_generatedCharts.clear();
    if (!m_pContent)
        return;
    std::vector<CMenuScenario> scenarios;
    int current = -1;
    m_pContent->GetChartsByScenario(scenarios, current);
    unsigned id =
        m_popupTypes.count(kFirstChartCommandKey) ? m_popupTypes[kFirstChartCommandKey] : 0;
    for (const CMenuScenario &scenario : scenarios) {
        for (const CMenuChart &chart : scenario.m_charts) {
            const QString name =
                chart.m_strName.isEmpty() ? QString::fromLatin1(kInvalidName) : chart.m_strName;
            QAction *item = NewCommand(popup, id, name);
            if (chart.m_nNumber == current && current != -1) {
                item->setCheckable(true);
                item->setChecked(true);
            }
            popup->insertAction(before, item);
            m_generatedCharts[id] = chart.m_pChart;
            ++id;
        }
    }
}

void CFrameMenus::FillGroups(QMenu *popup, QAction *placeholder)
{
    QAction *before = frameMenusAfter(popup, placeholder);
    popup->removeAction(placeholder);
    m_generatedGroups.clear();
    if (!m_pContent)
        return;
    std::vector<CMenuGroup> groups;
    int current = -1;
    m_pContent->GetGroups(groups, current);
    unsigned id =
        m_popupTypes.count(kFirstGroupCommandKey) ? m_popupTypes[kFirstGroupCommandKey] : 0;
    for (const CMenuGroup &group : groups) {
        QAction *item = NewCommand(popup, id, group.m_strName);
        if (group.m_nKey == current && current != -1) {
            item->setCheckable(true);
            item->setChecked(true);
        }
        popup->insertAction(before, item);
        m_generatedGroups[id] = group.m_nKey;
        ++id;
    }
}

void CFrameMenus::FillLevels(QMenu *popup, QAction *placeholder)
{
    int count = 0;
    int visible = 0;
    if (!m_pContent || !m_pContent->GetLevels(count, visible))
        count = 0;
    if (count > kMaxLevelItems) {
        count = kMaxLevelItems;
        popup->removeAction(placeholder);
    } else {
        popup->clear();
    }
    const unsigned first =
        m_popupTypes.count(kFirstLevelCommandKey) ? m_popupTypes[kFirstLevelCommandKey] : 0;
    for (int level = 1; level <= count; ++level) {
        const QList<QAction *> actions = popup->actions();
        QAction *before = level - 1 < actions.size() ? actions[level - 1] : nullptr;
        QAction *item = NewCommand(popup, first + unsigned(level - 1), QString::number(level));
        if (level == visible) {
            item->setCheckable(true);
            item->setChecked(true);
        }
        popup->insertAction(before, item);
    }
}

bool CFrameMenus::Disabled(const QMenu *subMenu) const
{
    for (const QAction *action : subMenu->actions()) {
        const unsigned id = Commands::CCommandManager::CommandId(action);
        if (id != 0 && std::find(m_disabledPopups.begin(), m_disabledPopups.end(), id) !=
                           m_disabledPopups.end())
            return true;
    }
    return false;
}

long CFrameMenus::ReInitDisablePopup(CMenuPreparation &preparation)
{
    QMenu *popup = preparation.m_pPopup;
    if (!popup || (m_pSite && m_pSite->IsCustomizeMode()))
        return 0;
    const bool view = m_pContent && m_pContent->HasActiveView();
    for (QAction *action : popup->actions()) {
        QMenu *subMenu = action->menu();
        if (!subMenu)
            continue;
        if (view) {
            // A popup greyed while no chart was open is given back.
            if (action->property(kFrameMenusGreyed).toBool()) {
                action->setProperty(kFrameMenusGreyed, false);
                action->setEnabled(true);
            }
        } else if (Disabled(subMenu)) {
            action->setEnabled(false);
            action->setProperty(kFrameMenusGreyed, true);
            preparation.m_nFlags |= kChangedFlag;
        }
    }
    return 0;
}

long CFrameMenus::OnConstructPopupMenu(QTabBar *tabs, bool tabsRequest, QMenu &menu)
{
    if (!tabs)
        return 0;
    if (!tabsRequest || !m_pFrame)
        return 1;
    if (const unsigned menuId = m_pFrame->GetTabDocksContextMenuID(); menuId != 0)
        m_pFrame->GetFramePaletteManager().CreateTabContextMenu(tabs, menuId, menu);
    return 1;
}

void CFrameMenus::WatchMenu(QMenu *popup)
{
    if (!popup)
        return;
    QPointer<QMenu> watched(popup);
    QObject::connect(popup, &QMenu::aboutToShow, popup, [this, watched] {
        if (!watched)
            return;
        CMenuPreparation preparation;
        preparation.m_pPopup = watched;
        OnExtMenuPrepareOneMenuLevel(preparation);
    });
    for (QAction *action : popup->actions())
        if (QMenu *subMenu = action->menu())
            WatchMenu(subMenu);
}

bool CFrameMenus::GetGeneratedChart(unsigned commandId, XChart *&chart) const
{
    const auto it = m_generatedCharts.find(commandId);
    if (it == m_generatedCharts.end())
        return false;
    chart = it->second;
    return true;
}

bool CFrameMenus::GetGeneratedGroup(unsigned commandId, int &key) const
{
    const auto it = m_generatedGroups.find(commandId);
    if (it == m_generatedGroups.end())
        return false;
    key = it->second;
    return true;
}

} // namespace kvx::nmZTUI
