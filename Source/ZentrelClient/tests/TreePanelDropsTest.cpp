// A person of the Search panel's results dropped on a row of the tree panel, in the program's
// own main window: the person's box moves below the row's position in one step that Undo takes
// back, as a drop on the box in the chart does; a drop on the person's own row moves nothing.

#include "SearchPanelProgramFixture.h"

#include "Panovex/Tree/TreeFrame.h"
#include "Panovex/Tree/TreeView.h"

#include <QtGui/QDropEvent>
#include <QtWidgets/QApplication>

namespace kvx::test::SearchPanelProgramTest {

namespace {

/// `data` dragged over the outline and dropped on the row of `target`: whether it was taken.
bool dropOnRow(CTreeView &tree, const QMimeData *data, XChPosition *target)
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

} // namespace

TEST_F(SearchPanelProgram, APersonOfTheResultsDroppedOnATreeRowMovesItsBoxBelowThatPosition)
{
    auto *view = dynamic_cast<CZentrelView *>(ShowPage(0));
    ASSERT_NE(view, nullptr);
    CSearchPanel *panel = SearchPanel();
    ASSERT_NE(panel, nullptr);
    CSearchGrid &grid = *panel->getSearchGrid();
    panel->setScope(CSearchPanel::scEntireChart);
    PressSearch(*panel);
    std::vector<CPosition *> boxes = boxesWithPersons(*view);
    ASSERT_GE(boxes.size(), 6u);
    CPosition *mover = boxes[5];
    CPosition *newManager = boxes[1];
    ASSERT_NE(managerOf(mover), static_cast<XChPosition *>(newManager));
    long row = -1;
    for (long at = 0; at < grid.GetRowCount(); ++at)
        if (grid.PersonOfRow(at) == personOf(mover))
            row = at;
    ASSERT_GE(row, 0);
    std::unique_ptr<QMimeData> data(grid.MakeDragData(row));
    ASSERT_NE(data, nullptr);

    // The tree panel docked by its command, the chart's window active.
    main->MdiArea()->setActiveSubWindow(frame);
    ASSERT_TRUE(Main()->SendCommand(nmCommand::kPanelTree));
    QCoreApplication::processEvents();
    CZTPalette *palette = Main()->GetPanel(CTreeFrame::kPaletteId);
    auto *tree = palette ? dynamic_cast<CTreeFrame *>(palette->GetPaletteWnd()) : nullptr;
    ASSERT_NE(tree, nullptr);
    CTreeView &outline = *tree->getTreeView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return outline.RowCount() > 0; }, 3000));

    const QString before = UndoText();
    EXPECT_FALSE(dropOnRow(outline, data.get(), mover)) << "onto its own box";
    EXPECT_EQ(UndoText(), before);
    ASSERT_TRUE(dropOnRow(outline, data.get(), newManager));
    EXPECT_EQ(managerOf(mover), static_cast<XChPosition *>(newManager));
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Move boxes"));
    EXPECT_EQ(outline.GetTreeItemPosition(outline.GetParentItem(outline.RowOfPosition(mover))),
              static_cast<XChPosition *>(newManager))
        << "the outline shows the move";
    Undo();
    EXPECT_NE(managerOf(mover), static_cast<XChPosition *>(newManager));
}

} // namespace kvx::test::SearchPanelProgramTest
