#include "ZentrelClient/Frame/Ribbon/RibbonReport.h"

#include "Sharvel/Bars/ZTExtToolBar.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Sharvel/Ribbon/RibbonBar.h"
#include "Sharvel/Ribbon/RibbonButtonGallery.h"
#include "Sharvel/Ribbon/RibbonHolder.h"
#include "Widgora/Pickers/ColorGridPopup.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QTextStream>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <vector>

namespace kvx {

namespace {

void ribbonReportRect(QTextStream &out, const QWidget *widget)
{
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    out << origin.x() << ' ' << origin.y() << ' ' << widget->width() << ' ' << widget->height();
}

const char *ribbonReportArea(Qt::ToolBarArea area)
{
    switch (area) {
    case Qt::LeftToolBarArea:
        return "left";
    case Qt::RightToolBarArea:
        return "right";
    case Qt::BottomToolBarArea:
        return "bottom";
    default:
        return "top";
    }
}

} // namespace

void CRibbonReport::Describe(QTextStream &out, CMainFrameBase *frame)
{
    if (!frame)
        return;
    auto *holder = dynamic_cast<nmZTUI::Ribbons::CRibbonHolder *>(frame->RibbonHolder());
    nmZTUI::Ribbons::CRibbonBar *bar = holder && holder->RibbonWindow() ? holder->Bar() : nullptr;
    if (bar) {
        out << "ribbon ";
        ribbonReportRect(out, bar);
        QTabBar *tabs = bar->Tabs();
        out << " tabs=" << tabs->count() << " current=" << tabs->currentIndex() << ' ';
        for (int i = 0; i < tabs->count(); ++i)
            out << (i ? "|" : "") << tabs->tabText(i);
        out << '\n';
        if (bar->FileButton()) {
            out << "ribbonfile ";
            ribbonReportRect(out, bar->FileButton());
            out << '\n';
        }
        // The buttons of the current tab that show: the road tests click them.
        for (QToolButton *button : bar->PageButtons(tabs->currentIndex())) {
            QAction *action = button ? button->defaultAction() : nullptr;
            if (!action || !button->isVisible())
                continue;
            out << "ribbonbutton " << nmZTUI::Commands::CCommandManager::CommandId(action) << ' ';
            ribbonReportRect(out, button);
            out << ' ' << int(action->isEnabled()) << '\n';
        }
        // The fields of the tab shown (the zoom box, the font size...): where each stands,
        // whether it takes input, and its tip's caption.
        for (QWidget *field : bar->PageFields(tabs->currentIndex())) {
            if (!field || !field->isVisible())
                continue;
            out << "ribbonfield ";
            ribbonReportRect(out, field);
            const QString caption =
                field->toolTip().section(QStringLiteral("</b>"), 0, 0).remove(QStringLiteral("<b>"));
            out << ' ' << int(field->isEnabled()) << ' ' << caption << '\n';
        }
        QToolBar *quick = bar->QuickAccessBar();
        for (QAction *action : quick ? quick->actions() : QList<QAction *>()) {
            QWidget *button = quick->widgetForAction(action);
            if (!button)
                continue;
            out << "quickaccess " << nmZTUI::Commands::CCommandManager::CommandId(action) << ' ';
            ribbonReportRect(out, button);
            out << ' ' << int(action->isEnabled()) << '\n';
        }
    }
    // The application menu's entries while it is open: the road tests click them.
    // The entries of its sub-menus shown (Save As's types) follow in the same form.
    QMenu *appMenu = bar && bar->FileButton() ? bar->FileButton()->menu() : nullptr;
    std::vector<QMenu *> shownMenus;
    if (appMenu && appMenu->isVisible()) {
        shownMenus.push_back(appMenu);
        for (QMenu *sub : appMenu->findChildren<QMenu *>())
            if (sub->isVisible())
                shownMenus.push_back(sub);
    }
    for (QMenu *menu : shownMenus)
        for (QAction *action : menu->actions()) {
            const QRect at = menu->actionGeometry(action);
            const unsigned command = nmZTUI::Commands::CCommandManager::CommandId(action);
            if (action->isSeparator() || !action->isVisible() || at.isEmpty())
                continue;
            const QPoint origin = menu->mapToGlobal(at.topLeft());
            // An entry that opens a sub-menu is named by its text.
            if (command == 0 && action->menu())
                out << "appmenupopup " << origin.x() << ' ' << origin.y() << ' ' << at.width()
                    << ' ' << at.height() << ' ' << int(action->isEnabled()) << ' '
                    << QString(action->text()).remove(QLatin1Char('&')) << '\n';
            if (command == 0)
                continue;
            out << "appmenuitem " << command << ' ' << origin.x() << ' ' << origin.y() << ' '
                << at.width() << ' ' << at.height() << ' ' << int(action->isEnabled()) << '\n';
        }
    // The entries of a ribbon button's menu while it is open (the Switch menu's window list
    // among them).
    for (int page = 0; bar && page < bar->Tabs()->count(); ++page)
        for (QToolButton *button : bar->PageButtons(page)) {
            QMenu *menu = button ? button->menu() : nullptr;
            if (!menu || !menu->isVisible())
                continue;
            for (QAction *action : menu->actions()) {
                const QRect at = menu->actionGeometry(action);
                if (action->isSeparator() || !action->isVisible() || at.isEmpty())
                    continue;
                const QPoint origin = menu->mapToGlobal(at.topLeft());
                out << "ribbonmenuitem " << nmZTUI::Commands::CCommandManager::CommandId(action)
                    << ' ' << origin.x() << ' ' << origin.y() << ' ' << at.width() << ' '
                    << at.height() << ' ' << int(action->isEnabled()) << ' '
                    << int(action->isChecked()) << ' ' << action->text() << '\n';
            }
        }
    // The chart windows in the order they were opened, and the active one.
    if (QMdiArea *area = frame->MdiArea()) {
        const QList<QMdiSubWindow *> windows = area->subWindowList(QMdiArea::CreationOrder);
        out << "windows " << windows.size() << " active=" << windows.indexOf(area->activeSubWindow())
            << '\n';
    }
    // The buttons right of the tabs (About, Help).
    QToolBar *right = bar ? bar->RightButtonsBar() : nullptr;
    for (QAction *action : right ? right->actions() : QList<QAction *>()) {
        QWidget *button = right->widgetForAction(action);
        if (!button || !button->isVisible())
            continue;
        out << "ribbonright " << nmZTUI::Commands::CCommandManager::CommandId(action) << ' ';
        ribbonReportRect(out, button);
        out << ' ' << int(action->isEnabled()) << '\n';
    }
    for (QToolBar *toolBar : frame->findChildren<QToolBar *>(Qt::FindDirectChildrenOnly)) {
        auto *shellBar = dynamic_cast<nmZTUI::ToolBar::CZTExtToolBar *>(toolBar);
        if (!shellBar)
            continue;
        out << "toolbar " << shellBar->GetBarId() << ' '
            << ribbonReportArea(frame->toolBarArea(shellBar)) << ' ' << int(shellBar->isVisible())
            << ' ';
        ribbonReportRect(out, shellBar);
        out << ' ' << shellBar->ButtonIds().size() << '\n';
        if (!shellBar->isVisible())
            continue;
        for (QAction *action : shellBar->actions()) {
            QWidget *button = shellBar->widgetForAction(action);
            const unsigned command = nmZTUI::Commands::CCommandManager::CommandId(action);
            if (!button || !button->isVisible() || command == 0)
                continue;
            out << "barbutton " << shellBar->GetBarId() << ' ' << command << ' ';
            ribbonReportRect(out, button);
            out << ' ' << int(action->isEnabled()) << '\n';
        }
    }
    if (bar)
        out << "ribbonstate minimized=" << int(bar->IsMinimized()) << '\n';
    // The tabs' places and an open colour popup's colour cells (0x00BBGGRR), for the road tests.
    if (bar)
        for (int i = 0; i < bar->Tabs()->count(); ++i) {
            const QRect tab = bar->Tabs()->tabRect(i);
            const QPoint at = bar->Tabs()->mapToGlobal(tab.topLeft());
            out << "ribbontab " << i << ' ' << at.x() << ' ' << at.y() << ' ' << tab.width() << ' '
                << tab.height() << '\n';
        }
    for (QWidget *each : frame->findChildren<QWidget *>()) {
        auto *popup = dynamic_cast<nmZTUI::Popup::CColorGridPopup *>(each);
        if (!popup || !popup->isVisible())
            continue;
        for (int i = 0;; ++i) {
            const QRect cell = popup->ItemRect(nmZTUI::Popup::CColorGridPopup::itColor, i);
            if (cell.isEmpty())
                break;
            const QPoint at = popup->mapToGlobal(cell.topLeft());
            out << "colorcell " << i << ' ' << at.x() << ' ' << at.y() << ' ' << cell.width() << ' '
                << cell.height() << ' '
                << popup->ItemColor(nmZTUI::Popup::CColorGridPopup::itColor, i) << '\n';
        }
    }
    if (auto *own = dynamic_cast<CMainFrame *>(frame)) {
        CZentrelView *view = own->ActiveChartView();
        out << "modes fullscreen=" << int(own->IsFullScreen())
            << " masterpage=" << int(view && view->GetMasterPageMode()) << '\n';
    }
}

} // namespace kvx
