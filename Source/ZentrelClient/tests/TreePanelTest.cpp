// The tree panel in the program's own window, opened by its command as a user opens it: it
// lists every box of the shown chart once, under its manager, with the person index's fields
// as columns; a click on a row selects the box in the chart and a click on a box selects its
// row; a name typed into a cell, a row deleted, a row dragged onto another manager and a row
// moved down are one undo step "Edit Tree" each, and the outline follows the undo; a drop on
// the dragged row's own branch changes nothing; the level box shows the outline down to the
// level chosen.

#include "ProgramFrameTestSupport.h"
#include "UndoStepsSupport.h"
#include "OfficeHelpers/Sheetrin/XlPaste.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/Tree/TreeFrame.h"
#include "Panovex/Tree/TreeTexts.h"
#include "Panovex/Tree/TreeView.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/Services/Comparer.h"
#include "Tessarin/Services/ILinkLauncher.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QProcess>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QDropEvent>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtGui/QAction>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <memory>
#include <set>

namespace kvx::test::TreePanelTest {

class TreePanel : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        view = dynamic_cast<CZentrelView *>(ShowPage(0));
        ASSERT_NE(view, nullptr);
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        ASSERT_TRUE(Press(nmCommand::kPanelTree));
        QCoreApplication::processEvents();
        auto *mainFrame = dynamic_cast<CMainFrame *>(main);
        ASSERT_NE(mainFrame, nullptr);
        CZTPalette *palette = mainFrame->GetPanel(CTreeFrame::kPaletteId);
        ASSERT_NE(palette, nullptr);
        panel = dynamic_cast<CTreeFrame *>(palette->GetPaletteWnd());
        ASSERT_NE(panel, nullptr) << "the tree panel is the outline, not a placeholder";
        tree = panel->getTreeView();
        ASSERT_TRUE(QTest::qWaitFor([&] { return tree->RowCount() > 0; }, 3000));
        ASSERT_TRUE(tree->isVisible());
    }

    bool Press(std::uint32_t command)
    {
        main->MdiArea()->setActiveSubWindow(this->frame);
        return main->SendCommand(command);
    }
    /// Every box node of the chart shown.
    std::vector<CZTGroupBox *> Boxes()
    {
        std::vector<CZTGroupBox *> boxes;
        CControllerChart::Elements(view)->ForEachBox(
            [](CZTGroupBox *node, void *data) {
                if (node->AsBox())
                    static_cast<std::vector<CZTGroupBox *> *>(data)->push_back(node);
            },
            7, &boxes);
        return boxes;
    }
    /// Every row of the outline, depth first.
    std::vector<HTREEITEM> Rows(HTREEITEM under = CZTTreeGridWnd::TVI_ROOT)
    {
        std::vector<HTREEITEM> rows;
        if (const std::vector<HTREEITEM> *children = tree->Model().Children(under))
            for (HTREEITEM row : *children) {
                rows.push_back(row);
                for (HTREEITEM below : Rows(row))
                    rows.push_back(below);
            }
        return rows;
    }
    QString Text(HTREEITEM row, int column = 0)
    {
        QString text;
        tree->GetItemText(row, column, text);
        return text;
    }
    /// The row of a box with a manager box, subordinates of its own and a sibling after it.
    HTREEITEM MiddleRow()
    {
        for (HTREEITEM row : Rows())
            if (tree->GetTreeItemPosition(row) && tree->GetItemLevel(row) == 1 &&
                tree->ItemHasChildren(row) && tree->Model().Sibling(row, 1) &&
                tree->GetTreeItemPosition(tree->Model().Sibling(row, 1)))
                return row;
        return 0;
    }
    HTREEITEM LeafRow(HTREEITEM except = 0)
    {
        for (HTREEITEM row : Rows())
            if (row != except && tree->GetTreeItemPosition(row) && !tree->ItemHasChildren(row) &&
                tree->GetItemLevel(row) >= 2)
                return row;
        return 0;
    }
    /// A click on the row, shown first, as the user clicks it.
    void ClickRow(HTREEITEM row)
    {
        for (HTREEITEM above = tree->GetParentItem(row);
             above && above != CZTTreeGridWnd::TVI_ROOT; above = tree->GetParentItem(above))
            tree->Expand(above, CZTTreeGridWnd::expandExpand);
        const QModelIndex cell = tree->Model().IndexOf(row, 0);
        tree->scrollTo(cell);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree->visualRect(cell).center());
        QCoreApplication::processEvents();
    }
    XChPosition *ActiveInChart()
    {
        CZTSelection *selection = view->GetSelection();
        auto *box = selection ? dynamic_cast<CZTGroupBox *>(selection->GetActiveElement())
                              : nullptr;
        return box ? box->GetXPosition() : nullptr;
    }
    /// The rebuild that follows a change has run.
    void Settle()
    {
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
    }
    void ClickButton(std::uint32_t command)
    {
        nmZTUI::ToolBar::CZTStaticToolBar *bar = panel->ToolBar();
        for (int at = 0; at < bar->GetButtonsCount(); ++at)
            if (bar->GetButtonCommand(at) == command) {
                ASSERT_TRUE(bar->GetButton(at)->isEnabled());
                QTest::mouseClick(bar->GetButton(at), Qt::LeftButton);
                Settle();
                return;
            }
        ADD_FAILURE() << "no button " << command;
    }
    /// Rows dragged onto `target`: the drop's answer.
    Qt::DropAction Drop(const std::vector<HTREEITEM> &dragged, HTREEITEM target)
    {
        tree->selectionModel()->clearSelection();
        for (HTREEITEM row : dragged)
            tree->selectionModel()->select(tree->Model().IndexOf(row, 0),
                                           QItemSelectionModel::Select |
                                               QItemSelectionModel::Rows);
        std::unique_ptr<QMimeData> data(tree->MimeForSelectedRows());
        if (!data)
            return Qt::IgnoreAction;
        const QModelIndex cell = tree->Model().IndexOf(target, 0);
        tree->scrollTo(cell);
        const QPointF at = tree->visualRect(cell).center();
        QDragEnterEvent enter(at.toPoint(), Qt::MoveAction | Qt::CopyAction, data.get(),
                              Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &enter);
        QDragMoveEvent move(at.toPoint(), Qt::MoveAction | Qt::CopyAction, data.get(),
                            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &move);
        QDropEvent drop(at, Qt::MoveAction | Qt::CopyAction, data.get(), Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &drop);
        Settle();
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }
    static XPtr<XChPosition> ManagerOf(XChPosition *position)
    {
        XPtr<XChPosition> manager;
        if (!position || !position->GetParentPastGroup(&manager))
            manager.Release();
        return manager;
    }

    CZentrelView *view = nullptr;
    CTreeFrame *panel = nullptr;
    CTreeView *tree = nullptr;
};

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
    QMenu *menu = panel->ShowContextMenu(QPoint(), false);
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("&Print Tree..."),
                                  QStringLiteral("Send Tree To &Excel"),
                                  QStringLiteral("&Add Position"),
                                  QStringLiteral("&Delete Position"), QStringLiteral("Move &Up"),
                                  QStringLiteral("Move D&own")}));
    for (int at = 0; at < 4; ++at)
        EXPECT_TRUE(menu->actions()[at]->isEnabled()) << at;
    // Delete from the menu: one step.
    menu->actions()[3]->trigger();
    Settle();
    EXPECT_EQ(undoNames(document->GetProject()).size(), 1u);
    delete menu;
    // With every row selected, Delete is not offered: the last rows cannot all go.
    tree->selectAll();
    QMenu *all = panel->ShowContextMenu(QPoint(), false);
    EXPECT_FALSE(all->actions()[3]->isEnabled());
    delete all;
    // A panel told not to print offers no printing.
    panel->DisablePrint();
    QMenu *noPrint = panel->ShowContextMenu(QPoint(), false);
    EXPECT_EQ(noPrint->actions().front()->text(), QStringLiteral("Send Tree To &Excel"));
    delete noPrint;
}

/// The desktop that opens a workbook: the test's, which keeps what it was given.
class CRecordingDesktop final : public ILinkLauncher
{
public:
    bool openUrl(const QUrl &url) override
    {
        opened << url.toLocalFile();
        return true;
    }
    QStringList opened;
};

TEST_F(TreePanel, SendToExcelGivesTheOutlinesTextToTheClipboardAndAWorkbookBuiltOncePerChange)
{
    CRecordingDesktop desktop;
    ILinkLauncher *former = SetWorkbookLauncher(&desktop);
    ClickButton(nmTreeText::kSendToExcelCommand);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(desktop.opened[0]));
    const QString sent = QGuiApplication::clipboard()->text();
    QStringList lines = sent.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    QStringList header;
    for (int level = 1; level <= tree->MaxLevel() + 1; ++level)
        header << QStringLiteral("LEVEL %1").arg(level);
    EXPECT_EQ(lines.takeFirst(), header.join(QLatin1Char('\t')));
    // One line per box, in the outline's order, behind as many tabs as its level.
    QStringList expected;
    for (HTREEITEM row : Rows())
        if (tree->GetTreeItemPosition(row))
            expected << QString(tree->GetItemLevel(row), QLatin1Char('\t')) + Text(row, 0) +
                            QStringLiteral(", ") + Text(row, 1);
    ASSERT_EQ(lines.size(), expected.size());
    for (qsizetype at = 0; at < lines.size(); ++at)
        EXPECT_TRUE(lines[at].startsWith(expected[at])) << lines[at].toStdString();

    // Sent again without a change: the same text, not built again.
    ASSERT_TRUE(tree->IsExportCurrent());
    const QChar *built = tree->ExportText().constData();
    ClickButton(nmTreeText::kSendToExcelCommand);
    EXPECT_EQ(desktop.opened.size(), 2);
    EXPECT_EQ(tree->ExportText().constData(), built);

    // A box deleted: the outline is rebuilt and the next send lacks it.
    const HTREEITEM leaf = LeafRow();
    ClickRow(leaf);
    ClickButton(nmTreeText::kDeletePositionCommand);
    EXPECT_FALSE(tree->IsExportCurrent());
    ClickButton(nmTreeText::kSendToExcelCommand);
    EXPECT_EQ(desktop.opened.size(), 3);
    EXPECT_EQ(QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"),
                                                         Qt::SkipEmptyParts)
                  .size(),
              lines.size());
    SetWorkbookLauncher(former);
}

/// The text of page `page` (from 1) of the PDF file at `path`, as poppler reads it.
QString pdfPageText(const QString &path, int page)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                  QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
    if (!reader.waitForFinished(30000))
        return {};
    return QString::fromUtf8(reader.readAllStandardOutput());
}

/// The outline printed into a PDF file: its page count.
int printTree(CTreeView *tree, const QString &path)
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const int done = tree->DoPrintDoc(false, printer);
    if (done != 1)
        return 0;
    int pages = 0;
    while (!pdfPageText(path, pages + 1).trimmed().isEmpty() && pages < 50)
        ++pages;
    return pages;
}

TEST_F(TreePanel, ThePrintedPagesShowTheRowsInSightWithTheHeaderOnEveryPage)
{
    const QString first = tree->Model().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString();
    const QString second =
        tree->Model().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString();
    ASSERT_FALSE(first.isEmpty());
    const QString pdf = folder.filePath(QStringLiteral("tree.pdf"));

    // "Level 1": the top rows only; the rows below them are not printed.
    panel->LevelBox()->setCurrentIndex(0);
    emit panel->LevelBox()->activated(0);
    ASSERT_EQ(printTree(tree, pdf), 1);
    const QString page = pdfPageText(pdf, 1);
    EXPECT_TRUE(page.contains(first) && page.contains(second));
    int printed = 0;
    for (HTREEITEM row : Rows()) {
        const QString text = Text(row);
        const bool inSight = tree->visualRect(tree->Model().IndexOf(row)).isValid();
        if (inSight) {
            EXPECT_TRUE(page.contains(text)) << text.toStdString();
        }
        printed += inSight ? 1 : 0;
    }
    EXPECT_GE(printed, 1);
    EXPECT_LT(printed, tree->RowCount());

    // A second column wider than the page: a band of its own, its title on its pages only.
    tree->ExpandAllItem();
    const int narrow = printTree(tree, pdf);
    ASSERT_GE(narrow, 1);
    tree->setColumnWidth(1, 4000);
    const int wide = printTree(tree, pdf);
    EXPECT_EQ(wide, 2 * narrow);
    for (int at = 1; at <= wide; ++at) {
        const QString text = pdfPageText(pdf, at);
        EXPECT_EQ(text.contains(first), at % 2 == 1) << at;
        EXPECT_TRUE(text.contains(at % 2 == 1 ? first : second)) << "the header on page " << at;
    }
}

} // namespace kvx::test::TreePanelTest
