#include "ZentrelClient/App/WindowReportViews.h"

#include "Panovex/Lists/ListRecords.h"
#include "Panovex/Panels/ZTPanelToolBar.h"
#include "ZentrelClient/Frame/ViewsListCtrl.h"
#include "ZentrelClient/Frame/ViewsPanel.h"

#include <QtCore/QTextStream>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>

namespace kvx {

void windowReportViews(QTextStream &out, QWidget *main)
{
    if (!main)
        return;
    // The panel has no meta-object of its own: it is found by its name and its class.
    for (QWidget *widget : main->findChildren<QWidget *>(QStringLiteral("viewsPanel"))) {
        auto *panel = dynamic_cast<CViewsPanel *>(widget);
        CViewsListCtrl *list = panel ? panel->List() : nullptr;
        if (!panel || !panel->isVisible() || !list || !list->isVisible())
            continue;
        QWidget *port = list->viewport();
        for (int row = 0; row < list->GetItemCount(); ++row) {
            const QRect cell = list->visualRect(list->model()->index(row, 0));
            if (!cell.isValid() || !port->rect().intersects(cell))
                continue;
            const QPoint at = port->mapToGlobal(cell.topLeft());
            out << "viewrow " << row << ' ' << at.x() << ' ' << at.y() << ' ' << cell.width()
                << ' ' << cell.height() << ' '
                << int(list->GetItemState(row, nsListView::kStateSelected) != 0) << ' '
                << list->GetItemText(row, 0) << '\n';
        }
        if (QWidget *editor = list->GetEditControl()) {
            const QPoint at = editor->mapToGlobal(editor->rect().center());
            out << "viewedit " << at.x() << ' ' << at.y() << '\n';
        }
        if (CZTPanelToolBar *bar = panel->ToolBar())
            for (int at = 0; at < bar->GetButtonsCount(); ++at) {
                QToolButton *button = bar->GetButton(at);
                if (!button || !button->isVisible())
                    continue;
                const QPoint corner = button->mapToGlobal(QPoint(0, 0));
                out << "viewbutton " << bar->GetButtonCommand(at) << ' ' << corner.x() << ' '
                    << corner.y() << ' ' << button->width() << ' ' << button->height() << ' '
                    << int(button->isEnabled()) << '\n';
            }
    }
}

} // namespace kvx
