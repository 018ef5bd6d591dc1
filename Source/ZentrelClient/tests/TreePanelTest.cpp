// The tree panel in the program's own window, opened by its command as a user opens it: it
// lists every box of the shown chart once, under its manager, with the person index's fields
// as columns; a click on a row selects the box in the chart and a click on a box selects its
// row; a name typed into a cell, a row deleted, a row dragged onto another manager and a row
// moved down are one undo step "Edit Tree" each, and the outline follows the undo; a drop on
// the dragged row's own branch changes nothing; the level box shows the outline down to the
// level chosen.

#include "TreePanelSupport.h"

namespace kvx::test::TreePanelTest {

TEST_F(TreePanel, ListsEveryBoxOnceUnderItsManagerWithTheIndexFieldsAsColumns)
{
    std::set<XChPosition *> shown;
    for (CZTGroupBox *box : Boxes())
        if (XChPosition *position = box->GetXPosition(); position && position->IsKindFrom2To4())
            shown.insert(position);
    ASSERT_GE(shown.size(), 6u);
    std::set<XChPosition *> listed;
    for (HTREEITEM row : Rows()) {
        XChPosition *position = tree->GetTreeItemPosition(row);
        if (!position) {
            EXPECT_EQ(Text(row), nmTreeText::treeString(nmTreeText::kCoManagers));
            continue;
        }
        EXPECT_TRUE(listed.insert(position).second) << "a box listed twice";
        // Under the row of its manager (a "Co-Managers" row between them).
        XPtr<XChPosition> manager = ManagerOf(position);
        HTREEITEM above = tree->GetParentItem(row);
        if (above != CZTTreeGridWnd::TVI_ROOT && tree->IsCoManagersRow(above))
            above = tree->GetParentItem(above);
        if (manager && manager->IsKindFrom2To4() && position->GetKind() != 2) {
            EXPECT_EQ(tree->GetTreeItemPosition(above), manager.Get());
        }
        // The first column shows the field of its title.
        const QString title = tree->Model().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString();
        XChField *field = nullptr;
        QString stored;
        if (CComparer::GetFieldByIds(&field, position, CComparer::FieldDefIdsByName(position, title))) {
            CComparer::GetFieldText(stored, field);
            field->Release();
        }
        EXPECT_EQ(Text(row), stored.replace(QLatin1Char('\n'), QLatin1Char(' ')));
    }
    EXPECT_EQ(listed, shown);
    ASSERT_GE(tree->Model().columnCount(), 2);
    for (int column = 0; column < tree->Model().columnCount(); ++column)
        EXPECT_FALSE(tree->Model().headerData(column, Qt::Horizontal, Qt::DisplayRole)
                         .toString()
                         .isEmpty());
}

TEST_F(TreePanel, ARowClickedSelectsItsBoxAndABoxClickedSelectsItsRow)
{
    const HTREEITEM middle = MiddleRow();
    const HTREEITEM leaf = LeafRow();
    ASSERT_TRUE(middle && leaf);
    for (HTREEITEM row : {middle, leaf, Rows().front()}) {
        ClickRow(row);
        EXPECT_EQ(ActiveInChart(), tree->GetTreeItemPosition(row));
        EXPECT_EQ(tree->GetSelectedItemCount(), 1);
    }
    // A box clicked in the chart: its row becomes the tree's selection, opened to be seen.
    int followed = 0;
    for (CZTGroupBox *box : Boxes()) {
        CDRect rect = box->GetDrawRect();
        view->ABStoDP(rect);
        const QPoint centre(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2));
        if (!view->viewport()->rect().adjusted(10, 10, -10, -10).contains(centre) ||
            box->GetXPosition() == ActiveInChart())
            continue;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        Settle();
        std::vector<XChPosition *> selected;
        ASSERT_TRUE(tree->getSelectedPosition(selected));
        EXPECT_EQ(selected, std::vector<XChPosition *>{box->GetXPosition()});
        EXPECT_TRUE(tree->visualRect(tree->Model().IndexOf(tree->RowOfPosition(selected[0])))
                        .isValid());
        if (++followed == 3)
            break;
    }
    EXPECT_GE(followed, 2);
}

TEST_F(TreePanel, ANameTypedIntoACellIsOneStepThatUndoTakesBack)
{
    const HTREEITEM row = LeafRow();
    ASSERT_TRUE(row);
    XChPosition *position = tree->GetTreeItemPosition(row);
    const QString before = Text(row);
    const std::size_t steps = undoNames(document->GetProject()).size();
    ClickRow(row);
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "the cell opens for typing";
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Renata Outline"));
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
    const std::vector<QString> names = undoNames(document->GetProject());
    ASSERT_EQ(names.size(), steps + 1);
    EXPECT_EQ(names.front(), QStringLiteral("Edit Tree"));
    HTREEITEM now = tree->RowOfPosition(position);
    EXPECT_EQ(Text(now), QStringLiteral("Renata Outline"));
    EXPECT_EQ(ActiveInChart(), position) << "the edited box stays selected";
    ASSERT_TRUE(Press(nmCommand::kEditUndo));
    Settle();
    EXPECT_EQ(undoNames(document->GetProject()).size(), steps);
    EXPECT_EQ(Text(tree->RowOfPosition(position)), before) << "the outline follows the undo";
}

TEST_F(TreePanel, DeletingDraggingAndMovingARowAreOneStepEach)
{
    XProject *project = document->GetProject();
    // Delete from the toolbar; undo brings the row back.
    const HTREEITEM leaf = LeafRow();
    ASSERT_TRUE(leaf);
    XChPosition *deleted = tree->GetTreeItemPosition(leaf);
    const int rows = tree->RowCount();
    ClickRow(leaf);
    ClickButton(nmTreeText::kDeletePositionCommand);
    EXPECT_EQ(tree->RowCount(), rows - 1);
    EXPECT_EQ(tree->RowOfPosition(deleted), 0u);
    ASSERT_EQ(undoNames(project).size(), 1u);
    EXPECT_EQ(undoNames(project).front(), QStringLiteral("Edit Tree"));
    ASSERT_TRUE(Press(nmCommand::kEditUndo));
    Settle();
    EXPECT_EQ(tree->RowCount(), rows);
    EXPECT_TRUE(tree->RowOfPosition(deleted));

    // A branch dropped on its own lower row changes nothing and answers no action.
    const HTREEITEM middle = MiddleRow();
    ASSERT_TRUE(middle);
    XChPosition *branch = tree->GetTreeItemPosition(middle);
    const HTREEITEM inside = tree->GetChildItem(middle);
    EXPECT_EQ(Drop({middle}, inside), Qt::IgnoreAction);
    EXPECT_EQ(undoNames(project).size(), 0u);

    // A leaf dropped on another manager moves there in one step.
    const HTREEITEM sibling = tree->Model().Sibling(middle, 1);
    XChPosition *newManager = tree->GetTreeItemPosition(sibling);
    const HTREEITEM moved = LeafRow();
    XChPosition *movedBox = tree->GetTreeItemPosition(moved);
    ASSERT_NE(ManagerOf(movedBox).Get(), newManager);
    EXPECT_EQ(Drop({moved}, sibling), Qt::MoveAction);
    EXPECT_EQ(ManagerOf(movedBox).Get(), newManager);
    ASSERT_EQ(undoNames(project).size(), 1u);
    EXPECT_EQ(undoNames(project).front(), QStringLiteral("Edit Tree"));
    EXPECT_EQ(tree->GetTreeItemPosition(tree->GetParentItem(tree->RowOfPosition(movedBox))),
              newManager);

    // Move Down: the box goes after its next sibling, one step.
    ClickRow(tree->RowOfPosition(branch));
    XChPosition *next = tree->GetTreeItemPosition(tree->Model().Sibling(tree->RowOfPosition(branch), 1));
    ClickButton(nmTreeText::kMoveDownCommand);
    EXPECT_EQ(undoNames(project).size(), 2u);
    EXPECT_EQ(tree->GetTreeItemPosition(tree->Model().Sibling(tree->RowOfPosition(branch), -1)),
              next);
}

TEST_F(TreePanel, TheLevelBoxShowsTheOutlineDownToTheLevelChosen)
{
    CZTComboBox *levels = panel->LevelBox();
    ASSERT_GE(tree->MaxLevel(), 2);
    ASSERT_EQ(levels->count(), tree->MaxLevel() + 1);
    EXPECT_EQ(levels->itemText(1), QStringLiteral("Level 2"));
    for (int chosen : {1, 2, 0}) {
        levels->setCurrentIndex(chosen);
        emit levels->activated(chosen);
        for (HTREEITEM row : Rows()) {
            if (!tree->ItemHasChildren(row) || tree->IsCoManagersRow(row))
                continue;
            EXPECT_EQ(tree->isExpanded(tree->Model().IndexOf(row)),
                      tree->GetItemLevel(row) < chosen)
                << "level " << tree->GetItemLevel(row) << " with level " << chosen + 1;
        }
    }
}

} // namespace kvx::test::TreePanelTest

namespace kvx::test::TreePanelTest {

TEST_F(TreePanel, AddPositionMakesASubordinateThatTheOutlineAndTheChartSelect)
{
    XProject *project = document->GetProject();
    const HTREEITEM leaf = LeafRow();
    ASSERT_TRUE(leaf);
    XChPosition *manager = tree->GetTreeItemPosition(leaf);
    const int rows = tree->RowCount();
    ClickRow(leaf);
    ClickButton(nmTreeText::kAddPositionCommand);
    ASSERT_EQ(tree->RowCount(), rows + 1);
    ASSERT_EQ(undoNames(project).size(), 1u);
    EXPECT_EQ(undoNames(project).front(), QStringLiteral("Edit Tree"));
    const HTREEITEM managerRow = tree->RowOfPosition(manager);
    ASSERT_TRUE(tree->ItemHasChildren(managerRow));
    XChPosition *made = tree->GetTreeItemPosition(tree->GetChildItem(managerRow));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(ManagerOf(made).Get(), manager);
    std::vector<XChPosition *> selected;
    ASSERT_TRUE(tree->getSelectedPosition(selected));
    EXPECT_EQ(selected, std::vector<XChPosition *>{made});
    EXPECT_EQ(ActiveInChart(), made);
    ASSERT_TRUE(Press(nmCommand::kEditUndo));
    Settle();
    EXPECT_EQ(tree->RowCount(), rows);
}

TEST_F(TreePanel, TabAndEnterGoToColumnZeroOfTheNextRowAndWrapRound)
{
    // Every row shown, so that the rows in sight are the outline's.
    tree->ExpandAllItem();
    const std::vector<HTREEITEM> rows = Rows();
    ASSERT_GE(rows.size(), 3u);
    const struct
    {
        HTREEITEM from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        HTREEITEM to;
    } cases[] = {
        {rows[0], Qt::Key_Tab, Qt::NoModifier, rows[1]},
        {rows[1], Qt::Key_Return, Qt::NoModifier, rows[2]},
        {rows.back(), Qt::Key_Tab, Qt::NoModifier, rows[0]},
        {rows[0], Qt::Key_Backtab, Qt::ShiftModifier, rows.back()},
        {rows[2], Qt::Key_Backtab, Qt::ShiftModifier, rows[1]},
    };
    for (const auto &row : cases) {
        tree->setCurrentIndex(tree->Model().IndexOf(row.from, 1));
        QTest::keyClick(tree, row.key, row.modifiers);
        EXPECT_EQ(tree->Model().ItemOf(tree->currentIndex()), row.to);
        EXPECT_EQ(tree->currentIndex().column(), 0);
    }
}

TEST_F(TreePanel, ADropOnNoRowChangesNothingAndAnswersNoAction)
{
    const HTREEITEM leaf = LeafRow();
    ASSERT_TRUE(leaf);
    tree->selectionModel()->select(tree->Model().IndexOf(leaf, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    std::unique_ptr<QMimeData> data(tree->MimeForSelectedRows());
    ASSERT_NE(data, nullptr);
    // Below the last row.
    const QPoint below(4, tree->viewport()->height() - 2);
    ASSERT_FALSE(tree->indexAt(below).isValid());
    QDropEvent drop(below, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &drop);
    Settle();
    EXPECT_FALSE(drop.isAccepted() && drop.dropAction() != Qt::IgnoreAction);
    EXPECT_TRUE(undoNames(document->GetProject()).empty());
}

TEST_F(TreePanel, TheOutlinesMenuOffersThePanelsCommandsInTheirStates)
{
    const HTREEITEM leaf = LeafRow();
    ASSERT_TRUE(leaf);
    ClickRow(leaf);
    CSomeDefaultPrinter printer;
    panel->UpdateCommandStates();
    QMenu *menu = panel->ShowContextMenu(QPoint(), false);
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("&Print Tree..."),
                                  QStringLiteral("Print Pre&view..."),
                                  QStringLiteral("Send Tree To &Excel"),
                                  QStringLiteral("&Add Position"),
                                  QStringLiteral("&Delete Position"), QStringLiteral("Move &Up"),
                                  QStringLiteral("Move D&own"),
                                  QStringLiteral("Modify Tree &Settings...")}));
    ASSERT_EQ(menu->actions().size(), 8);
    for (int at : {0, 1, 2, 3, 4, 7})
        EXPECT_TRUE(menu->actions()[at]->isEnabled()) << at;
    // Delete from the menu: one step.
    menu->actions()[4]->trigger();
    Settle();
    EXPECT_EQ(undoNames(document->GetProject()).size(), 1u);
    delete menu;
    // With every row selected, Delete is not offered: the last rows cannot all go.
    tree->selectAll();
    QMenu *all = panel->ShowContextMenu(QPoint(), false);
    EXPECT_FALSE(all->actions()[4]->isEnabled());
    delete all;
    // Without a default printer nothing prints.
    {
        CSomeDefaultPrinter none(nullptr);
        if (!sm::TSysData::GetSigletonSysData().hasDefaultPrinter()) {
            EXPECT_FALSE(panel->IsCommandEnabled(nmTreeText::kPrintCommand));
            EXPECT_FALSE(panel->IsCommandEnabled(nmTreeText::kPrintPreviewCommand));
        }
    }
    // A panel told not to print offers no printing.
    panel->DisablePrint();
    QMenu *noPrint = panel->ShowContextMenu(QPoint(), false);
    EXPECT_EQ(noPrint->actions().front()->text(), QStringLiteral("Send Tree To &Excel"))
        << "neither Print Tree nor Print Preview";
    delete noPrint;
}

} // namespace kvx::test::TreePanelTest
