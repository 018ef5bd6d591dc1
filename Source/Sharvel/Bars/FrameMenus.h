#pragma once
// CFrameMenus: the popups the main frame fills when they open. The frame registers the popup
// types by the placeholder command that marks where a popup of each type is filled (0 levels,
// 1 expression groups, 2 charts by scenario, 3 tool bars) and the first command id of the
// items generated for types 0, 2 and 1 (keys 4, 5 and 6); the generated commands of charts and
// groups are kept with what they stand for until the next filling, so the frame can act on the
// chosen one. Popups that hold a command of the disabled list are greyed while no chart view
// is active. In customise mode nothing is filled or greyed.

#include "Sharvel/Bars/FrameMenuContent.h"
#include "Sharvel/Commands/CommandManager.h"

#include <QtCore/QPointer>

#include <map>
#include <vector>

class QMainWindow;
class QMenu;
class QTabBar;
class QWidget;

namespace kvx {
class CMainFrameBase;
}

namespace kvx::nmZTUI {

class CZTCustomizeSite;

/// The record of one popup about to show: the popup, and flag 1 set when it was changed.
struct CMenuPreparation
{
    unsigned m_nFlags = 0;
    QMenu *m_pPopup = nullptr;
};

class CFrameMenus
{
public:
    static constexpr int kLevelsPopup = 0;
    static constexpr int kGroupsPopup = 1;
    static constexpr int kChartsPopup = 2;
    static constexpr int kToolBarsPopup = 3;
    static constexpr int kFirstLevelCommandKey = 4;
    static constexpr int kFirstChartCommandKey = 5;
    static constexpr int kFirstGroupCommandKey = 6;
    static constexpr int kMaxLevelItems = 16;
    static constexpr unsigned kChangedFlag = 1;
    /// The text of a chart without a name.
    static constexpr const char *kInvalidName = "--invalid name--";

    /// `content`, `site` and `commands` may be none; `frame` holds the tool bars listed; the
    /// generated items of charts, groups and levels are sent through the window's command
    /// actions `commands` (carried out when the route enables them).
    CFrameMenus(CMainFrameBase *frame, IFrameMenuContent *content, CZTCustomizeSite *site,
                Commands::CCommandManager *commands);
    ~CFrameMenus();

    void RegisterPopupType(int key, unsigned commandId) { m_popupTypes[key] = commandId; }
    void AddDisabledPopupMenu(unsigned commandId) { m_disabledPopups.push_back(commandId); }

    /// Fills the popup of the record (see the class comment); 0, or the view's answer when the
    /// frame filled nothing and a view is active.
    long OnExtMenuPrepareOneMenuLevel(CMenuPreparation &preparation);
    /// Greys the sub-menus that hold a command of the disabled list; 0.
    long ReInitDisablePopup(CMenuPreparation &preparation);
    /// The context menu of a dock tab row `tabs` (none: the request is over something else,
    /// answered 0 to leave the menu to the caller): when `tabsRequest` and the frame names
    /// its tab docks' menu, the frame's palette manager fills `menu` from it; 1.
    long OnConstructPopupMenu(QTabBar *tabs, bool tabsRequest, QMenu &menu);
    /// Runs the preparation each time `popup` (and each sub-menu of it that exists now) is
    /// about to show.
    void WatchMenu(QMenu *popup);

    /// What a generated command stands for; false when it is not one of the last filling.
    bool GetGeneratedChart(unsigned commandId, XChart *&chart) const;
    bool GetGeneratedGroup(unsigned commandId, int &key) const;

private:
    bool Registered(int key, unsigned &commandId) const;
    void FillToolBars(QMenu *popup, QAction *placeholder);
    void FillCharts(QMenu *popup, QAction *placeholder);
    void FillGroups(QMenu *popup, QAction *placeholder);
    void FillLevels(QMenu *popup, QAction *placeholder);
    bool Disabled(const QMenu *subMenu) const;

    QAction *NewCommand(QMenu *popup, unsigned id, const QString &text);

    QPointer<CMainFrameBase> m_pFrame;
    IFrameMenuContent *m_pContent;
    QPointer<Commands::CCommandManager> m_pCommands;
    CZTCustomizeSite *m_pSite;
    std::map<int, unsigned> m_popupTypes;
    std::map<unsigned, XChart *> m_generatedCharts;
    std::map<unsigned, int> m_generatedGroups;
    std::vector<unsigned> m_disabledPopups;
};

} // namespace kvx::nmZTUI
