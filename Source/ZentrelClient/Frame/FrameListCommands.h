#pragma once
// CFrameListCommands: the lists the main frame fills into its menus as they open, and the
// commands of their entries. A menu of the frame that holds a list's place is filled where the
// place stands: 33059 the charts of the active chart's document, scenario by scenario, the one
// shown checked (entries 53504 up); 33264 the groups the groups control lists, the chart's own
// group checked (entries 53760 up); 1571 the levels of the shown chart (54016 up, carried out by
// the chart window); 32896 the frame's tool bars. The places of the chart, group and level lists
// are greyed while no chart window is active.
//
// A chart entry shows the page of its chart in the active chart window (the chart shown only
// re-selects its tab). A group entry makes its group the one the active chart shows, in one
// undoable step "Change groups"; it is greyed when its group cannot be a chart's shown group
// (the group's own check), and otherwise can be chosen.
//
// The program's shipped ribbon holds none of these places; a menu that holds one (a ribbon the
// user keeps) is filled through Watch.

#include <memory>

class QMenu;

namespace kvx {

class CMainFrameBase;
class CZentrelBaseApp;
class XChart;

namespace nmZTUI {
class CFrameMenus;
class CViewMenuContent;
namespace Commands {
class CCommandTable;
}
} // namespace nmZTUI

class CFrameListCommands
{
public:
    static constexpr unsigned kLevelList = 1571;
    static constexpr unsigned kGroupList = 33264;
    static constexpr unsigned kChartList = 33059;
    static constexpr unsigned kToolBarList = 32896;
    static constexpr unsigned kFirstLevelEntry = 54016;
    static constexpr unsigned kFirstChartEntry = 53504;
    static constexpr unsigned kLastChartEntry = 53759;
    static constexpr unsigned kFirstGroupEntry = 53760;
    static constexpr unsigned kLastGroupEntry = 54015;

    /// `app` gives the active chart view (none: no view is ever active).
    CFrameListCommands(CMainFrameBase &frame, CZentrelBaseApp *app);
    ~CFrameListCommands();

    /// The commands of the chart and group entries, at the frame's level.
    void Register(nmZTUI::Commands::CCommandTable &commands);
    /// Fills the lists' places in `menu` and its sub-menus each time one opens.
    void Watch(QMenu *menu);

    nmZTUI::CFrameMenus &Menus() { return *m_pMenus; }

private:
    /// Shows the page of `chart` in the active chart window; false without one that shows it.
    bool ShowChart(XChart *chart) const;
    void ShowGroup(unsigned commandId) const;
    /// Whether the entry of `commandId` stands for a group that cannot be shown.
    bool GroupRefused(unsigned commandId) const;

    CMainFrameBase &m_frame;
    std::unique_ptr<nmZTUI::CViewMenuContent> m_pContent;
    std::unique_ptr<nmZTUI::CFrameMenus> m_pMenus;
};

} // namespace kvx
