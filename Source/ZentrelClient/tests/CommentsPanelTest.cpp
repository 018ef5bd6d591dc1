// The comments panel on a designed chart shown in a chart view: its rows, the box a row
// selects, a comment edited in place as rich text, inserted and deleted, each one undo step,
// and the list following undo.

#include "RecordingLauncher.h"
#include "DesignedViewFixture.h"
#include "ModelChangeSupport.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DoingScope.h"
#include "Panovex/ChartView/XObjList.h"
#include "Panovex/Comments/CommentControlNew.h"
#include "Panovex/Comments/CommentPanel.h"
#include "Panovex/Comments/ExtGridCellRichEdit.h"
#include "Panovex/Comments/RichEditForCell.h"
#include "Panovex/Grid/GridModel.h"
#include "Panovex/Grid/GridPrintPreview.h"
#include "Panovex/tests/RecordingHelpService.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Smorvale/Model/XVariant.h"
#include "Smorvale/SysData/SysData.h"
#include "Tessarin/Boxes/BoxSupport.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/RichText/RichHelper.h"
#include "OfficeHelpers/Sheetrin/XlPaste.h"
#include "Tessarin/Services/ILinkLauncher.h"
#include "ZentrelClient/App/ChartModelFinder.h"
#include "ZentrelClient/App/CommentsEdit.h"
#include "ZentrelClient/Controllers/ControllerType.h"
#include "TessarinEdit/Editors/ZTFieldRichEditor.h"
#include "ZentrelClient/Controllers/TextEditController.h"
#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Resources/CommandIds.h"
#include "TessarinEdit/Editors/ZTEditor.h"
#include "TessarinEdit/Editors/ZTEditorFactory.h"
#include "TessarinEdit/XRichEdit.h"
#include "Widgora/PropList/ListFontSheet.h"

#include <QtCore/QMimeData>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QMenu>
#include <QtCore/QTimer>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrintPreviewWidget>

#include <gtest/gtest.h>

namespace kvx::test {
namespace {

using modelchanges::NewestUndoName;

class COneModel final : public IChartModelFinder
{
public:
    explicit COneModel(CZTModel &model)
        : m_model(model)
    {}
    CZTModel *ActiveModel() override { return &m_model; }
    CZTModel *ModelOfProject(XProject *project) override
    {
        return project && project == m_model.GetProject() ? &m_model : nullptr;
    }

private:
    CZTModel &m_model;
};

QString plainOf(XObj *drawing)
{
    XVariant value;
    CDrawing *comment = CDrawing::Of(drawing);
    return comment && comment->GetPlainText(value, nullptr) ? value.GetText().trimmed()
                                                            : QString();
}

/// An in-place editor of another panel that refuses to close while `stays`.
class CStubbornEditor final : public IZTEditor
{
public:
    bool OnActivateEditor(XChartApp *) override { return true; }
    bool OnDeActivateEditor(XChartApp *) override { return !stays; }
    bool IsActiveEditor() const override { return true; }
    bool CanCloseEditor() override { return !stays; }
    bool ElementChanging(XObj *, EReason) override { return true; }
    bool stays = true;
};

/// The dark pixels `cell` paints into a white picture of `size`.
int paintedDarkPixels(const CExtGridCellRichEdit &cell, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        cell.Paint(painter, QRect(QPoint(0, 0), size));
    }
    int dark = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if (picture.pixelColor(x, y).lightness() < 160)
                ++dark;
    return dark;
}


/// The sheets and strings of a workbook (its texts), read by Python's zip reader.
QString workbookTexts(const QString &path)
{
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
                                 "print(''.join(z.read(n).decode() for n in z.namelist() "
                                 "if n.startswith('xl/')))"),
                  path});
    reader.waitForFinished(60000);
    return QString::fromUtf8(reader.readAllStandardOutput());
}

/// The application's comment editing, each list it is given to delete recorded before it
/// deletes them.
class CRecordingCommentsEdit final : public ICommentsEdit
{
public:
    explicit CRecordingCommentsEdit(ICommentsEdit &real)
        : m_real(real)
    {}
    bool AddComment(CZTView *view, XPtr<XObj> *out) override
    {
        return m_real.AddComment(view, out);
    }
    bool CanAddComment(CZTView *view) override { return m_real.CanAddComment(view); }
    bool DeleteComments(const nmZTUI::View::CXObjList &comments) override
    {
        deleted.push_back(comments.Objects());
        return m_real.DeleteComments(comments);
    }
    bool ModifyComment(XObj *comment, const QString &rtf, XProperty *style) override
    {
        return m_real.ModifyComment(comment, rtf, style);
    }
    bool RunFontSheet(CStdPropList &list, QWidget *parent) override
    {
        return m_real.RunFontSheet(list, parent);
    }
    std::vector<std::vector<XObj *>> deleted;

private:
    ICommentsEdit &m_real;
};

/// The name a test gives the machine's default printer.
constexpr const char *kTestPrinter = "ZentrelTestPrinter";

/// The machine's default printer for the length of a test: the print system's own answer with
/// the user's choice of printer (LPDEST) set to `name`, or taken away for none.
class CDefaultPrinterNamed
{
public:
    explicit CDefaultPrinterNamed(const char *name)
        : m_had(qEnvironmentVariableIsSet("LPDEST"))
        , m_before(qgetenv("LPDEST"))
    {
        if (name)
            qputenv("LPDEST", name);
        else
            qunsetenv("LPDEST");
        sm::TSysData::GetSigletonSysData().updatePrinterExisting();
    }
    ~CDefaultPrinterNamed()
    {
        if (m_had)
            qputenv("LPDEST", m_before);
        else
            qunsetenv("LPDEST");
        sm::TSysData::GetSigletonSysData().updatePrinterExisting();
    }
    CDefaultPrinterNamed(const CDefaultPrinterNamed &) = delete;
    CDefaultPrinterNamed &operator=(const CDefaultPrinterNamed &) = delete;

private:
    bool m_had;
    QByteArray m_before;
};

/// The commands of `panel`'s toolbar buttons, in order.
std::vector<std::uint32_t> buttonsOf(CCommentPanel &panel)
{
    std::vector<std::uint32_t> buttons;
    for (int i = 0; i < panel.ToolBar()->GetButtonsCount(); ++i)
        buttons.push_back(panel.ToolBar()->GetButtonCommand(i));
    return buttons;
}

/// The application of the chart reader: comments are shown, not changed.
class CReaderHostApp final : public CZentrelBaseApp
{
public:
    std::vector<IShellDocument *> GetDocuments() const override { return {}; }
    int GetHostKind() const override { return 3; }
};

class CommentsPanel : public CDesignedViewTest<30>
{
protected:
    void SetUp() override
    {
        CDesignedViewTest::SetUp();
        if (HasFatalFailure())
            return;
        app.Services().Register<ICommentsEdit>(&edit);
        // The chart window's commands ask the process's application.
        current = CChartAppImpl::CurrentApp();
        if (current && current != &app)
            current->Services().Register<ICommentsEdit>(&edit);
        factoryBefore = CZTEditorFactory::IsInstalled();
        CZTEditorFactory::Install();
        panel = std::make_unique<CCommentPanel>(nullptr);
        panel->doCreate(&app, nullptr);
        panel->resize(600, 300);
        panel->show();
        panel->OnSelectionChanged(nullptr, view.get());
        QApplication::processEvents();
    }
    void TearDown() override
    {
        panel.reset();
        view.reset();
        if (!factoryBefore)
            CZTEditorFactory::Uninstall();
        app.Services().Unregister<ICommentsEdit>(&edit);
        if (current && current != &app)
            current->Services().Unregister<ICommentsEdit>(&edit);
    }
    CCommentControlNew &Grid() { return *panel->Grid(); }
    QString Cell(long column, long row)
    {
        QString text;
        Grid().GetInnerText(column, row, text);
        return text;
    }
    /// A comment with `text` on box `index` of the chart shown, made as the user's steps.
    XObj *Comment(std::size_t index, const QString &text)
    {
        std::vector<CZTGroupBox *> boxes = Boxes();
        if (index >= boxes.size())
            return nullptr;
        XPtr<XObj> made;
        if (!org.Model().InsertComment(boxes[index]->AsBox(), view->GetTessarin(), &made))
            return nullptr;
        XVariant value;
        value.SetText(text);
        if (!org.Model().ChangeContents(value, made.Get(), 0, nullptr))
            return nullptr;
        QApplication::processEvents();
        return made.Get();
    }
    CZTGroupBox *HotBox()
    {
        return dynamic_cast<CZTGroupBox *>(view->GetSelection()->GetActiveElement());
    }
    XChPosition *PositionOf(XObj *drawing)
    {
        const long row = Grid().RowOfDrawing(drawing);
        return row < 0 ? nullptr
                       : dynamic_cast<XChPosition *>(
                             Grid().Comments()[std::size_t(row)].position.Get());
    }

    COneModel models{org.Model()};
    CCommentsEdit edit{models};
    std::unique_ptr<CCommentPanel> panel;
    CChartAppImpl *current = nullptr;
    bool factoryBefore = false;
};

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
    ASSERT_EQ(view->GetCurrentTool(), int(CT_TEXT_EDIT)) << "the balloon is open for typing";
    auto *tool = dynamic_cast<CTextEditController *>(view->Viewport().GetController());
    ASSERT_NE(tool, nullptr);
    auto *control = dynamic_cast<CXRichEdit *>(tool->GetEditor()->GetControl());
    ASSERT_NE(control, nullptr);
    QTest::keyClicks(control, QStringLiteral("Call back"));
    tool->EndEdit(true);
    CDrawing *made = PositionComment(position);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(plainOf(made), QStringLiteral("Call back"));
    EXPECT_EQ(org.UndoCount(), steps + 2) << "the typing is a step of its own";
    QApplication::processEvents();
    const long row = Grid().RowOfDrawing(made);
    ASSERT_GE(row, 0) << "the panel lists the new comment";
    EXPECT_EQ(Cell(CCommentControlNew::colComment, row).trimmed(), QStringLiteral("Call back"));
    EXPECT_FALSE(runViewCommand(*view, nmCommand::kNewComment)) << "one comment per box";
    ASSERT_TRUE(org.Model().Undo());
    QApplication::processEvents();
    EXPECT_TRUE(Cell(CCommentControlNew::colComment, Grid().RowOfDrawing(made)).trimmed().isEmpty());
    ASSERT_TRUE(org.Model().Undo());
    QApplication::processEvents();
    EXPECT_EQ(Grid().GetRowCount(), 0) << "the second undo takes the comment away";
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
