// The comments panel's cell edited in place as rich text: Escape storing it as one step, the
// font sheet over the selection, the cell's own menu, pasting, and the comments inserted
// and deleted from the panel and from the chart window.

#include "CommentsPanelFixture.h"

namespace kvx::test {
namespace {

using namespace comments_panel;

TEST_F(CommentsPanel, ADoubleClickEditsTheCommentInPlaceAndEscapeStoresItAsOneStep)
{
    XObj *drawing = Comment(3, QStringLiteral("Old words"));
    ASSERT_NE(drawing, nullptr);
    const long row = Grid().RowOfDrawing(drawing);
    const QRect cell =
        Grid().visualRect(Grid().Model().index(int(row), CCommentControlNew::colComment));
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    CRichEditForCell *editor = Grid().ActiveEditor();
    ASSERT_NE(editor, nullptr) << "the double-click opened the editor";
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(app.GetActiveZTEditor(), &Grid()) << "the grid is the application's editor";
    const long steps = org.UndoCount();
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("New words"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(Grid().ActiveEditor(), nullptr);
    EXPECT_EQ(app.GetActiveZTEditor(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), &Grid()) << "the keys go back to the list";
    EXPECT_EQ(plainOf(drawing), QStringLiteral("New words")) << "Escape keeps the typed text";
    EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(NewestUndoName(*org.project), QStringLiteral("Change text"));
    QApplication::processEvents();
    EXPECT_EQ(Cell(CCommentControlNew::colComment, Grid().RowOfDrawing(drawing)).trimmed(),
              QStringLiteral("New words"));
    ASSERT_TRUE(org.Model().Undo());
    QApplication::processEvents();
    EXPECT_EQ(plainOf(drawing), QStringLiteral("Old words"));
    EXPECT_EQ(Cell(CCommentControlNew::colComment, Grid().RowOfDrawing(drawing)).trimmed(),
              QStringLiteral("Old words"))
        << "the list follows the undo";
}

TEST_F(CommentsPanel, TheFontSheetKeepsTheEditorOpenAndChangesOnlyTheSelectionAtOnce)
{
    CTextStyle wrapped(CTextStyle::mWordWrap | CTextStyle::mAlignment);
    wrapped.m_wordWrap = 1;
    wrapped.m_alignment = CTextStyle::alignBottom;
    struct Row
    {
        const char *name;
        std::size_t box;
        bool commentsEdit; ///< the application answers the panel's comment editing
        bool accept;
        int sheets;
        bool underlinedAfter;
    } const rows[] = {
        {"OK", 3, true, true, 1, true},
        {"Cancel puts the selection's look back", 4, true, false, 1, false},
        {"no comment editing: no sheet", 5, false, true, 0, false},
    };
    const auto underlined = [](CRichEditForCell &editor, int from, int to) {
        editor.SetSel(from, to);
        CTextStyle style(CTextStyle::mUnderline);
        editor.ReadRichFormat(style, true);
        return style.m_font.lfUnderline != 0;
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        XObj *drawing = Comment(row.box, QStringLiteral("plain line"));
        ASSERT_NE(drawing, nullptr);
        ASSERT_TRUE(Grid().OpenCommentEditor(drawing));
        CRichEditForCell *editor = Grid().ActiveEditor();
        ASSERT_NE(editor, nullptr);
        editor->ApplyRichFormat(wrapped, false);
        if (!row.commentsEdit)
            app.Services().Unregister<ICommentsEdit>(&edit);
        editor->SetSel(6, 10);
        zt::test::RecordingPrompter prompter;
        bool atOnce = false;
        bool openMeanwhile = false;
        QString title;
        prompter.OnModal([&](QDialog &dialog) {
            title = dialog.windowTitle();
            auto *sheet = dynamic_cast<QFontDialog *>(&dialog);
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(dialog.objectName(), QLatin1String(CListFontSheet::kObjectName));
            QFont font = sheet->currentFont();
            font.setUnderline(true);
            sheet->setCurrentFont(font);
            // The change is on the selected text while the sheet is still open.
            const QTextCursor kept = editor->textCursor();
            atOnce = underlined(*editor, 6, 10) && !underlined(*editor, 0, 5);
            editor->setTextCursor(kept);
            openMeanwhile = Grid().ActiveEditor() == editor;
            if (row.accept)
                dialog.accept();
            else
                dialog.reject();
        });
        ASSERT_TRUE(editor->OnCommand(CRichEditForCell::kFontCommand));
        if (!row.commentsEdit)
            app.Services().Register<ICommentsEdit>(&edit);
        EXPECT_EQ(prompter.ModalRuns(), row.sheets);
        if (row.sheets == 1) {
            EXPECT_EQ(title, QStringLiteral("Font Properties"));
            EXPECT_TRUE(atOnce) << "only the selection, at once";
            EXPECT_TRUE(openMeanwhile);
        }
        EXPECT_EQ(Grid().ActiveEditor(), editor) << "the editor stays open";
        EXPECT_FALSE(underlined(*editor, 0, 5)) << "outside the selection";
        EXPECT_EQ(underlined(*editor, 6, 10), row.underlinedAfter);
        CTextStyle own(CTextStyle::mWordWrap | CTextStyle::mAlignment);
        editor->ReadRichFormat(own, false);
        EXPECT_EQ(own.m_wordWrap, 1);
        EXPECT_EQ(own.m_alignment & CTextStyle::alignVertMask, CTextStyle::alignBottom)
            << "word wrap and bottom alignment survive the font sheet";
        Grid().EndCommentEditing();
        EXPECT_EQ(plainOf(drawing), QStringLiteral("plain line"));
    }
}

TEST_F(CommentsPanel, ARightClickInTheOpenCellShowsItsMenuAndKeepsTheCellOpen)
{
    XObj *drawing = Comment(3, QStringLiteral("Old words"));
    ASSERT_NE(drawing, nullptr);
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    ASSERT_TRUE(Grid().OpenCommentEditor(drawing));
    CRichEditForCell *editor = Grid().ActiveEditor();
    ASSERT_NE(editor, nullptr);
    // The right button's press and release, then the menu the desktop asks for with them.
    const QPoint at = editor->viewport()->rect().center();
    QTest::mouseClick(editor->viewport(), Qt::RightButton, Qt::NoModifier, at);
    QApplication::processEvents();
    ASSERT_EQ(Grid().ActiveEditor(), editor) << "the press stays the cell's";
    auto items = std::make_shared<QStringList>();
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [items] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *action : menu->actions())
                *items << action->text();
            menu->close();
        }
    });
    closer.start();
    QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, at,
                                editor->viewport()->mapToGlobal(at));
    QApplication::sendEvent(editor->viewport(), &menuAsked);
    QApplication::processEvents();
    EXPECT_EQ(*items, QStringList({QStringLiteral("Cu&t"), QStringLiteral("&Copy"),
                                   QStringLiteral("&Paste"), QStringLiteral("&Font...")}));
    EXPECT_EQ(Grid().ActiveEditor(), editor) << "the cell stays open";
    EXPECT_TRUE(editor->isVisible());
    Grid().EndCommentEditing();
    EXPECT_EQ(plainOf(drawing), QStringLiteral("Old words"));
}

TEST_F(CommentsPanel, ANewEditorStartsInVerdanaEightPoints)
{
    CRichEditForCell *editor = Grid().GetCommentEditor();
    CTextStyle style(CTextStyle::mFaceName | CTextStyle::mHeight | CTextStyle::mWeight);
    editor->ReadRichFormat(style, false);
    EXPECT_EQ(style.FaceName(), QStringLiteral("Verdana"));
    EXPECT_EQ(std::abs(style.m_font.lfHeight), 8);
    EXPECT_EQ(style.m_font.lfWeight, 400);
}

TEST_F(CommentsPanel, PastedRichTextIsSimplifiedAtTheEditorsAlignment)
{
    XObj *drawing = Comment(3, QStringLiteral("start"));
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(Grid().OpenCommentEditor(drawing));
    CRichEditForCell *editor = Grid().ActiveEditor();
    CTextStyle centred(CTextStyle::mAlignment);
    centred.m_alignment = CTextStyle::alignCenter;
    editor->ApplyRichFormat(centred, false);
    auto *data = new QMimeData;
    data->setHtml(QStringLiteral("<p style='text-align:right'><b>pasted</b></p>"));
    QGuiApplication::clipboard()->setMimeData(data);
    ASSERT_TRUE(editor->OnCommand(CRichEditForCell::kPasteCommand));
    QString text;
    editor->GetText(text);
    EXPECT_TRUE(text.contains(QStringLiteral("pasted"))) << text.toStdString();
    EXPECT_TRUE(editor->textCursor().blockFormat().alignment() & Qt::AlignHCenter)
        << "the editor's alignment, not the pasted one";
    Grid().EndCommentEditing();
    EXPECT_TRUE(plainOf(drawing).contains(QStringLiteral("pasted")));
}

TEST_F(CommentsPanel, InsertCommentAddsOneToTheSelectedBoxAndOpensItsCell)
{
    std::vector<CZTGroupBox *> boxes = Boxes();
    ASSERT_GT(boxes.size(), 6u);
    XChPosition *position = boxes[6]->GetRecord();
    view->DoSelectPosition(position, false, true);
    panel->UpdateCommandStates();
    ASSERT_TRUE(panel->IsCommandEnabled(CCommentPanel::cmdInsert));
    const long steps = org.UndoCount();
    ASSERT_TRUE(panel->RunCommand(CCommentPanel::cmdInsert));
    EXPECT_EQ(org.UndoCount(), steps + 1);
    EXPECT_EQ(NewestUndoName(*org.project), QStringLiteral("Insert comment"));
    CDrawing *made = PositionComment(position);
    ASSERT_NE(made, nullptr);
    EXPECT_GE(Grid().RowOfDrawing(made), 0);
    ASSERT_NE(Grid().ActiveEditor(), nullptr) << "the new comment is open for typing";
    EXPECT_FALSE(panel->IsCommandEnabled(CCommentPanel::cmdInsert)) << "one comment per box";
    QTest::keyClicks(Grid().ActiveEditor(), QStringLiteral("Typed"));
    Grid().EndCommentEditing();
    EXPECT_EQ(plainOf(made), QStringLiteral("Typed"));
    EXPECT_EQ(org.UndoCount(), steps + 2);
}

TEST_F(CommentsPanel, NewCommentOfTheChartWindowOpensTheBalloonForTypingAndTheListFollows)
{
    std::vector<CZTGroupBox *> boxes = Boxes();
    ASSERT_GT(boxes.size(), 6u);
    XChPosition *position = boxes[6]->GetRecord();
    view->DoSelectPosition(position, false, true);
    const long steps = org.UndoCount();
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kNewComment));
    EXPECT_EQ(org.UndoCount(), steps + 1);
    EXPECT_EQ(NewestUndoName(*org.project), QStringLiteral("Insert comment"));
    QApplication::processEvents();
    ASSERT_EQ(view->GetCurrentTool(), int(CT_COMMENT)) << "the balloon is open for typing";
    auto *tool = dynamic_cast<CCommentController *>(view->Viewport().GetController());
    ASSERT_NE(tool, nullptr);
    auto *control = dynamic_cast<CXRichEdit *>(tool->GetEditor()->GetControl());
    ASSERT_NE(control, nullptr);
    QTest::keyClicks(control, QStringLiteral("Call back"));
    view->OnToolSwitch(CT_SELECT, 1);
    CDrawing *made = PositionComment(position);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(plainOf(made), QStringLiteral("Call back"));
    EXPECT_EQ(org.UndoCount(), steps + 1) << "the first text is part of the insert";
    QApplication::processEvents();
    const long row = Grid().RowOfDrawing(made);
    ASSERT_GE(row, 0) << "the panel lists the new comment";
    EXPECT_EQ(Cell(CCommentControlNew::colComment, row).trimmed(), QStringLiteral("Call back"));
    EXPECT_FALSE(runViewCommand(*view, nmCommand::kNewComment)) << "one comment per box";
    ASSERT_TRUE(org.Model().Undo());
    QApplication::processEvents();
    EXPECT_EQ(Grid().GetRowCount(), 0) << "one undo takes the comment away with its text";
}

TEST_F(CommentsPanel, DeleteOfTheChartWindowTakesTheSelectedBoxsCommentInOneStep)
{
    XObj *kept = Comment(2, QStringLiteral("kept"));
    XObj *gone = Comment(5, QStringLiteral("gone"));
    ASSERT_TRUE(kept && gone);
    std::vector<CZTGroupBox *> boxes = Boxes();
    view->DoSelectPosition(boxes[7]->GetRecord(), false, true);
    EXPECT_FALSE(viewCommandState(*view, nmCommand::kDeleteComment).m_bEnabled)
        << "the box has no comment";
    view->DoSelectPosition(PositionOf(gone), false, true);
    const long steps = org.UndoCount();
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kDeleteComment));
    EXPECT_EQ(org.UndoCount(), steps + 1);
    EXPECT_EQ(NewestUndoName(*org.project), QStringLiteral("Delete comment"));
    QApplication::processEvents();
    ASSERT_EQ(Grid().GetRowCount(), 1);
    EXPECT_EQ(Grid().DrawingOfRow(0), kept);
}

TEST_F(CommentsPanel, ClicksAreSwallowedWhileAnotherEditorRefusesToClose)
{
    XObj *first = Comment(1, QStringLiteral("first"));
    XObj *second = Comment(2, QStringLiteral("second"));
    ASSERT_TRUE(first && second);
    Grid().SetCurrentCell(0, CCommentControlNew::colComment, 0);
    CStubbornEditor other;
    ASSERT_EQ(app.ActivateNewZTEditor(&other), &other);
    const QRect row1 = Grid().visualRect(Grid().Model().index(1, CCommentControlNew::colComment));
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier, row1.center());
    EXPECT_EQ(Grid().CurrentRow(), 0) << "the click did not reach the grid";
    QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier, row1.center());
    EXPECT_EQ(Grid().ActiveEditor(), nullptr) << "no comment editor opens";
    EXPECT_FALSE(Grid().OpenCommentEditor(second));
    EXPECT_EQ(app.GetActiveZTEditor(), &other);
    other.stays = false;
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier, row1.center());
    EXPECT_EQ(Grid().CurrentRow(), 1) << "once it closes, the click selects";
    EXPECT_EQ(app.GetActiveZTEditor(), nullptr);
}

TEST_F(CommentsPanel, StoringAnEditedTextRebuildsNoRowUnderTheUser)
{
    XObj *drawing = Comment(3, QStringLiteral("before"));
    ASSERT_NE(drawing, nullptr);
    const long row = Grid().RowOfDrawing(drawing);
    CExtGridCellRichEdit *cell = Grid().CommentCell(row);
    ASSERT_TRUE(Grid().OpenCommentEditor(drawing));
    Grid().ActiveEditor()->selectAll();
    QTest::keyClicks(Grid().ActiveEditor(), QStringLiteral("after"));
    Grid().EndCommentEditing();
    QApplication::processEvents();
    EXPECT_EQ(Grid().CommentCell(row), cell) << "the row was not rebuilt by its own change";
    EXPECT_EQ(cell->Text().trimmed(), QStringLiteral("after"));
    EXPECT_EQ(Cell(CCommentControlNew::colAuthor, row), CDrawing::Of(drawing)->GetCommentExtra())
        << "the author column follows";
    ASSERT_TRUE(org.Model().Undo());
    QApplication::processEvents();
    EXPECT_EQ(Cell(CCommentControlNew::colComment, Grid().RowOfDrawing(drawing)).trimmed(),
              QStringLiteral("before"))
        << "another step's notice lists again";
}

TEST_F(CommentsPanel, AnotherStepClosesTheOpenCellStoringItsTextAndBothAreListed)
{
    XObj *open = Comment(3, QStringLiteral("open"));
    XObj *other = Comment(4, QStringLiteral("other"));
    ASSERT_TRUE(open && other);
    ASSERT_TRUE(Grid().OpenCommentEditor(open));
    Grid().ActiveEditor()->selectAll();
    QTest::keyClicks(Grid().ActiveEditor(), QStringLiteral("typed"));
    const long steps = org.UndoCount();
    XVariant value;
    value.SetText(QStringLiteral("changed elsewhere"));
    ASSERT_TRUE(org.Model().ChangeContents(value, other, 0, nullptr));
    QApplication::processEvents();
    EXPECT_EQ(Grid().ActiveEditor(), nullptr) << "the step closed the open cell first";
    EXPECT_EQ(org.UndoCount(), steps + 2) << "the typed text, then the other change";
    EXPECT_EQ(plainOf(open), QStringLiteral("typed"));
    EXPECT_EQ(Cell(CCommentControlNew::colComment, Grid().RowOfDrawing(open)).trimmed(),
              QStringLiteral("typed"));
    EXPECT_EQ(Cell(CCommentControlNew::colComment, Grid().RowOfDrawing(other)).trimmed(),
              QStringLiteral("changed elsewhere"));
}

} // namespace
} // namespace kvx::test
