// The tree panel's outline sent out and followed: Send Tree To Excel gives the outline's text
// to the clipboard and a workbook, built once until the outline changes; the printed pages
// show the rows in sight with the header on each; another document's window made active is
// followed, its co-managers under a row of their own that takes no drop; the document shown
// closed empties the outline.

#include "TreePanelSupport.h"

namespace kvx::test::TreePanelTest {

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

namespace kvx::test::TreePanelTest {

/// A second chart file whose organisation has co-manager arrangements (the first seed of
/// the generator that makes one).
QString writeCoManagedChart(const QString &path)
{
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        CProgramFrameWriterApp writer;
        XPtr<CProject> project = CProject::MakeProject(&writer);
        project->Attach();
        bool written = false;
        {
            COrgGenerator generator(*project, 30, seed);
            generator.SetDesign(COrgGenerator::EDesign::Default);
            generator.SetCoManagers(true);
            written = generator.Build() == COrgGenerator::EBuild::Built &&
                      generator.CoManagerBranchCount() > 0 &&
                      XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                       path.toStdWString().c_str(), ftCurrentChart, false) == 0;
        }
        project->ClearHistory(true, true);
        project->Detach();
        if (written)
            return path;
    }
    return {};
}

TEST_F(TreePanel, AnotherDocumentShownIsFollowedAndItsCoManagersGatherUnderARowThatTakesNoDrop)
{
    const QString path = writeCoManagedChart(folder.filePath(QStringLiteral("co.ztx")));
    ASSERT_FALSE(path.isEmpty());
    auto *second = dynamic_cast<CZentrelDoc *>(app->OpenDocumentFile(path));
    ASSERT_NE(second, nullptr);
    CChildFrame *secondFrame = second->CollectChildFrames().front();
    main->MdiArea()->setActiveSubWindow(secondFrame);
    Settle();
    auto *secondView = dynamic_cast<CZentrelView *>(secondFrame->TabWnd()->PageView(0));
    ASSERT_NE(secondView, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree->GetXChart() == secondView->GetXChart(); },
                                3000))
        << "the outline shows the chart of the window made active";

    HTREEITEM coManagers = 0;
    for (HTREEITEM row : Rows())
        if (!coManagers && tree->IsCoManagersRow(row))
            coManagers = row;
    ASSERT_TRUE(coManagers) << "a co-manager arrangement gets its row";
    EXPECT_EQ(Text(coManagers), QStringLiteral("Co-Managers"));
    EXPECT_TRUE(tree->isExpanded(tree->Model().IndexOf(coManagers)));
    const HTREEITEM above = tree->GetParentItem(coManagers);
    EXPECT_EQ(tree->GetItemLevel(coManagers), tree->GetItemLevel(above) + 1);
    const std::vector<HTREEITEM> *coManaged = tree->Model().Children(coManagers);
    ASSERT_TRUE(coManaged && coManaged->size() >= 2);
    for (HTREEITEM row : *coManaged)
        EXPECT_EQ(tree->GetItemLevel(row), tree->GetItemLevel(coManagers)) << "they share it";

    // A box dropped on the "Co-Managers" row: nothing changes, no action answered.
    const std::size_t steps = undoNames(second->GetProject()).size();
    HTREEITEM leaf = 0;
    for (HTREEITEM row : Rows())
        if (!leaf && tree->GetTreeItemPosition(row) && !tree->ItemHasChildren(row) &&
            tree->GetParentItem(row) != coManagers)
            leaf = row;
    ASSERT_TRUE(leaf);
    EXPECT_EQ(Drop({leaf}, coManagers), Qt::IgnoreAction);
    EXPECT_EQ(undoNames(second->GetProject()).size(), steps);

    // Back to the first window: the outline follows again.
    main->MdiArea()->setActiveSubWindow(frame);
    Settle();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return tree->GetXChart() == view->GetXChart(); }, 3000));
}

} // namespace kvx::test::TreePanelTest

namespace kvx::test::TreePanelTest {

TEST_F(TreePanel, TheDocumentShownClosedEmptiesTheOutlineAndItsCommands)
{
    ClickRow(LeafRow());
    ASSERT_TRUE(panel->IsCommandEnabled(nmTreeText::kDeletePositionCommand));
    // The document closes (nothing changed: nothing to ask).
    document->OnCloseDocument();
    Settle();
    document = nullptr;
    EXPECT_EQ(tree->GetXChart(), nullptr);
    EXPECT_EQ(tree->RowCount(), 0);
    EXPECT_EQ(tree->Model().columnCount(), 0);
    for (std::uint32_t command : {nmTreeText::kPrintCommand, nmTreeText::kSendToExcelCommand,
                                  nmTreeText::kAddPositionCommand,
                                  nmTreeText::kDeletePositionCommand})
        EXPECT_FALSE(panel->IsCommandEnabled(command)) << command;
    EXPECT_FALSE(panel->LevelBox()->isEnabled());
}

} // namespace kvx::test::TreePanelTest
