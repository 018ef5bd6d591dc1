// The comments panel on a designed chart shown in a chart view: its rows, the box a row
// selects, a comment edited in place as rich text, inserted and deleted, each one undo step,
// and the list following undo.

#include "CommentsPanelFixture.h"

namespace kvx::test {
namespace {

using namespace comments_panel;

TEST_F(CommentsPanel, ListsEveryCommentWithItsSubChartPersonAndAuthor)
{
    EXPECT_EQ(Grid().GetRowCount(), 0);
    EXPECT_FALSE(panel->IsCommandEnabled(CCommentPanel::cmdCopy));
    EXPECT_FALSE(panel->IsCommandEnabled(CCommentPanel::cmdDelete));
    XObj *first = Comment(1, QStringLiteral("Budget review in March"));
    XObj *second = Comment(4, QStringLiteral("Moves to Leeds"));
    ASSERT_TRUE(first && second);
    ASSERT_EQ(Grid().GetRowCount(), 2) << "the panel followed both steps";
    for (XObj *drawing : {first, second}) {
        const long row = Grid().RowOfDrawing(drawing);
        ASSERT_GE(row, 0);
        EXPECT_EQ(Cell(CCommentControlNew::colComment, row).trimmed(), plainOf(drawing));
        EXPECT_EQ(Cell(CCommentControlNew::colAuthor, row),
                  CDrawing::Of(drawing)->GetCommentExtra());
        EXPECT_FALSE(Cell(CCommentControlNew::colSubChart, row).isEmpty());
        EXPECT_FALSE(Cell(CCommentControlNew::colName, row).isEmpty())
            << "the designed chart's boxes have persons";
        EXPECT_GE(Grid().rowHeight(int(row)), CCommentControlNew::kMinRowHeight);
    }
    EXPECT_EQ(Cell(CCommentControlNew::colComment, Grid().RowOfDrawing(second)).trimmed(),
              QStringLiteral("Moves to Leeds"));
}

TEST_F(CommentsPanel, APanelShownAgainListsTheViewsChartWithNoSelectionHeardMeanwhile)
{
    ASSERT_NE(Comment(0, QStringLiteral("Joins in May")), nullptr);
    ASSERT_NE(Comment(1, QStringLiteral("Leaves in June")), nullptr);
    ASSERT_EQ(Grid().GetRowCount(), 2);
    // The panel let go of the chart (its document closed as far as it knows), then hidden and
    // shown again by its holder: it lists the view's chart at once.
    panel->OnDocumentClosed(org.Model().GetProject());
    ASSERT_EQ(Grid().GetRowCount(), 0);
    panel->NotifyHideShow(1);
    panel->NotifyHideShow(0);
    EXPECT_EQ(Grid().GetRowCount(), 2);
    EXPECT_EQ(Cell(CCommentControlNew::colComment, 1), QStringLiteral("Leaves in June"));
    QApplication::processEvents();
    EXPECT_TRUE(Grid().isVisibleTo(panel.get())) << "the grid shows once it lists a chart";
}

TEST_F(CommentsPanel, ACommentBoundToNoBoxIsNotListed)
{
    XObj *bound = Comment(1, QStringLiteral("on a box"));
    ASSERT_NE(bound, nullptr);
    // A comment a chart file holds on the page alone (no command of the program makes one).
    auto *chart = dynamic_cast<CChart *>(org.generator->Charts().front());
    ASSERT_NE(chart, nullptr);
    {
        CDoingScope step(org.project);
        XPtr<CDrawing> loose;
        CChart::NewDrawing request;
        request.out = &loose;
        ASSERT_GE(chart->AddDrawing(request), 0);
        const std::int16_t type = CDrawing::typeComment;
        loose->SetFieldValue(CDrawing::tagType, &type, 0);
    }
    panel->OnDocumentClosed(org.project);
    panel->OnSelectionChanged(nullptr, view.get());
    ASSERT_EQ(Grid().GetRowCount(), 1);
    EXPECT_EQ(Grid().DrawingOfRow(0), bound);
}

TEST_F(CommentsPanel, ARowSelectsItsBoxAndPreviousAndNextStepThroughTheComments)
{
    XObj *first = Comment(2, QStringLiteral("one"));
    XObj *second = Comment(5, QStringLiteral("two"));
    ASSERT_TRUE(first && second);
    struct Case
    {
        const char *why;
        XObj *drawing;
    } const cases[] = {{"the first row", first}, {"the second row", second}};
    for (const Case &row : cases) {
        SCOPED_TRACE(row.why);
        Grid().SetCurrentCell(Grid().RowOfDrawing(row.drawing), CCommentControlNew::colComment, 0);
        CZTGroupBox *hot = HotBox();
        ASSERT_NE(hot, nullptr) << "the row's box is selected";
        EXPECT_EQ(hot->GetRecord(), PositionOf(row.drawing));
    }
    Grid().SetCurrentCell(0, CCommentControlNew::colComment, 0);
    EXPECT_FALSE(panel->IsCommandEnabled(CCommentPanel::cmdPrevious));
    ASSERT_TRUE(panel->RunCommand(CCommentPanel::cmdNext));
    EXPECT_EQ(Grid().CurrentRow(), 1);
    ASSERT_NE(HotBox(), nullptr);
    EXPECT_EQ(HotBox()->GetRecord(), PositionOf(Grid().DrawingOfRow(1)));
    EXPECT_FALSE(panel->IsCommandEnabled(CCommentPanel::cmdNext));
    EXPECT_TRUE(panel->RunCommand(CCommentPanel::cmdPrevious));
    EXPECT_EQ(Grid().CurrentRow(), 0);
}

TEST_F(CommentsPanel, ACommentCellPaintsItsRichText)
{
    XObj *drawing = Comment(3, QStringLiteral("Quarterly figures"));
    ASSERT_NE(drawing, nullptr);
    CExtGridCellRichEdit *rich = Grid().CommentCell(Grid().RowOfDrawing(drawing));
    ASSERT_NE(rich, nullptr);
    EXPECT_TRUE(rich->HasReadableRtf());
    EXPECT_GT(paintedDarkPixels(*rich, QSize(200, 30)), 20);
    EXPECT_EQ(paintedDarkPixels(*rich, QSize(2, 2)), 0) << "nothing outside the inner rectangle";
}

TEST_F(CommentsPanel, SendToExcelWritesTheListWithItsHeaderAndLeavesTheClipboard)
{
    EXPECT_FALSE(panel->IsCommandEnabled(CCommentPanel::cmdSendToSpreadsheet)) << "no rows";
    ASSERT_NE(Comment(1, QStringLiteral("Budget review")), nullptr);
    ASSERT_NE(Comment(2, QStringLiteral("Moves to Leeds")), nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("held before"));
    QTemporaryDir cache;
    ASSERT_TRUE(cache.isValid());
    const QByteArray former = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    CRecordingLauncher launcher;
    ILinkLauncher *formerLauncher = SetWorkbookLauncher(&launcher);
    const bool sent = panel->RunCommand(CCommentPanel::cmdSendToSpreadsheet);
    SetWorkbookLauncher(formerLauncher);
    qputenv("XDG_CACHE_HOME", former);
    ASSERT_TRUE(sent);
    ASSERT_EQ(launcher.opened.size(), 1);
    const QString texts = workbookTexts(launcher.firstFile());
    for (const char *word : {"Sub-chart", "Name", "Author", "Comment", "Budget review",
                             "Moves to Leeds"})
        EXPECT_TRUE(texts.contains(QLatin1String(word))) << word;
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("held before"));
}

TEST_F(CommentsPanel, PrintPreviewShowsTheListsPagesInThePreviewWindow)
{
    CDefaultPrinterNamed printer(kTestPrinter);
    zt::test::RecordingPrompter prompter;
    EXPECT_FALSE(panel->IsCommandEnabled(CCommentPanel::cmdPrintPreview)) << "no rows";
    EXPECT_FALSE(panel->RunCommand(CCommentPanel::cmdPrintPreview));
    EXPECT_EQ(prompter.ModalRuns(), 0);
    ASSERT_NE(Comment(1, QStringLiteral("Budget review")), nullptr);
    ASSERT_NE(Comment(2, QStringLiteral("Moves to Leeds")), nullptr);
    ASSERT_TRUE(panel->IsCommandEnabled(CCommentPanel::cmdPrintPreview));
    int pages = -1;
    QString name;
    prompter.OnModal([&pages, &name](QDialog &dialog) {
        name = dialog.objectName();
        if (auto *preview = dialog.findChild<QPrintPreviewWidget *>()) {
            preview->updatePreview();
            pages = preview->pageCount();
        }
        dialog.reject();
    });
    EXPECT_TRUE(panel->RunCommand(CCommentPanel::cmdPrintPreview));
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_EQ(name, QLatin1String(CGridPrintPreview::kObjectName));
    EXPECT_EQ(pages, 1) << "two rows make one page";
    // The pages drawn for the preview are the ones the grid prints.
    QPrinter paper;
    EXPECT_EQ(Grid().PreparePrintPages(paper), 1);
    Grid().EndPrinting();
}

TEST_F(CommentsPanel, PrintingNeedsADefaultPrinterAndIsTakenAwayOnlyWhereTheHostAsks)
{
    ASSERT_NE(Comment(1, QStringLiteral("Budget review")), nullptr);
    CReaderHostApp reader;
    struct Row
    {
        const char *name;
        XChartApp *host;
        bool defaultPrinter;
        bool disablePrint;
        bool disableSend;
        bool printButtons;
        bool printEnabled;
        bool sendKept;
    };
    const Row rows[] = {
        {"main program, print disabled", &app, true, true, false, true, true, true},
        {"main program, send disabled", &app, true, false, true, true, true, false},
        {"main program, no default printer", &app, false, false, false, true, false, true},
        {"reader, print disabled", &reader, true, true, false, false, false, true},
        {"reader, both disabled", &reader, true, true, true, false, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CDefaultPrinterNamed printer(row.defaultPrinter ? kTestPrinter
                                                        : nullptr);
        if (!row.defaultPrinter && sm::TSysData::GetSigletonSysData().hasDefaultPrinter()) {
            ADD_FAILURE() << "the machine's print system names a default printer of its own";
            continue;
        }
        CCommentPanel shown(nullptr);
        shown.doCreate(row.host, nullptr);
        shown.OnSelectionChanged(nullptr, view.get());
        ASSERT_EQ(shown.Grid()->GetRowCount(), 1);
        if (row.disablePrint)
            shown.DisablePrint();
        if (row.disableSend)
            shown.DisableSendToExcel();
        const std::vector<std::uint32_t> buttons = buttonsOf(shown);
        const auto has = [&buttons](std::uint32_t command) {
            return std::count(buttons.begin(), buttons.end(), command) == 1;
        };
        for (std::uint32_t command : {std::uint32_t(CCommentPanel::cmdPrint),
                                      std::uint32_t(CCommentPanel::cmdPrintPreview)}) {
            EXPECT_EQ(has(command), row.printButtons) << command;
            EXPECT_EQ(shown.IsCommandEnabled(command), row.printEnabled) << command;
        }
        EXPECT_TRUE(has(CCommentPanel::cmdPageSetup));
        EXPECT_EQ(shown.IsCommandEnabled(CCommentPanel::cmdPageSetup), row.printEnabled);
        EXPECT_EQ(shown.isPrintEnabled(), row.printEnabled);
        zt::test::RecordingPrompter prompter;
        if (!row.printEnabled) {
            EXPECT_FALSE(shown.RunCommand(CCommentPanel::cmdPrintPreview));
            EXPECT_FALSE(shown.RunCommand(CCommentPanel::cmdPageSetup));
            EXPECT_EQ(prompter.ModalRuns(), 0) << "nothing opens";
        }
        EXPECT_EQ(has(CCommentPanel::cmdSendToSpreadsheet), row.sendKept);
        EXPECT_EQ(shown.IsCommandEnabled(CCommentPanel::cmdSendToSpreadsheet), row.sendKept);
        EXPECT_TRUE(has(CCommentPanel::cmdCopy));
    }
}

TEST_F(CommentsPanel, F1InTheListOpensThePanelsHelpTopic)
{
    ASSERT_NE(Comment(1, QStringLiteral("Budget review")), nullptr);
    CRecordingHelpService help;
    QTest::keyClick(&Grid(), Qt::Key_F1);
    EXPECT_EQ(help.asked, (std::vector<std::string>{"topic 302"}));
}

TEST_F(CommentsPanel, TheReaderListsCommentsButOffersNoInsertDeleteOrEditing)
{
    XObj *drawing = Comment(2, QStringLiteral("Read only here"));
    ASSERT_NE(drawing, nullptr);
    CReaderHostApp reader;
    reader.Services().Register<ICommentsEdit>(&edit);
    {
        CCommentPanel shown(nullptr);
        shown.doCreate(&reader, nullptr);
        shown.resize(600, 300);
        shown.show();
        shown.OnSelectionChanged(nullptr, view.get());
        QApplication::processEvents();
        CCommentControlNew &grid = *shown.Grid();
        ASSERT_EQ(grid.GetRowCount(), 1) << "the comments are listed";
        std::vector<std::uint32_t> buttons;
        for (int i = 0; i < shown.ToolBar()->GetButtonsCount(); ++i)
            buttons.push_back(shown.ToolBar()->GetButtonCommand(i));
        for (std::uint32_t absent : {std::uint32_t(CCommentPanel::cmdInsert),
                                     std::uint32_t(CCommentPanel::cmdDelete)})
            EXPECT_EQ(std::count(buttons.begin(), buttons.end(), absent), 0) << absent;
        EXPECT_NE(std::count(buttons.begin(), buttons.end(),
                             std::uint32_t(CCommentPanel::cmdNext)),
                  0);
        view->DoSelectPosition(Boxes()[6]->GetRecord(), false, true);
        EXPECT_FALSE(shown.IsCommandEnabled(CCommentPanel::cmdInsert));
        const QRect cell = grid.visualRect(grid.Model().index(0, CCommentControlNew::colComment));
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        EXPECT_EQ(grid.ActiveEditor(), nullptr) << "a double-click opens nothing";
        EXPECT_FALSE(grid.OpenCommentEditor(drawing));
    }
    reader.Services().Unregister<ICommentsEdit>(&edit);
}

TEST_F(CommentsPanel, DeleteTakesEachSelectedCommentOnceInOneStep)
{
    XObj *a = Comment(1, QStringLiteral("a"));
    XObj *b = Comment(2, QStringLiteral("b"));
    XObj *c = Comment(3, QStringLiteral("c"));
    XObj *kept = Comment(4, QStringLiteral("kept"));
    ASSERT_TRUE(a && b && c && kept);
    ASSERT_EQ(Grid().GetRowCount(), 4);
    // Two overlapping areas: the middle row is in both, after the last row of the first.
    QItemSelectionModel *selection = Grid().selectionModel();
    const auto rows = [&](XObj *from, XObj *to) {
        const int top = int(std::min(Grid().RowOfDrawing(from), Grid().RowOfDrawing(to)));
        const int bottom = int(std::max(Grid().RowOfDrawing(from), Grid().RowOfDrawing(to)));
        return QItemSelection(Grid().Model().index(top, 0), Grid().Model().index(bottom, 3));
    };
    std::vector<XObj *> chosen = {a, b, c};
    std::sort(chosen.begin(), chosen.end(),
              [&](XObj *x, XObj *y) { return Grid().RowOfDrawing(x) < Grid().RowOfDrawing(y); });
    if (Grid().RowOfDrawing(chosen.back()) - Grid().RowOfDrawing(chosen.front()) != 2)
        GTEST_SKIP() << "the three are not side by side";
    selection->select(rows(chosen[0], chosen[2]), QItemSelectionModel::Select);
    selection->select(rows(chosen[1], chosen[1]), QItemSelectionModel::Select);
    ASSERT_EQ(Grid().SelectionAreas().size(), 2u);
    EXPECT_EQ(Grid().SelectedComments(), chosen) << "each comment once, in row order";
    const long steps = org.UndoCount();
    ASSERT_TRUE(panel->RunCommand(CCommentPanel::cmdDelete));
    EXPECT_EQ(org.UndoCount(), steps + 1);
    EXPECT_EQ(NewestUndoName(*org.project), QStringLiteral("Delete comment"));
    EXPECT_EQ(Grid().GetRowCount(), 1);
    EXPECT_EQ(Grid().DrawingOfRow(0), kept);
    ASSERT_TRUE(org.Model().Undo());
    QApplication::processEvents();
    EXPECT_EQ(Grid().GetRowCount(), 4) << "the undo brings the three back";
}

TEST_F(CommentsPanel, RowsCtrlClickedOneByOneAreDeletedInTheOrderTheyWereAdded)
{
    XObj *a = Comment(1, QStringLiteral("a"));
    XObj *b = Comment(2, QStringLiteral("b"));
    XObj *c = Comment(3, QStringLiteral("c"));
    XObj *kept = Comment(4, QStringLiteral("kept"));
    ASSERT_TRUE(a && b && c && kept);
    CRecordingCommentsEdit recording(edit);
    app.Services().Unregister<ICommentsEdit>(&edit);
    app.Services().Register<ICommentsEdit>(&recording);
    // The third row clicked, then the first and the second with Ctrl, as a user picks them.
    const auto click = [this](XObj *drawing, Qt::KeyboardModifiers keys) {
        const QRect cell = Grid().visualRect(
            Grid().Model().index(int(Grid().RowOfDrawing(drawing)), CCommentControlNew::colAuthor));
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, keys, cell.center());
    };
    std::vector<XObj *> order = {a, b, c};
    std::sort(order.begin(), order.end(),
              [&](XObj *x, XObj *y) { return Grid().RowOfDrawing(x) < Grid().RowOfDrawing(y); });
    const std::vector<XObj *> picked = {order[2], order[0], order[1]};
    click(picked[0], Qt::NoModifier);
    click(picked[1], Qt::ControlModifier);
    click(picked[2], Qt::ControlModifier);
    EXPECT_EQ(Grid().SelectionAreas().size(), 3u);
    const long steps = org.UndoCount();
    const bool deleted = panel->RunCommand(CCommentPanel::cmdDelete);
    app.Services().Unregister<ICommentsEdit>(&recording);
    app.Services().Register<ICommentsEdit>(&edit);
    ASSERT_TRUE(deleted);
    ASSERT_EQ(recording.deleted.size(), 1u) << "one call";
    EXPECT_EQ(recording.deleted.front(), picked) << "in the order the rows were picked";
    EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(Grid().GetRowCount(), 1);
    EXPECT_EQ(Grid().DrawingOfRow(0), kept);
}

TEST_F(CommentsPanel, RowsAreAsHighAsTheirTextAndABurstOfSelectionsShowsTheGridOnce)
{
    XObj *one = Comment(1, QStringLiteral("one line"));
    XObj *five = Comment(2, QStringLiteral("one\ntwo\nthree\nfour\nfive"));
    ASSERT_TRUE(one && five);
    EXPECT_EQ(Grid().rowHeight(int(Grid().RowOfDrawing(one))), CCommentControlNew::kMinRowHeight)
        << "a line of eight points is lower than the least height";
    const int tall = Grid().rowHeight(int(Grid().RowOfDrawing(five)));
    EXPECT_GT(tall, 3 * CCommentControlNew::kMinRowHeight) << "five lines";
    QApplication::processEvents();
    const int runs = panel->ShowHideRuns();
    for (int i = 0; i < 5; ++i) {
        panel->OnDocumentClosed(org.project);
        panel->OnSelectionChanged(nullptr, view.get());
    }
    QApplication::processEvents();
    EXPECT_EQ(panel->ShowHideRuns(), runs + 1);
    EXPECT_TRUE(Grid().isVisibleTo(panel.get()));
}

TEST_F(CommentsPanel, ARowIsItsTextsMeasuredHeightPlusTwoAndAtLeastNineteen)
{
    XObj *drawing = Comment(1, QStringLiteral("x"));
    ASSERT_NE(drawing, nullptr);
    CExtGridCellRichEdit *cell = Grid().CommentCell(Grid().RowOfDrawing(drawing));
    ASSERT_NE(cell, nullptr);
    CTextStyle style(CTextStyle::AllMembers);
    ASSERT_TRUE(cell->GetTextStyle(style));
    style.m_members |= CTextStyle::mWordWrap;
    style.m_wordWrap = 1;
    const int width = Grid().columnWidth(CCommentControlNew::colComment) - 2;
    // Texts the application's rich text measures 10 and 40 pixels high at the cell's width:
    // one line of a font size, or lines of it, found by measuring.
    const auto rtfOf = [](int halfPoints, int lines) {
        QString body;
        for (int i = 0; i < lines; ++i)
            body += (i ? QStringLiteral("\\par ") : QString()) + QStringLiteral("Word");
        return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}}\\f0\\fs%1 %2}")
            .arg(halfPoints)
            .arg(body);
    };
    const auto measured = [&](const QString &rtf) {
        zt::platform::Size size;
        return CRichHelper::GetRTFSize(style, rtf, {width, 0x7FFF}, size) ? size.cy : -1;
    };
    const auto find = [&](int pixels) {
        for (int lines = 1; lines <= 4; ++lines)
            for (int halfPoints = 2; halfPoints <= 80; ++halfPoints)
                if (measured(rtfOf(halfPoints, lines)) == pixels)
                    return rtfOf(halfPoints, lines);
        return QString();
    };
    struct Row
    {
        int measured;
        int height;
    } const rows[] = {{10, 19}, {40, 42}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.measured);
        const QString rtf = find(row.measured);
        ASSERT_FALSE(rtf.isEmpty()) << "no text measures " << row.measured << " pixels";
        // Stored as the cell stores an edited text, then listed again as a step's notice does.
        ASSERT_TRUE(panel->ModifyComment(drawing, rtf, nullptr));
        Grid().RefreshComments();
        const long at = Grid().RowOfDrawing(drawing);
        ASSERT_GE(at, 0);
        ASSERT_EQ(Grid().CommentCell(at)->MeasureHeight(width), row.measured);
        EXPECT_EQ(Grid().rowHeight(int(at)), row.height);
    }
}

TEST_F(CommentsPanel, ACommentWhoseRichTextDoesNotReadIsListedWithWhatReadsOfIt)
{
    std::size_t box = 1;
    struct Row
    {
        const char *name;
        QString rtf;
        QString listed;
        bool painted; ///< the words visible in a cell of 200 x 30 pixels
    } const rows[] = {
        {"cut short", QStringLiteral("{\\rtf1\\ansi Half a {\\b sentence"),
         QStringLiteral("Half a sentence"), true},
        {"not rich text", QStringLiteral("plain words only"), QStringLiteral("plain words only"),
         true},
        {"only its start", QStringLiteral("{\\rtf"), QString(), false},
        {"a number past every size", QStringLiteral("{\\rtf1\\fs99999999999999 Big words}"),
         QStringLiteral("Big words"), false},
        {"a binary run past its end", QStringLiteral("{\\rtf1\\bin999999 xy}"), QString(), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        XObj *drawing = Comment(box++, QStringLiteral("start"));
        ASSERT_NE(drawing, nullptr);
        // Stored as the cell stores a text, then listed again as a step's notice does.
        ASSERT_TRUE(panel->ModifyComment(drawing, row.rtf, nullptr));
        Grid().RefreshComments();
        const long at = Grid().RowOfDrawing(drawing);
        ASSERT_GE(at, 0);
        EXPECT_EQ(plainOf(drawing), row.listed);
        EXPECT_EQ(Cell(CCommentControlNew::colComment, at).trimmed(), row.listed);
        CExtGridCellRichEdit *cell = Grid().CommentCell(at);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(paintedDarkPixels(*cell, QSize(200, 30)) > 20, row.painted);
        if (row.listed.isEmpty()) {
            EXPECT_EQ(Grid().rowHeight(int(at)), CCommentControlNew::kMinRowHeight);
        }
        // The cell opens over what was read and stores it again.
        ASSERT_TRUE(Grid().OpenCommentEditor(drawing));
        Grid().EndCommentEditing();
        EXPECT_EQ(plainOf(drawing), row.listed);
    }
}

} // namespace
} // namespace kvx::test
