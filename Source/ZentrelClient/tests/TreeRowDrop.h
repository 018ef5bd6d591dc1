#pragma once
// The tree panel as tests of other panels' drops meet it: docked by its command in the
// program's main window, and data dragged over its outline and dropped on the row of a box.

#include "Panovex/Resources/CommandIds.h"
#include "Panovex/Tree/TreeFrame.h"
#include "Panovex/Tree/TreeView.h"
#include "ZentrelClient/Frame/MainFrame.h"

#include <QtGui/QDropEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

namespace kvx::test {

/// The tree panel's outline, docked by its command, once it lists rows; none when it does not.
inline CTreeView *OpenTreePanel(CMainFrame &main)
{
    if (!main.SendCommand(nmCommand::kPanelTree))
        return nullptr;
    QCoreApplication::processEvents();
    CZTPalette *palette = main.GetPanel(CTreeFrame::kPaletteId);
    auto *panel = palette ? dynamic_cast<CTreeFrame *>(palette->GetPaletteWnd()) : nullptr;
    CTreeView *tree = panel ? panel->getTreeView() : nullptr;
    return tree && QTest::qWaitFor([tree] { return tree->RowCount() > 0; }, 3000) ? tree
                                                                                  : nullptr;
}

/// `data` dragged over the outline and dropped on the row of `target`: whether it was taken.
inline bool TreeRowDrop(CTreeView &tree, const QMimeData *data, XChPosition *target)
{
    const HTREEITEM row = tree.RowOfPosition(target);
    if (!row)
        return false;
    for (HTREEITEM above = tree.GetParentItem(row); above && above != CZTTreeGridWnd::TVI_ROOT;
         above = tree.GetParentItem(above))
        tree.Expand(above, CZTTreeGridWnd::expandExpand);
    const QModelIndex cell = tree.Model().IndexOf(row, 0);
    tree.scrollTo(cell);
    const QPointF at = tree.visualRect(cell).center();
    QDragEnterEvent enter(at.toPoint(), Qt::MoveAction | Qt::CopyAction, data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &enter);
    QDragMoveEvent move(at.toPoint(), Qt::MoveAction | Qt::CopyAction, data, Qt::LeftButton,
                        Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &move);
    QDropEvent drop(at, Qt::MoveAction | Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &drop);
    QCoreApplication::processEvents();
    return move.isAccepted() && drop.isAccepted() && drop.dropAction() != Qt::IgnoreAction;
}

} // namespace kvx::test
