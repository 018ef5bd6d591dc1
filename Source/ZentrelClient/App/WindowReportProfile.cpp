#include "ZentrelClient/App/WindowReportProfile.h"

#include "Panovex/Links/PanelLink.h"
#include "Panovex/Profile/ProfileCtl.h"
#include "Panovex/Profile/ProfilePanel.h"

#include <QtCore/QTextStream>
#include <QtWidgets/QWidget>

namespace kvx {

void windowReportProfile(QTextStream &out, QWidget *main)
{
    if (!main)
        return;
    for (QWidget *widget : main->findChildren<QWidget *>(QStringLiteral("ProfilePanel"))) {
        auto *panel = dynamic_cast<CProfilePanel *>(widget);
        if (!panel)
            continue;
        CProfileCtl *grid = panel->Grid();
        const bool shown = panel->isVisible();
        out << "profilepanel " << int(shown) << " rows=" << (grid ? grid->GetRowCount() : 0)
            << " message=" << panel->Message() << '\n';
        if (!shown)
            continue;
        if (CPanelLink *link = panel->CreateLink(); link && link->isVisible()) {
            const QPoint at = link->mapToGlobal(link->rect().center());
            out << "profilelink " << at.x() << ' ' << at.y() << '\n';
        }
        if (!grid || !grid->isVisible())
            continue;
        for (long row = 0; row < grid->GetRowCount(); ++row) {
            const QRect cell = grid->visualRect(grid->model()->index(int(row), 1));
            if (cell.isEmpty() || !grid->viewport()->rect().contains(cell.center()))
                continue;
            QString caption;
            QString value;
            grid->GetInnerText(0, row, caption);
            grid->GetInnerText(1, row, value);
            const QPoint at = grid->viewport()->mapToGlobal(cell.center());
            out << "profilerow " << row << ' ' << at.x() << ' ' << at.y() << ' ' << caption << '|'
                << value << '\n';
        }
    }
}

} // namespace kvx
