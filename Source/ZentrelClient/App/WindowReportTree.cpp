#include "ZentrelClient/App/WindowReportTree.h"

#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Grid/GridPrintPreview.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/Tree/TreeFrame.h"
#include "Panovex/Tree/TreeView.h"

#include <QtCore/QTextStream>
#include <QtPrintSupport/QPrintPreviewWidget>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>

namespace kvx {
namespace {

/// `area` of `widget` on the screen: x y width height.
void treeReportRect(QTextStream &out, QWidget *widget, const QRect &area)
{
    const QPoint at = widget->mapToGlobal(area.topLeft());
    out << at.x() << ' ' << at.y() << ' ' << area.width() << ' ' << area.height();
}

} // namespace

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
            // The position of the row's nearest row above it with one (its manager's).
            long above = 0;
            for (QModelIndex up = row.parent(); up.isValid() && !above; up = up.parent())
                if (XChPosition *manager = tree->GetTreeItemPosition(tree->Model().ItemOf(up)))
                    above = manager->GetID();
            if (position)
                out << "treeparent " << position->GetID() << ' ' << above << '\n';
        }
        if (CZTComboBox *levels = panel->LevelBox()) {
            out << "treelevel " << levels->currentText() << '\n';
            if (levels->isVisible()) {
                out << "treelevelbox ";
                treeReportRect(out, levels, levels->rect());
                out << '\n';
            }
        }
        if (nmZTUI::ToolBar::CZTStaticToolBar *bar = panel->ToolBar())
            for (int at = 0; at < bar->GetButtonsCount(); ++at) {
                QToolButton *button = bar->GetButton(at);
                if (!button || !button->isVisible())
                    continue;
                out << "treebutton " << bar->GetButtonCommand(at) << ' ';
                treeReportRect(out, button, button->rect());
                out << ' ' << int(button->isEnabled()) << '\n';
            }
    }
    // A grid's print preview window while it shows (the tree panel's among them).
    for (QWidget *shown : QApplication::topLevelWidgets())
        if (shown->isVisible() &&
            shown->objectName() == QLatin1String(CGridPrintPreview::kObjectName)) {
            out << "gridpreview ";
            treeReportRect(out, shown, shown->rect());
            out << '\n';
            // Where its pages show, and its zoom box with the zoom it shows.
            if (auto *pages = shown->findChild<QPrintPreviewWidget *>()) {
                out << "gridpreviewpages ";
                treeReportRect(out, pages, pages->rect());
                out << '\n';
            }
            if (auto *zoom = shown->findChild<QComboBox *>(); zoom && zoom->isVisible()) {
                out << "gridpreviewzoom ";
                treeReportRect(out, zoom, zoom->rect());
                out << ' ' << zoom->currentText() << '\n';
            }
        }
}

} // namespace kvx
