#pragma once
// CPanelTabsMenu: the menu of the main window's docked panel tabs (537): a right click on a
// tab row of the panels lists the panels' show/hide commands, each checked while its panel
// shows, and Close, which hides the panel of the selected tab. The menu's items are the
// window's own command actions.

#include <QtCore/QObject>

class QMainWindow;
class QMenu;
class QTabBar;

namespace kvx {

class CMainFrameBase;

class CPanelTabsMenu final : public QObject
{
public:
    static constexpr unsigned kMenuId = 537;

    /// Watches `frame`'s right clicks; the watcher belongs to the frame.
    static void Install(CMainFrameBase &frame);
    /// The menu for the tab row `tabs` of `frame` (null when `tabs` is not one of its panel
    /// tab rows); the caller owns it.
    static QMenu *MakeMenu(CMainFrameBase &frame, QTabBar *tabs);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit CPanelTabsMenu(CMainFrameBase &frame);

    CMainFrameBase &m_frame;
};

} // namespace kvx
