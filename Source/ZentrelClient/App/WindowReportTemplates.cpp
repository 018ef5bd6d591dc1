#include "ZentrelClient/App/WindowReportTemplates.h"

#include "ZentrelClient/Frame/Templates/TemplPalette.h"
#include "ZentrelClient/Frame/Templates/TmplListCtrl.h"
#include "ZentrelClient/Frame/Templates/TmplShortcutBar.h"

#include <QtCore/QTextStream>
#include <QtWidgets/QWidget>

namespace kvx {

void windowReportTemplates(QTextStream &out, QWidget *main)
{
    if (!main)
        return;
    for (QWidget *child : main->findChildren<QWidget *>()) {
        auto *panel = dynamic_cast<CTemplPalette *>(child);
        CTmplShortcutBar *bar = panel ? panel->Bar() : nullptr;
        if (!bar || !panel->isVisible())
            continue;
        const int page = bar->GetExpandedPage();
        out << "templatepage " << page << '\n';
        CTmplListCtrl *list = bar->GetActiveList();
        if (!list || !list->isVisible())
            continue;
        QWidget *port = list->viewport();
        for (int row = 0; row < list->GetItemCount(); ++row) {
            const QRect cell =
                list->visualRect(list->model()->index(row, 0)).intersected(port->rect());
            if (cell.isEmpty())
                continue;
            const QPoint at = port->mapToGlobal(cell.topLeft());
            out << "templaterow " << page << ' ' << row << ' ' << at.x() << ' ' << at.y() << ' '
                << cell.width() << ' ' << cell.height() << ' ' << list->TipText(row) << '\n';
        }
    }
}

} // namespace kvx
