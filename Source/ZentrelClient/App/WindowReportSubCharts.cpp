#include "ZentrelClient/App/WindowReportSubCharts.h"

#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/SubCharts/ChartsViewCtrl.h"
#include "Panovex/SubCharts/SECTreeCtrlEnter.h"
#include "Smorvale/Model/XIFHolder.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtCore/QTextStream>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

namespace kvx {
namespace {

void reportArea(QTextStream &out, QWidget *widget, const QRect &area)
{
    const QPoint at = widget->mapToGlobal(area.topLeft());
    out << at.x() << ' ' << at.y() << ' ' << area.width() << ' ' << area.height();
}

void reportPalette(QTextStream &out, CChartsViewCtrl &panel)
{
    XChartApp *app = panel.AttachedApp();
    auto *view = app ? static_cast<CZTView *>(app->getActiveZTView()) : nullptr;
    XChSubChart *shown = view ? view->GetXSubChart() : nullptr;
    out << "subpanel refills=" << panel.Refills() << " shown="
        << (shown ? CChartsViewCtrl::NodeText(shown) : QString()) << '\n';
    if (nmZTUI::ToolBar::CZTStaticToolBar *bar = panel.ToolBar())
        for (int at = 0; at < bar->GetButtonsCount(); ++at) {
            QToolButton *button = bar->GetButton(at);
            if (!button || !button->isVisible())
                continue;
            out << "subbutton " << bar->GetButtonCommand(at) << ' ';
            reportArea(out, button, button->rect());
            out << ' ' << int(button->isEnabled()) << '\n';
        }
    SECTreeCtrlEnter &tree = *panel.Tree();
    const QRect port = tree.viewport()->rect();
    for (QTreeWidgetItem *item : tree.PreOrder()) {
        const QRect row = tree.visualItemRect(item).intersected(port);
        if (row.isEmpty())
            continue;
        int depth = 0;
        for (QTreeWidgetItem *up = item->parent(); up; up = up->parent())
            ++depth;
        const QRect box = tree.CheckBoxRect(item);
        out << "subnode " << depth << ' ' << int(tree.IsChecked(item)) << ' '
            << int(tree.DropHighlight() == item) << ' ';
        reportArea(out, tree.viewport(), row);
        out << ' ';
        reportArea(out, tree.viewport(), box);
        out << ' ' << item->text(0) << '\n';
    }
    for (QMenu *menu : panel.findChildren<QMenu *>())
        if (menu->isVisible())
            for (QAction *action : menu->actions())
                if (!action->isSeparator()) {
                    out << "submenu " << action->data().toUInt() << ' ';
                    reportArea(out, menu, menu->actionGeometry(action));
                    out << ' ' << int(action->isEnabled()) << '\n';
                }
    if (tree.IsEditingLabel())
        if (auto *editor = tree.viewport()->findChild<QLineEdit *>(); editor && editor->isVisible()) {
            out << "subedit ";
            reportArea(out, editor, editor->rect());
            out << ' ' << editor->text() << '\n';
        }
}

} // namespace

void windowReportSubCharts(QTextStream &out, QWidget *main)
{
    if (!main)
        return;
    for (QWidget *child : main->findChildren<QWidget *>())
        if (auto *panel = dynamic_cast<CChartsViewCtrl *>(child);
            panel && panel->isVisible() && panel->Tree())
            reportPalette(out, *panel);
}

} // namespace kvx
