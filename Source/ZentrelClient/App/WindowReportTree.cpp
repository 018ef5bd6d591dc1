#include "ZentrelClient/App/WindowReportTree.h"

#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Tree/TreeFrame.h"
#include "Panovex/Tree/TreeView.h"

#include <QtCore/QTextStream>
#include <QtWidgets/QWidget>

namespace kvx {

void windowReportTree(QTextStream &out, QWidget *main)
{
    if (!main)
        return;
    for (QWidget *child : main->findChildren<QWidget *>()) {
        auto *panel = dynamic_cast<CTreeFrame *>(child);
        CTreeView *tree = panel ? panel->getTreeView() : nullptr;
        if (!tree || !tree->isVisible())
            continue;
        QWidget *port = tree->viewport();
        const QRect shown = port->rect();
        for (QModelIndex row = tree->Model().index(0, 0); row.isValid();
             row = tree->indexBelow(row)) {
            const QRect cell = tree->visualRect(row).intersected(shown);
            if (cell.isEmpty())
                continue;
            const HTREEITEM item = tree->Model().ItemOf(row);
            XChPosition *position = tree->GetTreeItemPosition(item);
            const QPoint at = port->mapToGlobal(cell.topLeft());
            QString text;
            tree->GetItemText(item, 0, text);
            out << "treerow " << (position ? position->GetID() : 0L) << ' ' << at.x() << ' '
                << at.y() << ' ' << cell.width() << ' ' << cell.height() << ' '
                << int(tree->selectionModel()->isRowSelected(row.row(), row.parent())) << ' '
                << text << '\n';
        }
        if (panel->LevelBox())
            out << "treelevel " << panel->LevelBox()->currentText() << '\n';
    }
}

} // namespace kvx
