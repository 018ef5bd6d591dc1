// Copy, Cut and Paste in the tree panel of the program's own main window, by their keys on the
// outline's selected rows: Ctrl+C puts the row's position on the clipboard as a chart and makes
// no step; Ctrl+X does so and deletes it in one step "Edit Tree" that Undo takes back; Ctrl+V on
// a row pastes the clipboard's chart below that row's position in one step.

#include "TreePanelSupport.h"

#include "ZentrelClient/Clipboard/ChartPaste.h"
#include "ZentrelClient/Clipboard/ScratchDocument.h"
#include "ZentrelClient/Clipboard/SrvItemSpecInfo.h"
#include "ZentrelClient/Model/ZTEditChart.h"

namespace kvx::test::TreePanelTest {

class TreePanelClipboard : public TreePanel
{
protected:
    /// The keys pressed on the outline, as the user presses them with its rows focused.
    void Keys(Qt::Key key)
    {
        tree->setFocus();
        QTest::keyClick(tree, key, Qt::ControlModifier);
        Settle();
    }
    static bool ClipboardHoldsAChart()
    {
        return CChartPaste::Offers(QGuiApplication::clipboard()->mimeData());
    }
    /// The texts of the rows right below `position`'s row.
    std::vector<QString> TextsBelow(XChPosition *position)
    {
        std::vector<QString> texts;
        const HTREEITEM row = tree->RowOfPosition(position);
        if (const std::vector<HTREEITEM> *children = row ? tree->Model().Children(row) : nullptr)
            for (HTREEITEM child : *children)
                texts.push_back(Text(child));
        return texts;
    }
};

TEST_F(TreePanelClipboard, CopyMakesNoStepCutIsOneEditTreeStepAndPasteGoesBelowTheRow)
{
    XProject *project = document->GetProject();
    const HTREEITEM middle = MiddleRow();
    ASSERT_TRUE(middle);
    const HTREEITEM leafRow = LeafRow();
    ASSERT_TRUE(leafRow);
    XChPosition *leaf = tree->GetTreeItemPosition(leafRow);
    // The copy goes below a manager of the top level that is not the leaf's.
    XChPosition *manager = tree->GetTreeItemPosition(middle);
    if (ManagerOf(leaf).Get() == manager)
        manager = tree->GetTreeItemPosition(tree->Model().Sibling(middle, 1));
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(ManagerOf(leaf).Get(), manager);
    const QString name = Text(leafRow);
    ASSERT_FALSE(name.isEmpty());
    QGuiApplication::clipboard()->clear();
    ASSERT_FALSE(ClipboardHoldsAChart());

    // Copy: the chart on the clipboard, no step.
    ClickRow(leafRow);
    Keys(Qt::Key_C);
    EXPECT_TRUE(ClipboardHoldsAChart());
    EXPECT_TRUE(undoNames(project).empty()) << "a copy records no step";

    // Paste on the manager's row: a copy of the box below it, one step.
    const std::vector<QString> before = TextsBelow(manager);
    ClickRow(tree->RowOfPosition(manager));
    Keys(Qt::Key_V);
    std::vector<QString> after = TextsBelow(manager);
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.back(), name);
    ASSERT_EQ(undoNames(project).size(), 1u);
    EXPECT_EQ(undoNames(project).front(), QStringLiteral("Paste"));

    // Cut: on the clipboard and out of the chart, in one step "Edit Tree".
    const int rows = tree->RowCount();
    QGuiApplication::clipboard()->clear();
    ClickRow(tree->RowOfPosition(leaf));
    Keys(Qt::Key_X);
    EXPECT_TRUE(ClipboardHoldsAChart());
    EXPECT_EQ(tree->RowOfPosition(leaf), 0u);
    EXPECT_EQ(tree->RowCount(), rows - 1);
    ASSERT_EQ(undoNames(project).size(), 2u);
    EXPECT_EQ(undoNames(project).front(), QStringLiteral("Edit Tree"));
    ASSERT_TRUE(Press(nmCommand::kEditUndo));
    Settle();
    EXPECT_TRUE(tree->RowOfPosition(leaf)) << "undo brings the cut row back";
    EXPECT_EQ(tree->RowCount(), rows);
}

TEST_F(TreePanelClipboard, APasteWithoutAChartOnTheClipboardChangesNothing)
{
    XProject *project = document->GetProject();
    const HTREEITEM middle = MiddleRow();
    ASSERT_TRUE(middle);
    QGuiApplication::clipboard()->setText(QStringLiteral("no chart"));
    const int rows = tree->RowCount();
    ClickRow(middle);
    Keys(Qt::Key_V);
    EXPECT_EQ(tree->RowCount(), rows);
    EXPECT_TRUE(undoNames(project).empty());
    // A cell being typed in keeps its own keys: Ctrl+X cuts text there, not the row.
    QTest::keyClick(tree, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(editor->text().isEmpty());
    QTest::keyClick(editor, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(tree->RowCount(), rows);
    EXPECT_TRUE(undoNames(project).empty());
}

TEST_F(TreePanelClipboard, ABranchCutAndPastedElsewhereComesWhole)
{
    XProject *project = document->GetProject();
    const HTREEITEM middle = MiddleRow();
    ASSERT_TRUE(middle);
    XChPosition *branch = tree->GetTreeItemPosition(middle);
    XChPosition *target = tree->GetTreeItemPosition(tree->Model().Sibling(middle, 1));
    ASSERT_TRUE(branch && target);
    const QString name = Text(middle);
    const std::size_t below = Rows(middle).size();
    ASSERT_GE(below, 1u);
    const int rows = tree->RowCount();

    ClickRow(middle);
    Keys(Qt::Key_X);
    EXPECT_EQ(tree->RowCount(), rows - int(below) - 1) << "the branch goes";
    CSrvItemSpecInfo spec;
    std::unique_ptr<CScratchDocument> copied =
        CChartPaste::ReadChart(QGuiApplication::clipboard()->mimeData(), spec);
    ASSERT_TRUE(copied && copied->EditChart());
    CZTBoxList boxes;
    copied->EditChart()->GetBoxList(&boxes, 0);
    EXPECT_EQ(std::size_t(boxes.GetCount()), below + 1) << "the clipboard holds what went";

    ClickRow(tree->RowOfPosition(target));
    Keys(Qt::Key_V);
    EXPECT_EQ(tree->RowCount(), rows) << "the paste brings every row back";
    HTREEITEM pasted = 0;
    if (const std::vector<HTREEITEM> *children = tree->Model().Children(tree->RowOfPosition(target)))
        for (HTREEITEM child : *children)
            if (Text(child) == name)
                pasted = child;
    ASSERT_TRUE(pasted) << "the branch's head below the row it was pasted on";
    EXPECT_EQ(Rows(pasted).size(), below) << "with its branch below it";
    const std::vector<QString> names = undoNames(project);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1], QStringLiteral("Edit Tree"));
}

} // namespace kvx::test::TreePanelTest
