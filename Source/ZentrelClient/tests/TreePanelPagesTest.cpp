// The tree panel's pages, copies, settings and clicks followed, in the program's own window:
// Print Preview shows the outline down to the level chosen, and a high-resolution PDF printer
// gets the rows' texts and the dotted outline; Cancel in the progress of the page preparation
// prints and previews nothing; rows dragged with Ctrl are copied, even into their own branch,
// in one step, boxes dragged out of the chart move below a row; a drag that left the outline
// holds nothing of a document closed later; Modify Tree Settings opens the tree's directory and its OK changes the columns
// in one step; a click on a box in the chart is followed by the outline after the click.

#include "TreePanelSupport.h"
#include "TreeDottedLines.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Persons/Index.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XIterator.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Grid/GridModel.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Clipboard/ChartPaste.h"
#include "ZentrelClient/Controllers/SelectControllerBoxes.h"
#include "Panovex/Grid/GridPrintPreview.h"
#include "Widgora/Directories/DirectoryDlg.h"
#include "Widgora/Directories/DirectoryGrid.h"

#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtPrintSupport/QPrintPreviewWidget>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

namespace kvx::test::TreePanelTest {

QString pdfPageText(const QString &path, int page);

namespace {

/// Page 1 of the PDF file at `path` as poppler draws it at screen resolution, without
/// smoothing; null when it cannot.
QImage pdfFirstPage(const QString &path)
{
    QProcess drawer;
    const QString stem = path + QStringLiteral(".page");
    drawer.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-aa"),
                  QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                  QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                  QStringLiteral("1"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                  path, stem});
    if (!drawer.waitForFinished(30000) || drawer.exitCode() != 0)
        return {};
    return QImage(stem + QStringLiteral(".png"));
}

/// The item of the tree's directory for the field `id`; null for none.
XPtr<XObj> treeDirectoryItem(XChProject &project, long id)
{
    XPtr<XChIndex> index;
    XPtr<XIterator> items;
    if (project.GetIndex(CIndex::treeIndexId, &index) && index)
        index->GetItems(&items);
    for (XPtr<XObj> item; items && items->Next(item);)
        if (auto *entry = dynamic_cast<XChIndexItem *>(item.Get()); entry && entry->GetId() == id)
            return item;
    return {};
}

} // namespace

TEST_F(TreePanel, PrintPreviewAtLevelTwoShowsTheRowsDownToItAndAHighResolutionPdfGetsThem)
{
    CSomeDefaultPrinter printer;
    panel->UpdateCommandStates();
    ASSERT_GE(tree->MaxLevel(), 2) << "a chart deeper than two levels";
    panel->LevelBox()->setCurrentIndex(1);
    emit panel->LevelBox()->activated(1);
    Settle();

    zt::test::RecordingPrompter prompter;
    int previewPages = -1;
    QString shown;
    prompter.OnModal([&](QDialog &dialog) {
        shown = dialog.objectName();
        if (auto *preview = dialog.findChild<QPrintPreviewWidget *>()) {
            preview->updatePreview();
            previewPages = preview->pageCount();
        }
        dialog.reject();
    });
    ClickButton(nmTreeText::kPrintPreviewCommand);
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_EQ(shown, QLatin1String(CGridPrintPreview::kObjectName));
    EXPECT_GE(previewPages, 1);

    // The same pages on a printer of 1200 dots per inch: the rows of the first two levels are
    // on them, the deeper ones not; the outline's dotted lines are drawn left of the texts.
    const QString pdf = folder.filePath(QStringLiteral("level2.pdf"));
    QPrinter paper(QPrinter::HighResolution);
    paper.setOutputFormat(QPrinter::PdfFormat);
    paper.setOutputFileName(pdf);
    paper.setPageSize(QPageSize(QPageSize::A4));
    ASSERT_EQ(tree->DoPrintDoc(false, paper), 1);
    QString text;
    for (int page = 1; page <= 20; ++page) {
        const QString read = pdfPageText(pdf, page);
        if (read.trimmed().isEmpty())
            break;
        text += read;
    }
    int deep = 0, near = 0;
    for (HTREEITEM row : Rows()) {
        if (!tree->GetTreeItemPosition(row) || Text(row).isEmpty())
            continue;
        const bool level = tree->GetItemLevel(row) <= 1;
        if (level) {
            EXPECT_TRUE(text.contains(Text(row))) << Text(row).toStdString();
            ++near;
        } else if (tree->GetItemLevel(row) >= 2 && !text.contains(Text(row))) {
            ++deep;
        }
    }
    EXPECT_GE(near, 2);
    EXPECT_GE(deep, 1) << "the rows below the second level are not printed";
    const QImage first = pdfFirstPage(pdf);
    ASSERT_FALSE(first.isNull());
    EXPECT_GE(dottedColumns(first), 1) << "the outline's dotted lines";
}

TEST_F(TreePanel, CancelWhileThePagesArePreparedPrintsAndPreviewsNothing)
{
    CSomeDefaultPrinter printer;
    panel->UpdateCommandStates();
    tree->ExpandAllItem();
    const QString pdf = folder.filePath(QStringLiteral("cancelled.pdf"));
    QPrinter paper;
    paper.setOutputFormat(QPrinter::PdfFormat);
    paper.setOutputFileName(pdf);
    // The user presses Cancel in the progress window as soon as it shows.
    int cancelled = 0;
    const auto cancelOnShow = [&cancelled] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String(CTreeView::kPreparingObjectName) &&
                widget->isVisible())
                if (auto *buttons = widget->findChild<QDialogButtonBox *>()) {
                    QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
                    ++cancelled;
                }
    };
    QTimer::singleShot(0, tree, cancelOnShow);
    EXPECT_EQ(tree->DoPrintDoc(false, paper), 0);
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(tree->PreparationCancelled());
    EXPECT_FALSE(QFileInfo::exists(pdf)) << "nothing printed";

    zt::test::RecordingPrompter prompter;
    QTimer::singleShot(0, tree, cancelOnShow);
    ClickButton(nmTreeText::kPrintPreviewCommand);
    EXPECT_EQ(cancelled, 2);
    EXPECT_EQ(prompter.ModalRuns(), 0) << "no preview of a cancelled preparation";

    // Not cancelled, the same job prints.
    EXPECT_EQ(tree->DoPrintDoc(false, paper), 1);
    EXPECT_FALSE(tree->PreparationCancelled());
    EXPECT_TRUE(QFileInfo::exists(pdf));
}

TEST_F(TreePanel, RowsDraggedWithCtrlAreCopiedInOneStepEvenIntoTheirOwnBranch)
{
    XProject *project = document->GetProject();
    const HTREEITEM middle = MiddleRow();
    ASSERT_TRUE(middle);
    XChPosition *branch = tree->GetTreeItemPosition(middle);
    XPtr<XChPosition> manager = ManagerOf(branch);
    XChPosition *inside = tree->GetTreeItemPosition(tree->GetChildItem(middle));
    const QString name = Text(middle);
    const int rows = tree->RowCount();
    const std::size_t boxes = Boxes().size();
    const std::size_t steps = undoNames(project).size();
    // Onto its own lower row: without Ctrl no target, with Ctrl a copy goes there.
    EXPECT_EQ(Drop({middle}, tree->RowOfPosition(inside)), Qt::IgnoreAction);
    EXPECT_EQ(Drop({middle}, tree->RowOfPosition(inside), Qt::ControlModifier), Qt::CopyAction);
    ASSERT_EQ(undoNames(project).size(), steps + 1);
    EXPECT_EQ(tree->RowCount(), rows + 1);
    EXPECT_EQ(Boxes().size(), boxes + 1);
    EXPECT_EQ(ManagerOf(branch).Get(), manager.Get()) << "the original stays where it was";
    const HTREEITEM below = tree->RowOfPosition(inside);
    ASSERT_TRUE(below && tree->ItemHasChildren(below));
    bool copyFound = false;
    for (HTREEITEM row : Rows(below))
        copyFound = copyFound || (tree->GetTreeItemPosition(row) != branch && Text(row) == name);
    EXPECT_TRUE(copyFound) << "a row of the copy under the target";
    ASSERT_TRUE(Press(nmCommand::kEditUndo));
    Settle();
    EXPECT_EQ(tree->RowCount(), rows);
    EXPECT_EQ(Boxes().size(), boxes);
}

TEST_F(TreePanel, BoxesDraggedOutOfTheChartOntoARowMoveBelowItsPositionInOneStep)
{
    XProject *project = document->GetProject();
    const HTREEITEM middle = MiddleRow();
    ASSERT_TRUE(middle);
    const HTREEITEM sibling = tree->Model().Sibling(middle, 1);
    XChPosition *newManager = tree->GetTreeItemPosition(sibling);
    HTREEITEM leaf = 0;
    for (HTREEITEM row : Rows(middle))
        if (tree->GetTreeItemPosition(row) && !tree->ItemHasChildren(row))
            leaf = row;
    ASSERT_TRUE(leaf && newManager);
    XChPosition *moved = tree->GetTreeItemPosition(leaf);
    // The box selected in the chart (by its row), then dragged out of the chart's view.
    ClickRow(leaf);
    ASSERT_EQ(ActiveInChart(), moved);
    std::unique_ptr<QMimeData> data =
        CSelectControllerBoxes::DragData(*view, view->GetSelection(), CDPoint(0, 0));
    ASSERT_TRUE(data && CChartPaste::Offers(data.get()));
    const std::size_t steps = undoNames(project).size();
    // Not onto its own row; onto another manager's row it moves there.
    EXPECT_EQ(DropData(data.get(), tree->RowOfPosition(moved)), Qt::IgnoreAction);
    EXPECT_EQ(DropData(data.get(), sibling), Qt::MoveAction);
    EXPECT_EQ(ManagerOf(moved).Get(), newManager);
    ASSERT_EQ(undoNames(project).size(), steps + 1);
    EXPECT_EQ(undoNames(project).front(), QStringLiteral("Edit Tree"));
    EXPECT_EQ(tree->GetTreeItemPosition(tree->GetParentItem(tree->RowOfPosition(moved))),
              newManager);
}

TEST_F(TreePanel, ARowDragThatLeftTheOutlineHoldsNothingOfADocumentClosedLater)
{
    const HTREEITEM leaf = LeafRow();
    ASSERT_TRUE(leaf);
    ClickRow(leaf);
    std::unique_ptr<QMimeData> data(tree->MimeForSelectedRows());
    ASSERT_NE(data, nullptr);
    const QPoint at = tree->visualRect(tree->Model().IndexOf(leaf, 0)).center();
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDragLeaveEvent leave;
    QApplication::sendEvent(tree->viewport(), &leave);
    // The document closes; the panel, which goes later, lets go of nothing of it then.
    document->OnCloseDocument();
    Settle();
    document = nullptr;
    EXPECT_EQ(tree->GetXChart(), nullptr);
    EXPECT_EQ(tree->RowCount(), 0);
}

TEST_F(TreePanel, ModifyTreeSettingsDesignsTheTreesDirectoryAndItsOkIsOneStep)
{
    XProject *project = document->GetProject();
    const int columns = tree->Model().columnCount();
    ASSERT_GE(columns, 2);
    const QString last =
        tree->Model().headerData(columns - 1, Qt::Horizontal, Qt::DisplayRole).toString();
    const std::size_t steps = undoNames(project).size();
    zt::test::RecordingPrompter prompter;
    int mode = -1;
    bool accept = false;
    prompter.OnModal([&](QDialog &dialog) {
        auto *design = dynamic_cast<CDirectoryDlg *>(&dialog);
        if (!design) {
            dialog.reject();
            return;
        }
        mode = design->GetSetupMode();
        CDirectoryGrid &grid = *design->Grid();
        grid.clearSelection();
        grid.selectionModel()->setCurrentIndex(grid.Model().index(columns - 1, 0),
                                               QItemSelectionModel::Select);
        QCoreApplication::processEvents();
        QTest::mouseClick(design->Button(CDirectoryDlg::kRemoveId), Qt::LeftButton);
        if (accept)
            design->accept();
        else
            design->reject();
    });
    // Cancel: nothing changes.
    ClickButton(nmTreeText::kSettingsCommand);
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_EQ(mode, int(CDirectoryDlg::mdTreePanel));
    EXPECT_EQ(tree->Model().columnCount(), columns);
    EXPECT_EQ(undoNames(project).size(), steps);
    // OK: the last column is gone, in one step that undo takes back.
    accept = true;
    ClickButton(nmTreeText::kSettingsCommand);
    EXPECT_EQ(prompter.ModalRuns(), 2);
    EXPECT_EQ(tree->Model().columnCount(), columns - 1);
    ASSERT_EQ(undoNames(project).size(), steps + 1);
    EXPECT_EQ(undoNames(project).front(), QStringLiteral("Modify Tree panel"));
    ASSERT_TRUE(Press(nmCommand::kEditUndo));
    Settle();
    EXPECT_EQ(tree->Model().columnCount(), columns);
    EXPECT_EQ(tree->Model().headerData(columns - 1, Qt::Horizontal, Qt::DisplayRole).toString(),
              last);
}

TEST_F(TreePanel, ABoxClickedInTheChartIsFollowedOnceAfterTheClick)
{
    int changes = 0;
    QObject::connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, tree,
                     [&changes] { ++changes; });
    int followed = 0;
    for (CZTGroupBox *box : Boxes()) {
        CDRect rect = box->GetDrawRect();
        view->ABStoDP(rect);
        const QPoint centre(int((rect.left + rect.right) / 2), int((rect.top + rect.bottom) / 2));
        if (!view->viewport()->rect().adjusted(10, 10, -10, -10).contains(centre) ||
            box->GetXPosition() == ActiveInChart())
            continue;
        changes = 0;
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        // While the click is handled, the outline waits.
        EXPECT_EQ(changes, 0);
        EXPECT_TRUE(panel->IsSelchangeLocked());
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        Settle();
        EXPECT_FALSE(panel->IsSelchangeLocked());
        EXPECT_EQ(changes, 1) << "followed once";
        std::vector<XChPosition *> selected;
        ASSERT_TRUE(tree->getSelectedPosition(selected));
        EXPECT_EQ(selected, std::vector<XChPosition *>{box->GetXPosition()});
        if (++followed == 2)
            break;
    }
    EXPECT_GE(followed, 1);
}

TEST_F(TreePanel, EachColumnShowsTheFontAndColourOfItsFieldsTextStyleInTheTreesDirectory)
{
    XChPosition *position = tree->GetTreeItemPosition(Rows().front());
    ASSERT_NE(position, nullptr);
    auto *project = dynamic_cast<XChProject *>(document->GetProject());
    ASSERT_NE(project, nullptr);
    int styled = 0;
    for (int column = 0; column < tree->Model().columnCount(); ++column) {
        const QString title =
            tree->Model().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        const std::vector<long> ids = CComparer::FieldDefIdsByName(position, title);
        ASSERT_FALSE(ids.empty()) << title.toStdString();
        XChFieldDef *definition = nullptr;
        ASSERT_TRUE(project->GetFieldDef(ids.front(), &definition) && definition);
        XPtr<XChFieldDef> held;
        held.Attach(definition);
        CFieldDef *own = CFieldDef::Of(definition);
        ASSERT_NE(own, nullptr);
        // The style the tree's directory gave the field, else the definition's.
        XPropAuto<CTextStyleProp> text(CTextStyle::AllMembers);
        QFont font;
        QColor colour;
        const bool look = tree->ColumnLook(column, font, colour);
        XPtr<XObj> item = treeDirectoryItem(*project, ids.front());
        CDataUnknown *given = item ? item->AsDataUnknown() : nullptr;
        if (!given || !given->GetProp(&text, false) || !(text.m_members & CTextStyle::mFaceName)) {
            text = XPropAuto<CTextStyleProp>(CTextStyle::AllMembers);
            if (!own->GetProp(&text, true) || !(text.m_members & CTextStyle::mFaceName))
                continue;
        }
        ASSERT_TRUE(look) << title.toStdString();
        const QString face = QString::fromUtf16(
            text.m_font.lfFaceName,
            qsizetype(std::char_traits<char16_t>::length(text.m_font.lfFaceName)));
        EXPECT_EQ(font.family(), face) << title.toStdString();
        EXPECT_EQ(font.bold(), text.m_font.lfWeight >= 600) << title.toStdString();
        if (!tree->IsLinkColumn(column)) {
            const std::uint32_t rgb = (text.m_members & CTextStyle::mColor) ? text.m_color : 0;
            EXPECT_EQ(colour, QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF),
                                     int((rgb >> 16) & 0xFF)))
                << title.toStdString();
        }
        ++styled;
    }
    EXPECT_GE(styled, 1) << "the designed chart's fields have text styles";
}

} // namespace kvx::test::TreePanelTest
