// The Reports panel in the program's own window, on a chart with two reports and a summary:
// opened by its View-tab command, it lists both reports and shows the chart's current one;
// choosing the other is one "Select report" step that Undo takes back; the display modes
// follow the view's selection as each mode asks; Copy puts the table on the clipboard as HTML
// and text; Send To Excel writes a workbook that the desktop opens (read back by Python's
// workbook reader); reports hidden by a step leave the link; another project's steps are
// ignored; Identify Fields opens the chart's field mapping, kept as one step after OK.

#include "RecordingLauncher.h"
#include "ReportsPanelFixture.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Annotations/Report.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/ReportStyle.h"
#include "OfficeHelpers/Sheetrin/XlPaste.h"
#include "Panovex/ChartView/XARObjList.h"
#include "Panovex/ChartView/XObjList.h"
#include "Corvalin/Persons/Person.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XChSummary.h"
#include "Smorvale/Model/XVariant.h"
#include "Widgora/EditCopies/XSummary.h"
#include "Panovex/Expressions/IdentifyFieldsDlg.h"
#include "Panovex/Links/CommandLink.h"
#include "Panovex/Panels/ZTPalette.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/Reports/DisplayModeBtn.h"
#include "Panovex/Reports/RepComboDlg.h"
#include "Panovex/Reports/ReportCtrl.h"
#include "Panovex/Reports/ReportObjectValues.h"
#include "Panovex/Reports/ReportPanel.h"
#include "Panovex/tests/RecordingHelpService.h"
#include "Panovex/Reports/SummaryPanel.h"
#include "Panovex/Comments/CommentPanel.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Registry/AppProfile.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Services/ILinkLauncher.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/App/ZentrelApp.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Frame/ChildFrame.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/Ribbon/FrameToolbarHooks.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"

#include <QtCore/QMimeData>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QMdiArea>

#include <gtest/gtest.h>

#include <set>

namespace kvx::test::ReportsPanelProgramTest {

using namespace reports_chart;

/// The grid's header texts and cells from row and column 2 on, row by row.
using Table = std::vector<QStringList>;

Table tableOf(Report::CReportCtrl &grid)
{
    Table table;
    QStringList header;
    for (long column = 2; column <= grid.LastColumn(); ++column) {
        QString text;
        grid.GetHeaderText(column, text);
        header << text;
    }
    table.push_back(header);
    for (long row = 2; row <= grid.LastRow(); ++row) {
        QStringList cells;
        for (long column = 2; column <= grid.LastColumn(); ++column) {
            QString text;
            grid.GetInnerText(column, row, text);
            cells << text;
        }
        table.push_back(cells);
    }
    return table;
}



/// A report manager that records what the panel asks and answers as the test says.
class CScriptedManager final : public CObj, public IReportManager
{
public:
    XChReport *DoAction(int action, XChReport *report, XProject *) override
    {
        actions.push_back({action, report});
        return answer;
    }
    void DoCommand(const XCommand &command, XProject *, const QString &name) override
    {
        commands.push_back({int(command.m_kind), name});
    }
    std::vector<std::pair<int, XChReport *>> actions;
    std::vector<std::pair<int, QString>> commands;
    XChReport *answer = nullptr;
};

class ReportsPanelProgram : public CReportsPanelFixture
{
protected:
    void SetUp() override
    {
        OpenWithReportsPanel(12, 2);
    }
    QStringList Listed() const
    {
        QStringList names;
        for (int i = 0; i < panel->GetCombo()->count(); ++i)
            names << panel->GetCombo()->itemText(i);
        return names;
    }
    /// The user's pick of list entry `index`.
    void Choose(int index)
    {
        QComboBox *combo = panel->GetCombo();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        Settle();
    }
    XChReport *CurrentReport() const
    {
        CChart *chart = CChart::Of(view->GetXChart());
        XPtr<XObj> current;
        if (chart)
            chart->GetReport(&current);
        return dynamic_cast<XChReport *>(current.Get());
    }
    QString ReportName(XChReport *report) const
    {
        auto *own = report ? dynamic_cast<CReport *>(report->AsDataUnknown()) : nullptr;
        return own ? own->NameText() : QString();
    }
    /// The chart's boxes of a record (its root left out), top box first.
    std::vector<CPosition *> Boxes() const
    {
        std::vector<CPosition *> boxes;
        CChart::Of(view->GetXChart())
            ->ForEachOwnBox(
                [](CPosition &box, void *data) {
                    if (box.Record())
                        static_cast<std::vector<CPosition *> *>(data)->push_back(&box);
                },
                &boxes, false, true);
        return boxes;
    }
    static long BranchSize(XChPosition *box)
    {
        long size = 1;
        for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(box))
            size += BranchSize(child.Get());
        return size;
    }
    void Select(CPosition *box)
    {
        view->DoSelectPosition(box, false, true);
        Settle();
    }
    Report::CReportCtrl &Grid() const { return *panel->Grid(); }
    /// The rows of the grid's table (the header left out).
    long DataRows() const { return long(tableOf(Grid()).size()) - 1; }
};

TEST_F(ReportsPanelProgram, ListsTheChartsReportsAndChoosingOneIsAnUndoStep)
{
    EXPECT_EQ(Listed(), (QStringList{QString::fromLatin1(kFirstReport),
                                     QString::fromLatin1(kSecondReport)}));
    EXPECT_TRUE(panel->GetCombo()->isEnabled());
    EXPECT_TRUE(panel->Strip()->GetDisplayModeBtn()->isEnabled());
    EXPECT_EQ(panel->GetCombo()->currentIndex(), 0) << "the chart's current report";
    const Table first = tableOf(Grid());
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first.front().size(), 2);
    EXPECT_FALSE(panel->Link()->isVisible());
    const QString undoBefore = UndoText();

    Choose(1);
    EXPECT_EQ(ReportName(CurrentReport()), QString::fromLatin1(kSecondReport));
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Select report"));
    const Table second = tableOf(Grid());
    EXPECT_TRUE(second != first) << "the grid shows the second report";
    EXPECT_EQ(ReportName(Grid().GetReport()), QString::fromLatin1(kSecondReport));

    ASSERT_TRUE(main->SendCommand(CFrameToolbarHooks::kUndoCommand));
    Settle();
    EXPECT_EQ(ReportName(CurrentReport()), QString::fromLatin1(kFirstReport));
    EXPECT_EQ(panel->GetCombo()->currentIndex(), 0) << "the list follows the undo";
    EXPECT_TRUE(tableOf(Grid()) == first);
    EXPECT_EQ(UndoText(), undoBefore) << "one step, taken back whole";
}

TEST_F(ReportsPanelProgram, TheDisplayModesFollowTheSelectionAsEachAsks)
{
    const std::vector<CPosition *> boxes = Boxes();
    ASSERT_GE(boxes.size(), 6u);
    struct Row
    {
        const char *name;
        std::uint32_t mode;
        bool followsSelection;
    };
    const Row rows[] = {
        {"selection only", CReportPanel::cmdModeSelectionOnly, true},
        {"entire chart", CReportPanel::cmdModeEntireChart, false},
        {"all records", CReportPanel::cmdModeAllRecords, false},
        {"orphans", CReportPanel::cmdModeOrphans, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        view->ClearSelection(true, true, false);
        Settle();
        ASSERT_TRUE(panel->RunCommand(row.mode));
        EXPECT_TRUE(panel->IsCommandChecked(row.mode));
        Select(boxes[2]);
        const Table one = tableOf(Grid());
        Select(boxes[4]);
        const Table other = tableOf(Grid());
        if (row.followsSelection) {
            EXPECT_TRUE(one != other) << "every selection fills again";
            EXPECT_EQ(long(other.size()) - 1, 1) << "the one box selected";
        } else {
            EXPECT_TRUE(one == other) << "a selection leaves the rows";
        }
    }
    // Entire chart: every box of the chart; the other chart shows its own boxes.
    ASSERT_TRUE(panel->RunCommand(CReportPanel::cmdModeEntireChart));
    EXPECT_EQ(DataRows(), long(boxes.size()));
    EXPECT_EQ(panel->DisplayModeText(), QStringLiteral("Entire chart"));
    // The other chart: its current report is listed and shown again.
    ASSERT_TRUE(tabs->ActivateTab(1));
    Settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->GetChart() == tabs->PageView(1)->GetXChart(); },
                                3000));
    Settle();
    EXPECT_EQ(ReportName(Grid().GetReport()), QString::fromLatin1(kFirstReport));
    EXPECT_GT(DataRows(), 1);
}

TEST_F(ReportsPanelProgram, DynamicWithTheLimitAndNothingSelectedCoversTheSubChart)
{
    view->ClearSelection(true, true, false);
    Settle();
    ASSERT_TRUE(panel->RunCommand(CReportPanel::cmdModeDynamic) ||
                panel->IsCommandChecked(CReportPanel::cmdModeDynamic));
    ASSERT_NE(panel->Objects(), nullptr);
    EXPECT_EQ(panel->Objects()->GetCount(), 0u) << "without the limit: nothing handed on";
    ASSERT_TRUE(panel->RunCommand(CReportPanel::cmdLimitToSubChart));
    EXPECT_TRUE(panel->isLimitToSubchart());
    EXPECT_EQ(panel->DisplayModeText(), QStringLiteral("Dynamic (Limit to sub-chart)"));
    Select(Boxes()[1]);
    EXPECT_EQ(DataRows(), BranchSize(Boxes()[1]) + 1)
        << "a selected box: its branch and, as the report lists the levels above, its manager";
    view->ClearSelection(true, true, false);
    Settle();
    XPtr<XChPosition> top;
    ASSERT_TRUE(view->GetXSubChart()->GetTopPosition(&top) && top);
    ASSERT_EQ(panel->Objects()->GetCount(), 1u);
    EXPECT_EQ(panel->Objects()->Objects().front().Get(), static_cast<XObj *>(top.Get()))
        << "nothing selected: the sub-chart's top";
    EXPECT_EQ(DataRows(), long(Boxes().size())) << "the sub-chart's boxes";
    EXPECT_FALSE(panel->IsCommandEnabled(CReportPanel::cmdLimitToSubChart) &&
                 !panel->IsCommandChecked(CReportPanel::cmdLimitToSubChart));
}

TEST_F(ReportsPanelProgram, EdgeCases)
{
    struct Row
    {
        const char *name;
        std::function<void()> run;
    };
    const long stepsBefore = document->GetModel().GetProject() ? 0 : 0;
    (void)stepsBefore;
    const Row rows[] = {
        {"the current report chosen again issues no step",
         [&] {
             const QString before = UndoText();
             Choose(0);
             EXPECT_EQ(UndoText(), before);
             EXPECT_EQ(ReportName(CurrentReport()), QString::fromLatin1(kFirstReport));
         }},
        {"five queued shown-grid requests make one change with the last request",
         [&] {
             Settle();
             const int runs = panel->ShowGridRuns();
             panel->PostShowGrid(false, true);
             panel->PostShowGrid(true, false);
             panel->PostShowGrid(false, false);
             panel->PostShowGrid(false, true);
             panel->PostShowGrid(true, false);
             Settle();
             EXPECT_EQ(panel->ShowGridRuns(), runs + 1);
             EXPECT_TRUE(Grid().isVisible());
             EXPECT_FALSE(panel->Link()->isVisible());
         }},
        {"a step of another project is ignored",
         [&] {
             const Table before = tableOf(Grid());
             EXPECT_TRUE(reportInAnotherProject(static_cast<XIFHolder *>(app.get())));
             Settle();
             EXPECT_EQ(Listed().size(), 2);
             EXPECT_TRUE(tableOf(Grid()) == before);
         }},
        {"the report shown deleted by a step: the other listed and shown; undo brings it back",
         [&] {
             XChReport *shown = Grid().GetReport();
             ASSERT_EQ(ReportName(shown), QString::fromLatin1(kFirstReport));
             {
                 CZTEditStep step(document->GetModel().GetProject(),
                                  EZTEditAction::SelectReport);
                 step.Execute(XCommand(ckDelete, nullptr, static_cast<XObj *>(shown)));
             }
             Settle();
             EXPECT_EQ(Listed(), QStringList{QString::fromLatin1(kSecondReport)});
             EXPECT_EQ(ReportName(Grid().GetReport()), QString::fromLatin1(kSecondReport));
             ASSERT_TRUE(main->SendCommand(CFrameToolbarHooks::kUndoCommand));
             Settle();
             EXPECT_EQ(Listed().size(), 2);
         }},
        {"every report hidden: an empty disabled list and the link",
         [&] {
             CZTEditStep step(document->GetModel().GetProject(), EZTEditAction::SelectReport);
             for (XChReport *report : {Grid().GetReport(), CurrentReport()}) {
                 (void)report;
             }
             XPtr<XIterator> reports;
             dynamic_cast<XChProject *>(document->GetModel().GetProject())->GetReports(&reports);
             reports->Reset();
             XPtr<XObj> next;
             while (reports->Next(next)) {
                 XPropAuto<CReportStyleProp> hidden(CReportStyle::mExtraFlag);
                 hidden.m_extraFlag = 1;
                 step.Execute(XCommand(next.Get(), &hidden));
             }
             step.End();
             Settle();
             EXPECT_EQ(panel->GetCombo()->count(), 0);
             EXPECT_FALSE(panel->GetCombo()->isEnabled());
             EXPECT_FALSE(panel->Strip()->GetDisplayModeBtn()->isEnabled());
             EXPECT_FALSE(Grid().isVisible());
             EXPECT_TRUE(panel->Link()->isVisible());
             EXPECT_FALSE(panel->IsCommandEnabled(CReportPanel::cmdCopy));
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        row.run();
    }
}

TEST_F(ReportsPanelProgram, CopyPutsTheTableOnTheClipboardAsHtmlAndText)
{
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(panel->RunCommand(CReportPanel::cmdCopy));
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const Table table = tableOf(Grid());
    ASSERT_GE(table.size(), 2u);
    EXPECT_TRUE(data->hasHtml());
    EXPECT_TRUE(data->text().contains(table[1][0])) << data->text().toStdString();
    EXPECT_TRUE(data->html().contains(table[1][0]));
}

TEST_F(ReportsPanelProgram, SendToExcelWritesTheReportAsAWorkbookTheDesktopOpens)
{
    QTemporaryDir cache;
    ASSERT_TRUE(cache.isValid());
    const QByteArray former = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    CRecordingLauncher launcher;
    ILinkLauncher *formerLauncher = SetWorkbookLauncher(&launcher);
    QGuiApplication::clipboard()->setText(QStringLiteral("held before"));
    const bool sent = panel->RunCommand(CReportPanel::cmdSendToExcel);
    SetWorkbookLauncher(formerLauncher);
    qputenv("XDG_CACHE_HOME", former);
    ASSERT_TRUE(sent);
    ASSERT_EQ(launcher.opened.size(), 1);
    const QString cells = workbookCells(launcher.firstFile());
    const Table table = tableOf(Grid());
    ASSERT_GE(table.size(), 3u);
    EXPECT_TRUE(cells.contains(table[0].join(QLatin1Char('\t')))) << cells.toStdString();
    EXPECT_TRUE(cells.contains(table[1].join(QLatin1Char('\t')))) << cells.toStdString();
    EXPECT_TRUE(cells.contains(table.back().join(QLatin1Char('\t'))));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("held before"));
}

} // namespace kvx::test::ReportsPanelProgramTest

namespace kvx::test::ReportsPanelProgramTest {

TEST_F(ReportsPanelProgram, TheManagersAnswerIsSelectedAndANullAnswerLeavesTheSelection)
{
    XPtr<CScriptedManager> manager(new CScriptedManager);
    CReportPanel own(nullptr, manager.Get());
    ASSERT_TRUE(own.doCreate(app.get(), nullptr));
    own.resize(300, 400);
    own.show();
    own.OnSelectionChanged(nullptr, view);
    Settle();
    ASSERT_EQ(own.GetCombo()->count(), 2);
    ASSERT_EQ(own.GetCombo()->currentIndex(), 0);
    XChReport *first = own.Grid()->GetReport();
    auto *second = static_cast<XChReport *>(own.GetCombo()->itemData(1).value<void *>());
    EXPECT_TRUE(manager->commands.empty()) << "the chart's current report: no step";
    struct Row
    {
        const char *name;
        std::uint32_t command;
        int action;
        XChReport *answer;
        int selectedAfter;
        std::size_t stepsAfter;
    };
    const Row rows[] = {
        {"manage, no answer", CReportPanel::cmdManageReports, IReportManager::eManageReports,
         nullptr, 0, 0},
        {"edit, an answer not used", CReportPanel::cmdEditReport, IReportManager::eEditReport,
         second, 0, 0},
        {"manage, the second report", CReportPanel::cmdManageReports,
         IReportManager::eManageReports, second, 1, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        manager->answer = row.answer;
        const std::size_t asked = manager->actions.size();
        ASSERT_TRUE(own.RunCommand(row.command));
        Settle();
        ASSERT_EQ(manager->actions.size(), asked + 1);
        EXPECT_EQ(manager->actions.back().first, row.action);
        EXPECT_EQ(manager->actions.back().second, first) << "the report shown";
        EXPECT_EQ(own.GetCombo()->currentIndex(), row.selectedAfter);
        EXPECT_EQ(manager->commands.size(), row.stepsAfter);
    }
    ASSERT_EQ(manager->commands.size(), 1u);
    EXPECT_EQ(manager->commands[0].first, int(ckMoveTo));
    EXPECT_EQ(manager->commands[0].second, QStringLiteral("Select report"));
}

TEST_F(ReportsPanelProgram, IdentifyFieldsOpensTheChartsFieldMappingKeptAsOneStep)
{
    std::vector<std::uint32_t> buttons;
    for (int i = 0; i < panel->ToolBar()->GetButtonsCount(); ++i)
        buttons.push_back(panel->ToolBar()->GetButtonCommand(i));
    EXPECT_EQ(std::count(buttons.begin(), buttons.end(), CReportPanel::cmdIdentifyFields), 1);
    ASSERT_TRUE(panel->IsCommandEnabled(CReportPanel::cmdIdentifyFields));
    const QString undoBefore = UndoText();
    struct Case
    {
        const char *name;
        QDialogButtonBox::StandardButton press;
        bool stored;
    };
    const Case cases[] = {
        {"cancelled", QDialogButtonBox::Cancel, false},
        {"confirmed", QDialogButtonBox::Ok, true},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        int opened = 0;
        prompter.OnModal([&](QDialog &shown) {
            ASSERT_NE(dynamic_cast<CIdentifyFieldsDlg *>(&shown), nullptr) << "Identify Fields";
            ++opened;
            auto *box = shown.findChild<QDialogButtonBox *>();
            ASSERT_NE(box, nullptr);
            box->button(each.press)->click();
        });
        EXPECT_EQ(panel->RunCommand(CReportPanel::cmdIdentifyFields), each.stored);
        prompter.OnModal({});
        Settle();
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(UndoText(), each.stored ? QStringLiteral("Undo Field Mapping") : undoBefore);
    }

    // With another chart active, asked for this chart's fields, nothing opens in either.
    IMapedFieldsEdit *edit = app->Services().Find<IMapedFieldsEdit>();
    ASSERT_NE(edit, nullptr);
    const QString undoAfter = UndoText();
    ASSERT_TRUE(main->SendCommand(nmCommand::kFileNew));
    Settle();
    ASSERT_NE(app->ActiveChartDocument(), document);
    int opened = 0;
    prompter.OnModal([&](QDialog &shown) {
        ++opened;
        shown.reject();
    });
    EXPECT_FALSE(edit->MapFields(document->GetXProject()));
    EXPECT_FALSE(edit->MapFields(nullptr));
    prompter.OnModal({});
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(UndoText(), undoAfter);
}

TEST_F(ReportsPanelProgram, TheGridIsFilledAgainForTheStepsItsRowsReadAndNoOthers)
{
    ASSERT_TRUE(panel->RunCommand(CReportPanel::cmdModeEntireChart));
    Settle();
    const std::vector<CPosition *> boxes = Boxes();
    ASSERT_GE(boxes.size(), 3u);
    CPosition *box = boxes.back();
    // The value of `box` the grid shows: its first field whose text is in a cell.
    XPtr<XChPerson> person;
    ASSERT_TRUE(box->Record()->GetPerson(&person) && person);
    CPerson *own = person->AsDataUnknown()->AsPerson();
    XPtr<XObj> shownValue;
    const auto cells = [&] {
        QStringList all;
        for (const QStringList &row : tableOf(Grid()))
            all << row;
        return all;
    };
    for (int id = 0; id < 64 && !shownValue; ++id) {
        XPtr<XObj> value;
        const QString text = ReportControl::ReportObjectValues::CellText(box, id);
        if (own->GetFieldValue(id, &value) && value && !text.isEmpty() && cells().contains(text))
            shownValue = value;
    }
    ASSERT_TRUE(shownValue) << "a value of the box in the grid";
    XProject *project = document->GetModel().GetProject();
    struct Case
    {
        const char *name;
        std::function<void()> step;
        bool fills;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"a box's value written", [&] {
             XVariant name;
             name.SetText(QStringLiteral("Ruth Okafor"));
             CZTEditStep step(project, EZTEditAction::ChangeText);
             ASSERT_EQ(step.Execute(XCommand(shownValue.Get(), name)), 0);
         },
         true, [&] { EXPECT_TRUE(cells().contains(QStringLiteral("Ruth Okafor"))); }},
        {"a box deleted", [&] {
             nmZTUI::View::CXObjList gone;
             gone.AddTail(static_cast<XObj *>(static_cast<XChPosition *>(box)));
             ASSERT_TRUE(document->GetModel().DeleteObjects(&gone, nullptr, nullptr));
         },
         true, [&] {
             EXPECT_EQ(DataRows(), long(boxes.size()) - 1);
             EXPECT_FALSE(cells().contains(QStringLiteral("Ruth Okafor")));
         }},
        {"the deletion undone",
         [&] { ASSERT_TRUE(main->SendCommand(CFrameToolbarHooks::kUndoCommand)); }, true,
         [&] { EXPECT_EQ(DataRows(), long(boxes.size())); }},
        {"a text row added to the summary", [&] {
             XPtr<XIterator> summaries;
             dynamic_cast<XChProject *>(project)->GetSummaries(&summaries);
             ASSERT_TRUE(summaries);
             summaries->Reset();
             XPtr<XObj> first;
             ASSERT_TRUE(summaries->Next(first));
             XPtr<XSummary> copy = XSummary::Load(XPtr<XChSummary>(first.Get()).Get());
             ASSERT_TRUE(copy);
             copy->Items().emplace_back(new XSummaryItem(nullptr, project, copy->Items()));
             copy->SetModified();
             CZTEditStep step(project, EZTEditAction::EditSummary);
             ASSERT_TRUE(copy->Save(project));
         },
         false, [] {}},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        const Table before = tableOf(Grid());
        const int fills = panel->UpdateFills();
        each.step();
        Settle();
        EXPECT_EQ(panel->UpdateFills(), fills + (each.fills ? 1 : 0));
        if (!each.fills) {
            EXPECT_TRUE(tableOf(Grid()) == before);
        }
        each.check();
    }
}

TEST_F(ReportsPanelProgram, F1InsideEachPanelOpensItsOwnTopicAndElsewhereTheWindowsIndex)
{
    // The main window's F1 is a shortcut of its own; inside a panel with a topic the key is
    // the panel's.
    ASSERT_TRUE(main->SendCommand(nmCommand::kPanelSummary));
    ASSERT_TRUE(main->SendCommand(nmCommand::kPanelComments));
    const struct
    {
        unsigned palette;
        int topic;
    } rows[] = {
        {CReportPanel::kPaletteId, CReportPanel::kHelpTopic},
        {CSummaryPanel::kPaletteId, CSummaryPanel::kHelpTopic},
        {CCommentPanel::kPaletteId, int(CCommentPanel::kHelpTopic)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.palette);
        CZTPalette *palette = main->GetPanel(row.palette);
        ASSERT_NE(palette, nullptr);
        main->ShowPalette(row.palette, true);
        QWidget *inside = palette->GetPaletteWnd();
        ASSERT_NE(inside, nullptr);
        // The deepest focusable child: the list or grid the user works in.
        for (QWidget *child : inside->findChildren<QWidget *>())
            if (child->focusPolicy() != Qt::NoFocus && child->isVisible())
                inside = child;
        inside->activateWindow();
        inside->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return inside->hasFocus(); }, 2000));
        CRecordingHelpService help;
        QTest::keyClick(inside, Qt::Key_F1);
        EXPECT_EQ(help.asked, (std::vector<std::string>{"topic " + std::to_string(row.topic)}));
    }
    CRecordingHelpService help;
    ASSERT_TRUE(main->SendCommand(nmCommand::kHelpIndex));
    ASSERT_EQ(help.asked.size(), 1u);
    for (const auto &row : rows)
        EXPECT_NE(help.asked[0], "topic " + std::to_string(row.topic))
            << "the window's own help is its index, no panel's topic";
}

} // namespace kvx::test::ReportsPanelProgramTest
