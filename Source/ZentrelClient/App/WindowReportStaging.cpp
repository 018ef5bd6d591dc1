#include "ZentrelClient/App/WindowReportStaging.h"

#include "Panovex/Staging/ItemBase.h"
#include "Panovex/Staging/StagingAreaPanel.h"
#include "Panovex/Staging/StagingAreaView.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/Staging/StagingTexts.h"

#include <QtCore/QTextStream>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>

namespace kvx {

void windowReportStaging(QTextStream &out, QWidget *main)
{
    if (!main)
        return;
    for (QWidget *child : main->findChildren<QWidget *>()) {
        auto *panel = dynamic_cast<CStagingAreaPanel *>(child);
        CStagingAreaView *view = panel ? panel->View() : nullptr;
        if (!view || !panel->isVisible())
            continue;
        const QPoint origin = panel->mapToGlobal(QPoint(0, 0));
        out << "stagingpanel " << origin.x() << ' ' << origin.y() << ' ' << panel->width() << ' '
            << panel->height() << '\n';
        if (nmZTUI::ToolBar::CZTStaticToolBar *bar = panel->ToolBar())
            for (int at = 0; at < bar->GetButtonsCount(); ++at) {
                QToolButton *button = bar->GetButton(at);
                if (!button || !button->isVisible())
                    continue;
                const QPoint from = button->mapToGlobal(QPoint(0, 0));
                out << "stagingbutton " << bar->GetButtonCommand(at) << ' ' << from.x() << ' '
                    << from.y() << ' ' << button->width() << ' ' << button->height() << ' '
                    << int(button->isEnabled()) << '\n';
            }
        if (!view->isVisible()) {
            if (view->GetXChart())
                out << "stagingempty " << nmStagingText::stagingString(nmStagingText::kEmpty)
                    << '\n';
            continue;
        }
        QWidget *port = view->viewport();
        const QRect shown = port->rect();
        for (QModelIndex row = view->Model().index(0, 0); row.isValid();
             row = view->indexBelow(row)) {
            const QRect cell = view->visualRect(row).intersected(shown);
            if (cell.isEmpty())
                continue;
            const HTREEITEM item = view->Model().ItemOf(row);
            SAWrap::ItemBase *node = view->GetTreeItem(item);
            const QPoint at = port->mapToGlobal(cell.topLeft());
            QString text;
            view->GetItemText(item, 0, text);
            out << "stagingrow " << (node ? node->GetStagingAreaItemId() : -1L) << ' ' << at.x()
                << ' ' << at.y() << ' ' << cell.width() << ' ' << cell.height() << ' ' << text
                << '\n';
        }
    }
}

} // namespace kvx
