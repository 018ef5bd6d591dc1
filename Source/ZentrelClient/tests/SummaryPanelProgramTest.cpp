// The Summary panel in the program's own window, on a chart with a summary of three rows (the
// name field, a fixed text, the title field merged into one cell): opened by its View-tab
// command it shows the values of the chart's top box (the first box below the chart's root),
// follows a step that renames that box, sends the whole summary to a spreadsheet when one cell
// is selected, refuses copy and send for two selected areas, and in a reading host has no Edit
// and a disabled link.

#include "RecordingLauncher.h"
#include "ReportsChartSupport.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "OfficeHelpers/Sheetrin/XlPaste.h"
#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "Panovex/Links/CommandLink.h"
#include "Panovex/Panels/ZTPalette.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/Reports/ISummaryEdit.h"
#include "Panovex/Reports/ReportObjectValues.h"
#include "Panovex/Reports/SummaryGrid.h"
#include "Panovex/Reports/SummaryPanel.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Registry/AppProfile.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XVariant.h"
#include "Stepmora/Pages/XTxtStgPg.h"
#include "Stepmora/Sheets/XNewPropSheet.h"
#include "Tessarin/Services/ILinkLauncher.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/App/ZentrelApp.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "Widgora/Pickers/ColorGridPopup.h"
#include "Widgora/Pickers/ColorPicker.h"
#include "Widgora/Summary/SummaryDlg.h"
#include "Widgora/Summary/SummarySelGrid.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/Frame/Ribbon/FrameToolbarHooks.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace kvx::test::SummaryPanelProgramTest {

using namespace reports_chart;



/// The application of a reading host (kind 2): the summary is shown, not edited.
class CViewerHostApp final : public CZentrelBaseApp
{
public:
    std::vector<IShellDocument *> GetDocuments() const override { return {}; }
    int GetHostKind() const override { return 2; }
};

/// The host's summary editing, recorded: each call, answered as the test says.
class CRecordingSummaryEdit final : public ISummaryEdit
{
public:
    bool EditSummary(XProject *project, XChSummary *summary) override
    {
        calls.push_back({project, summary});
        return answer;
    }
    std::vector<std::pair<XProject *, XChSummary *>> calls;
    bool answer = false;
};

class SummaryPanelProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("summary.ztx"));
        ASSERT_TRUE(writeReportsChart(path, 10));
        app = std::make_unique<CZentrelApp>();
        ASSERT_TRUE(app->InitInstance());
        main = dynamic_cast<CMainFrame *>(app->GetMainWnd());
        ASSERT_NE(main, nullptr);
        document = dynamic_cast<CZentrelDoc *>(app->OpenDocumentFile(path));
        ASSERT_NE(document, nullptr);
        CChildFrame *frame = document->CollectChildFrames().front();
        main->MdiArea()->setActiveSubWindow(frame);
        Settle();
        ASSERT_TRUE(frame->TabWnd()->ActivateTab(0));
        Settle();
        view = frame->TabWnd()->PageView(0);
        ASSERT_NE(view, nullptr);
        main->activateWindow();
        ASSERT_TRUE(main->SendCommand(nmCommand::kPanelSummary));
        Settle();
        CZTPalette *palette = main->GetPanel(CSummaryPanel::kPaletteId);
        ASSERT_NE(palette, nullptr);
        panel = dynamic_cast<CSummaryPanel *>(palette->GetPaletteWnd());
        ASSERT_NE(panel, nullptr) << "the Summary panel, not a placeholder";
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel->Grid()->GetRowCount() == 3; }, 3000));
    }
    void TearDown() override
    {
        for (std::size_t i = checked; i < prompter.Prompts().size(); ++i)
            ADD_FAILURE() << "a message: " << prompter.Prompts()[i].text.toStdString();
        if (app) {
            app->ExitInstance();
            app.reset();
        }
        zt::platform::writeProfileString(QStringLiteral("Options"), QStringLiteral("LastOpened"),
                                         QString());
        zt::platform::setProfileRegistryKey({}, {});
    }
    void Settle()
    {
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
    }
    QString Cell(long column, long row) const
    {
        QString text;
        panel->Grid()->GetInnerText(column, row, text);
        return text;
    }
    /// The chart's root and its first box below it.
    CPosition *Root() const
    {
        XPtr<XChPosition> top;
        view->GetXSubChart()->GetTopPosition(&top);
        XPtr<XChPosition> up = top;
        for (XPtr<XChPosition> parent; up && up->GetParent(&parent) && parent; parent.Release())
            up = parent;
        return dynamic_cast<CPosition *>(up ? up->AsDataUnknown() : nullptr);
    }
    CPosition *TopBox() const
    {
        CPosition *top = nullptr;
        CChart::Of(view->GetXChart())
            ->ForEachOwnBox(
                [](CPosition &box, void *data) {
                    auto **found = static_cast<CPosition **>(data);
                    if (!*found && box.Record())
                        *found = &box;
                },
                &top, false, true);
        return top;
    }
    /// The value of field `index` of the design (0 the name, 1 the title) as a cell shows it.
    QString ValueOf(CPosition *box, int fieldIndex) const
    {
        return ReportControl::ReportObjectValues::CellText(box, FieldId(fieldIndex));
    }
    long FieldId(int fieldIndex) const
    {
        const std::vector<CSummaryGrid::SRow> &rows = panel->Grid()->Rows();
        return fieldIndex == 0 ? rows[0].fieldId : rows[2].fieldId;
    }
    std::vector<std::uint32_t> Buttons(CSummaryPanel &shown) const
    {
        std::vector<std::uint32_t> buttons;
        for (int i = 0; i < shown.ToolBar()->GetButtonsCount(); ++i)
            buttons.push_back(shown.ToolBar()->GetButtonCommand(i));
        return buttons;
    }

    /// The tip of the main window's Undo button ("Undo <step>").
    QString UndoText() const
    {
        QString text;
        CFrameToolbarHooks::UndoRedoTipText(CFrameToolbarHooks::kUndoCommand,
                                            &document->GetModel(), false, text);
        return text;
    }
    /// Runs `command` of the panel with the summary settings dialog driven by `drive`.
    bool EditInDialog(std::uint32_t command, std::function<void(CSummaryDlg &)> drive)
    {
        int opened = 0;
        prompter.OnModal([&](QDialog &shown) {
            auto *dialog = dynamic_cast<CSummaryDlg *>(&shown);
            ASSERT_NE(dialog, nullptr) << "the summary settings dialog";
            ++opened;
            drive(*dialog);
        });
        const bool done = panel->RunCommand(command);
        prompter.OnModal({});
        Settle();
        EXPECT_EQ(opened, 1);
        return done;
    }
    static void FocusRow(CSummaryDlg &dialog, int row)
    {
        CSummarySelGrid &grid = *dialog.Grid();
        grid.selectionModel()->setCurrentIndex(grid.model()->index(row, 0),
                                               QItemSelectionModel::ClearAndSelect);
    }

    zt::test::RecordingPrompter prompter;
    std::size_t checked = 0;
    QTemporaryDir folder;
    QString path;
    std::unique_ptr<CZentrelApp> app;
    CMainFrame *main = nullptr;
    CZentrelDoc *document = nullptr;
    CZTView *view = nullptr;
    CSummaryPanel *panel = nullptr;
};

TEST_F(SummaryPanelProgram, ShowsTheTopBoxsValuesTheFixedTextAndTheMergedRow)
{
    CPosition *root = Root();
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(root->GetKind() < 2 || root->GetKind() > 4)
        << "the chart's root is no box of kind 2 to 4: " << root->GetKind();
    CPosition *top = TopBox();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(panel->getRootPos(), static_cast<XChPosition *>(top))
        << "the first box of kind 2 to 4 below the root";
    ASSERT_FALSE(ValueOf(top, 0).isEmpty());
    struct Row
    {
        long row;
        QString label;
        QString value;
        bool merged;
    };
    const Row rows[] = {
        {0, QStringLiteral("Name"), ValueOf(top, 0), false},
        {1, QString(), QString::fromLatin1(kFixedText), false},
        {2, ValueOf(top, 1), QString(), true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.row);
        if (!row.label.isNull()) {
            EXPECT_EQ(Cell(0, row.row), row.label);
        }
        EXPECT_EQ(Cell(1, row.row), row.value);
        EXPECT_EQ(panel->Grid()->IsMerged(row.row), row.merged);
        EXPECT_EQ(panel->Grid()->columnSpan(int(row.row), 0), row.merged ? 2 : 1);
    }
    EXPECT_FALSE(panel->Link()->isVisible());
    EXPECT_TRUE(panel->Grid()->isVisible());
}

TEST_F(SummaryPanelProgram, AStepRenamingTheTopBoxIsShown)
{
    CPosition *top = TopBox();
    XPtr<XChPerson> person;
    ASSERT_TRUE(top->Record()->GetPerson(&person) && person);
    CPerson *own = person->AsDataUnknown()->AsPerson();
    XPtr<XObj> held;
    ASSERT_TRUE(own->GetFieldValue(int(FieldId(0)), &held) && held);
    XVariant name;
    name.SetText(QStringLiteral("Ruth Okafor"));
    {
        CZTEditStep step(document->GetModel().GetProject(), EZTEditAction::ChangeText);
        ASSERT_EQ(step.Execute(XCommand(held.Get(), name)), 0);
    }
    Settle();
    EXPECT_EQ(Cell(1, 0), QStringLiteral("Ruth Okafor"));
}

TEST_F(SummaryPanelProgram, OneSelectedCellSendsTheWholeSummary)
{
    panel->Grid()->SetCurrentCell(1, 1, 0);
    panel->Grid()->selectionModel()->select(panel->Grid()->model()->index(1, 1),
                                            QItemSelectionModel::ClearAndSelect);
    QTemporaryDir cache;
    ASSERT_TRUE(cache.isValid());
    const QByteArray former = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    CRecordingLauncher launcher;
    ILinkLauncher *formerLauncher = SetWorkbookLauncher(&launcher);
    const bool sent = panel->RunCommand(CSummaryPanel::cmdSendToExcel);
    SetWorkbookLauncher(formerLauncher);
    qputenv("XDG_CACHE_HOME", former);
    ASSERT_TRUE(sent);
    ASSERT_EQ(launcher.opened.size(), 1);
    const QString cells = workbookCells(launcher.firstFile());
    EXPECT_TRUE(cells.contains(QStringLiteral("Name\t") + ValueOf(TopBox(), 0)))
        << cells.toStdString();
    EXPECT_TRUE(cells.contains(QString::fromLatin1(kFixedText))) << cells.toStdString();
    EXPECT_TRUE(cells.contains(ValueOf(TopBox(), 1))) << cells.toStdString();
}

TEST_F(SummaryPanelProgram, TwoSelectedAreasRefuseCopyAndSend)
{
    QItemSelection areas;
    areas.select(panel->Grid()->model()->index(0, 0), panel->Grid()->model()->index(0, 0));
    areas.select(panel->Grid()->model()->index(1, 1), panel->Grid()->model()->index(1, 1));
    panel->Grid()->selectionModel()->select(areas, QItemSelectionModel::ClearAndSelect);
    QGuiApplication::clipboard()->setText(QStringLiteral("held before"));
    for (std::uint32_t command : {std::uint32_t(CSummaryPanel::cmdCopy),
                                  std::uint32_t(CSummaryPanel::cmdSendToExcel)}) {
        SCOPED_TRACE(command);
        const std::size_t before = prompter.Prompts().size();
        EXPECT_FALSE(panel->RunCommand(command));
        ASSERT_EQ(prompter.Prompts().size(), before + 1);
        EXPECT_EQ(prompter.Prompts().back().text,
                  QStringLiteral("That command cannot be used on multiple selections."));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("held before"));
    }
    checked = prompter.Prompts().size();
}

TEST_F(SummaryPanelProgram, EditGoesToTheHostsEditorAndACancelLeavesThePanel)
{
    CRecordingSummaryEdit edit;
    app->Services().Register<ISummaryEdit>(&edit);
    CSummaryPanel shown(nullptr);
    ASSERT_TRUE(shown.doCreate(app.get(), nullptr));
    shown.OnSelectionChanged(nullptr, view);
    ASSERT_EQ(shown.Grid()->GetRowCount(), 3);
    ASSERT_TRUE(shown.IsCommandEnabled(CSummaryPanel::cmdEdit));
    EXPECT_FALSE(shown.RunCommand(CSummaryPanel::cmdEdit)) << "cancelled";
    ASSERT_EQ(edit.calls.size(), 1u);
    EXPECT_EQ(edit.calls[0].first, document->GetModel().GetProject());
    EXPECT_EQ(edit.calls[0].second, shown.GetSummary());
    EXPECT_EQ(shown.Grid()->GetRowCount(), 3) << "the panel as it was";
    app->Services().Unregister<ISummaryEdit>(&edit);
}

TEST_F(SummaryPanelProgram, AReadingHostHasNoEditAndADisabledLink)
{
    CViewerHostApp viewer;
    CRecordingSummaryEdit edit;
    app->Services().Register<ISummaryEdit>(&edit);
    struct Row
    {
        const char *name;
        XChartApp *host;
        bool edits;
        const char *link;
    };
    const Row rows[] = {
        {"the program", app.get(), true, "Click here to define Summary"},
        {"a reading host", &viewer, false, "No summary defined"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CSummaryPanel shown(nullptr);
        ASSERT_TRUE(shown.doCreate(row.host, nullptr));
        const std::vector<std::uint32_t> buttons = Buttons(shown);
        EXPECT_EQ(std::count(buttons.begin(), buttons.end(), CSummaryPanel::cmdEdit),
                  row.edits ? 1 : 0);
        EXPECT_EQ(shown.Link()->text(), QString::fromLatin1(row.link));
        if (!row.edits) {
            EXPECT_FALSE(shown.Link()->isEnabled());
            EXPECT_FALSE(shown.IsCommandEnabled(CSummaryPanel::cmdEdit));
        }
    }
    app->Services().Unregister<ISummaryEdit>(&edit);
}

TEST_F(SummaryPanelProgram, TheProgramsSummaryDialogEditsInOneStepThatUndoTakesBack)
{
    ASSERT_TRUE(panel->IsCommandEnabled(CSummaryPanel::cmdEdit)) << "the program edits";
    const QString undoBefore = UndoText();
    struct Case
    {
        const char *name;
        bool ok;
        bool done;
        long rows;
        const char *undo; // null: the step before
    };
    const Case cases[] = {
        {"the fixed text removed, cancelled", false, false, 3, nullptr},
        {"the fixed text removed, kept", true, true, 2, "Undo Edit Summary"},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(EditInDialog(CSummaryPanel::cmdEdit,
                               [&](CSummaryDlg &dialog) {
                                   ASSERT_EQ(dialog.Grid()->GetRowCount(), 3);
                                   FocusRow(dialog, 1);
                                   dialog.Button(CSummaryDlg::kRemoveId)->click();
                                   EXPECT_EQ(dialog.Grid()->GetRowCount(), 2);
                                   each.ok ? dialog.accept() : dialog.reject();
                               }),
                  each.done);
        EXPECT_EQ(panel->Grid()->GetRowCount(), each.rows);
        EXPECT_EQ(UndoText(), each.undo ? QString::fromLatin1(each.undo) : undoBefore);
    }
    EXPECT_FALSE(panel->Grid()->IsMerged(0));
    EXPECT_TRUE(panel->Grid()->IsMerged(1)) << "the merged title row moved up";
    ASSERT_TRUE(main->SendCommand(CFrameToolbarHooks::kUndoCommand));
    Settle();
    EXPECT_EQ(panel->Grid()->GetRowCount(), 3) << "one Undo brings the row back";
    EXPECT_EQ(Cell(1, 1), QString::fromLatin1(kFixedText));
    EXPECT_EQ(UndoText(), undoBefore);
}

TEST_F(SummaryPanelProgram, EveryRowRemovedLeavesTheLinkThatDefinesANewSummary)
{
    EXPECT_TRUE(EditInDialog(CSummaryPanel::cmdEdit, [](CSummaryDlg &dialog) {
        dialog.Button(CSummaryDlg::kRemoveAllId)->click();
        dialog.accept();
    }));
    EXPECT_FALSE(panel->hasSummary()) << "a summary without rows is none";
    EXPECT_TRUE(panel->Link()->isVisible());
    EXPECT_EQ(panel->Link()->text(), QStringLiteral("Click here to define Summary"));
    EXPECT_TRUE(panel->Link()->isEnabled());

    // The link opens the dialog on a new summary: one text row, typed.
    EXPECT_TRUE(EditInDialog(CSummaryPanel::cmdDefine, [](CSummaryDlg &dialog) {
        EXPECT_EQ(dialog.Grid()->GetRowCount(), 0);
        QListWidget *offered = dialog.Available();
        const QList<QListWidgetItem *> text =
            offered->findItems(QStringLiteral("Text"), Qt::MatchExactly);
        ASSERT_EQ(text.size(), 1);
        offered->setCurrentItem(text.front(), QItemSelectionModel::ClearAndSelect);
        dialog.Button(CSummaryDlg::kAddId)->click();
        ASSERT_TRUE(dialog.SetItemText(0, 1, QStringLiteral("Head office")));
        dialog.accept();
    }));
    ASSERT_TRUE(panel->hasSummary());
    EXPECT_FALSE(panel->Link()->isVisible());
    ASSERT_EQ(panel->Grid()->GetRowCount(), 1);
    EXPECT_EQ(Cell(1, 0), QStringLiteral("Head office"));
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Edit Summary"));
}

TEST_F(SummaryPanelProgram, TheGridsMenuRunsItsCommandOnThePanel)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("held before"));
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                            panel->Grid()->viewport()->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(panel->Grid()->viewport(), &click);
    auto *menu = panel->findChild<CZTContextMenuPopup *>(QStringLiteral("SummaryContextMenu"));
    ASSERT_NE(menu, nullptr);
    QStringList items;
    QAction *copy = nullptr;
    for (QAction *action : menu->actions()) {
        items << action->text();
        if (CZTContextMenuPopup::commandOf(action) == CSummaryPanel::cmdCopy)
            copy = action;
    }
    EXPECT_EQ(items, (QStringList{QStringLiteral("Print"), QStringLiteral("Print Preview"),
                                  QStringLiteral("Copy"), QStringLiteral("Send to Excel"),
                                  QStringLiteral("Edit")}));
    ASSERT_NE(copy, nullptr);
    copy->trigger();
    menu->close();
    Settle();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QStringLiteral("Name\t") + ValueOf(TopBox(), 0)))
        << copied.toStdString();
    EXPECT_TRUE(copied.contains(QString::fromLatin1(kFixedText))) << copied.toStdString();
}

TEST_F(SummaryPanelProgram, ItemsWithoutAFillShowTheGridsGroundAndAFillChosenInTheDialogShows)
{
    panel->resize(420, 300);
    const auto ground = [&](long row, int column) {
        Settle();
        const QImage shot = panel->Grid()->viewport()->grab().toImage();
        const QRect cell = panel->Grid()->visualRect(panel->Grid()->model()->index(int(row), column));
        return shot.pixelColor(cell.right() - 2, cell.top() + 2);
    };
    for (long row = 0; row < panel->Grid()->GetRowCount(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_GT(ground(row, 1).lightness(), 200) << "no fill: no black ground";
    }
    // The name row's value given a fill in Summary Settings.
    ASSERT_TRUE(EditInDialog(CSummaryPanel::cmdEdit, [](CSummaryDlg &dialog) {
        CSummarySelGrid &grid = *dialog.Grid();
        grid.selectionModel()->setCurrentIndex(grid.model()->index(0, 1),
                                               QItemSelectionModel::ClearAndSelect);
        ASSERT_EQ(dialog.OnColorSelected(0x3366CC), 0);
        dialog.accept();
    }));
    const QColor filled = ground(0, 1);
    EXPECT_LT(filled.lightness(), 200) << "the fill chosen";
    EXPECT_GT(filled.lightness(), 40);
    EXPECT_NE(filled, ground(0, 0)) << "only the value cell";
    EXPECT_GT(ground(1, 1).lightness(), 200);
}

} // namespace kvx::test::SummaryPanelProgramTest

namespace kvx::test::SummaryPanelProgramTest {

/// The program's format sheet behind Summary Settings' Format: a text colour and size chosen
/// on its Font page change the selected item's look in the dialog's copy; the chart changes
/// only with the dialog's OK, as its one step, which one Undo takes back.
TEST_F(SummaryPanelProgram, TheDialogsFormatOpensTheFormatSheetWhoseColourReachesTheItemOnTheDialogsOk)
{
    panel->resize(420, 300);
    const auto colouredPixels = [&](QColor colour) {
        Settle();
        const QImage shot = panel->Grid()->viewport()->grab().toImage();
        const QRect cell = panel->Grid()->visualRect(panel->Grid()->model()->index(0, 1));
        int count = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor at = shot.pixelColor(x, y);
                count += std::abs(at.red() - colour.red()) < 40 &&
                         std::abs(at.green() - colour.green()) < 40 &&
                         std::abs(at.blue() - colour.blue()) < 40;
            }
        return count;
    };
    const QString undoBefore = UndoText();
    QColor chosen;
    int sheets = 0;
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "the dialog's OK" : "the dialog cancelled after the sheet's OK");
        EditInDialog(CSummaryPanel::cmdEdit, [&](CSummaryDlg &dialog) {
            CSummarySelGrid &grid = *dialog.Grid();
            grid.selectionModel()->setCurrentIndex(grid.model()->index(0, 1),
                                                   QItemSelectionModel::ClearAndSelect);
            QAbstractButton *format = dialog.Button(CSummaryDlg::kFormatId);
            ASSERT_NE(format, nullptr);
            ASSERT_TRUE(format->isEnabled()) << "the program installs its format sheet";
            prompter.OnModal([&](QDialog &shown) {
                auto *sheet = dynamic_cast<CXNewPropSheet *>(&shown);
                ASSERT_NE(sheet, nullptr) << "the format sheet";
                ++sheets;
                CXTxtStgPg *page = nullptr;
                for (int i = 0; i < sheet->FormatPageCount() && !page; ++i)
                    page = dynamic_cast<CXTxtStgPg *>(sheet->FormatPage(i));
                ASSERT_NE(page, nullptr) << "the item's text gets the Font page";
                sheet->SetActivePage(page);
                Settle();
                CColorPicker *picker = page->ColorPicker();
                QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier, QPoint(20, picker->height() / 2));
                Settle();
                nmZTUI::Popup::CColorGridPopup *popup = picker->OpenPopup();
                ASSERT_NE(popup, nullptr);
                // A strong red of the popup's named colours.
                int cell = -1;
                for (int i = 0; i < 40 && cell < 0; ++i) {
                    const std::uint32_t ref = popup->ItemColor(nmZTUI::Popup::CColorGridPopup::itColor, i);
                    const QColor colour(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
                    if (colour.red() > 200 && colour.green() < 60 && colour.blue() < 60)
                        cell = i;
                }
                ASSERT_GE(cell, 0);
                const std::uint32_t ref = popup->ItemColor(nmZTUI::Popup::CColorGridPopup::itColor, cell);
                chosen = QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
                QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier,
                                  popup->ItemRect(nmZTUI::Popup::CColorGridPopup::itColor, cell).center());
                Settle();
                QTest::mouseClick(sheet->Control(CXNewPropSheet::kOkId), Qt::LeftButton);
                Settle();
            });
            format->click();
            Settle();
            keep ? dialog.accept() : dialog.reject();
        });
        if (!keep) {
            EXPECT_EQ(UndoText(), undoBefore) << "nothing reached the chart";
            EXPECT_EQ(colouredPixels(chosen), 0);
        }
    }
    EXPECT_EQ(sheets, 2);
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Edit Summary"));
    EXPECT_GT(colouredPixels(chosen), 5) << "the name's value drawn in the colour chosen";
    ASSERT_TRUE(main->SendCommand(CFrameToolbarHooks::kUndoCommand));
    EXPECT_EQ(colouredPixels(chosen), 0) << "one Undo takes it back";
    EXPECT_EQ(UndoText(), undoBefore);
}

} // namespace kvx::test::SummaryPanelProgramTest
