// A person of the Search panel's results dropped on a row of the tree panel, in the program's
// own main window: the person's box moves below the row's position in one step that Undo takes
// back, as a drop on the box in the chart does; a drop on the person's own row moves nothing.

#include "SearchPanelProgramFixture.h"

#include "TreeRowDrop.h"

namespace kvx::test::SearchPanelProgramTest {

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
    CTreeView *shown = OpenTreePanel(*Main());
    ASSERT_NE(shown, nullptr);
    CTreeView &outline = *shown;

    const QString before = UndoText();
    EXPECT_FALSE(TreeRowDrop(outline, data.get(), mover)) << "onto its own box";
    EXPECT_EQ(UndoText(), before);
    ASSERT_TRUE(TreeRowDrop(outline, data.get(), newManager));
    EXPECT_EQ(managerOf(mover), static_cast<XChPosition *>(newManager));
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Move boxes"));
    EXPECT_EQ(outline.GetTreeItemPosition(outline.GetParentItem(outline.RowOfPosition(mover))),
              static_cast<XChPosition *>(newManager))
        << "the outline shows the move";
    Undo();
    EXPECT_NE(managerOf(mover), static_cast<XChPosition *>(newManager));
}

} // namespace kvx::test::SearchPanelProgramTest
