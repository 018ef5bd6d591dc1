// The chart document's commands in the program's own window, each sent through the window's
// action as a key or a menu sends it: the view options the chart keeps (one named undo step
// each way, the check mark following), a new chart from the insert tab (no dialog) and from
// the command (the new-chart dialog), and Discard changes (the saved chart back, the views
// told before and after, each page on the sub-chart it showed; refused for a chart without a
// file; a file that can no longer be read keeps the open chart).

#include "ProgramFrameTestSupport.h"
#include "UndoStepsSupport.h"

#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Undo/Doing.h"
#include "Corvalin/tests/support/ProjectComparer.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewScroll.h"
#include "ZentrelClient/Document/NewChartDialog.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Texts/DocumentCommandTexts.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test::DocumentCommandsTest {

class DocumentCommands : public CProgramFrameFixture
{
protected:
    void TearDown() override
    {
        // The messages a test expects are checked by the test itself.
        for (const zt::test::RecordingPrompter::Prompt &prompt : prompter.Prompts())
            if (!expectMessages)
                ADD_FAILURE() << "a message: " << prompt.text.toStdString();
        if (app) {
            app->ExitInstance();
            app.reset();
        }
        zt::platform::writeProfileString(QStringLiteral("Options"), QStringLiteral("LastOpened"),
                                         QString());
        zt::platform::setProfileRegistryKey({}, {});
    }

    /// The command through the window's action, as its key sends it; whether it ran.
    bool Press(std::uint32_t command)
    {
        main->MdiArea()->setActiveSubWindow(frame);
        return main->SendCommand(command);
    }
    nmZTUI::Commands::CCmdUIState State(std::uint32_t command)
    {
        main->MdiArea()->setActiveSubWindow(frame);
        return main->CommandRoute().State(command);
    }
    /// The differences between the document's chart and the chart file at `path`, outside
    /// the dates a save and an open give.
    std::vector<std::string> DifferencesFrom(const QString &other)
    {
        const QString copy = folder.filePath(QStringLiteral("document-now.ztx"));
        QFile::remove(copy);
        if (!document->SaveTemporaryCopy(copy))
            return {"the document's chart could not be written"};
        CProgramFrameWriterApp host;
        XPtr<CProject> now = engineRead(&host, copy);
        XPtr<CProject> then = engineRead(&host, other);
        if (!now || !then)
            return {"a chart did not read"};
        std::vector<std::string> differences =
            CProjectComparer::Differences(*now, *then, CComparerDrops::SaveAndOpenDates());
        now->ClearHistory(true, true);
        then->ClearHistory(true, true);
        return differences;
    }

    bool expectMessages = false;
};

TEST_F(DocumentCommands, EachViewOptionIsOneNamedStepEachWayAndItsCheckFollows)
{
    const struct
    {
        std::uint32_t command;
        const char *shown;
        const char *hidden;
    } rows[] = {
        {nmCommand::kHiddenBoxes, "Show hidden boxes", "Do not show hidden boxes"},
        {nmCommand::kHiddenLines, "Show hidden lines", "Do not show hidden lines"},
        {nmCommand::kHiddenFields, "Show hidden fields", "Do not show hidden fields"},
        // The program answers the engine as the full application: its page lines switch.
        {nmCommand::kPageLines, "Show page lines", "Hide page lines"},
        {nmCommand::kSymbols, "Show symbols", "Do not show symbols"},
        {nmCommand::kShowGrid, "Show Grid", "Hide Grid"},
        {nmCommand::kShowRuler, "Show Ruler", "Hide Ruler"},
        {nmCommand::kShowComments, "Show Comments", "Show Comments"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(nmCommand::findCommand(row.command)->name);
        EXPECT_EQ(main->CommandRoute().HandlingStep(row.command),
                  nmZTUI::Commands::CCommandRoute::stDocument);
        EXPECT_FALSE(nmCommand::commandKey(row.command).isEmpty()) << "a key reaches it";
        ASSERT_TRUE(State(row.command).m_bEnabled);
        const bool shownBefore = State(row.command).m_nCheck == 1;
        const std::size_t stepsBefore = undoNames(document->GetProject()).size();
        for (const bool expectShown : {!shownBefore, shownBefore}) {
            ASSERT_TRUE(Press(row.command));
            EXPECT_EQ(State(row.command).m_nCheck, expectShown ? 1 : 0);
            const std::vector<QString> names = undoNames(document->GetProject());
            ASSERT_FALSE(names.empty());
            EXPECT_EQ(names.front(), QString::fromLatin1(expectShown ? row.shown : row.hidden));
        }
        EXPECT_EQ(undoNames(document->GetProject()).size(), stepsBefore + 2)
            << "one step each press";
        EXPECT_TRUE(document->IsModified());
    }
    // The ruler's frames follow the chart.
    ASSERT_TRUE(Press(nmCommand::kShowRuler));
    EXPECT_EQ(tabs->RulersShown(), State(nmCommand::kShowRuler).m_nCheck == 1);
}

TEST_F(DocumentCommands, AViewOptionsKeyReachesItsCommand)
{
    ShowPage(0);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : main;
    const bool gridBefore = State(nmCommand::kShowGrid).m_nCheck == 1;
    QTest::keyClick(target, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(State(nmCommand::kShowGrid).m_nCheck == 1, !gridBefore);
    const std::vector<QString> names = undoNames(document->GetProject());
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), gridBefore ? QStringLiteral("Hide Grid") : QStringLiteral("Show Grid"));
    // The window's undo key takes the step back, its redo key brings it again.
    const QKeySequence undo(QKeySequence::Undo), redo(QKeySequence::Redo);
    ASSERT_FALSE(undo.isEmpty());
    QTest::keySequence(target, undo);
    QCoreApplication::processEvents();
    EXPECT_EQ(State(nmCommand::kShowGrid).m_nCheck == 1, gridBefore);
    EXPECT_EQ(undoNames(document->GetProject()).size(), names.size() - 1);
    QTest::keySequence(target, redo);
    QCoreApplication::processEvents();
    EXPECT_EQ(State(nmCommand::kShowGrid).m_nCheck == 1, !gridBefore);
}

TEST_F(DocumentCommands, HiddenBoxesTwiceLeavesTheChartAsItWas)
{
    ASSERT_TRUE(Press(nmCommand::kHiddenBoxes));
    ASSERT_TRUE(Press(nmCommand::kHiddenBoxes));
    const std::vector<QString> names = undoNames(document->GetProject());
    ASSERT_GE(names.size(), 2u);
    EXPECT_NE(names[0], names[1]);
    EXPECT_EQ(DifferencesFrom(path), std::vector<std::string>{});
}

TEST_F(DocumentCommands, InsertTabMakesTheChartWithoutADialogTheCommandAsksThroughIt)
{
    ShowPage(0);
    const int pagesBefore = tabs->GetPageCount();
    // The user clicks the insert tab: the chart is made at once, its tab shown.
    ASSERT_TRUE(tabs->IsInsertPage(pagesBefore - 1));
    ASSERT_TRUE(tabs->ActivateTab(pagesBefore - 1));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(prompter.ModalRuns(), 0) << "no dialog from the insert tab";
    ASSERT_EQ(tabs->GetPageCount(), pagesBefore + 1);
    int shown = -1;
    tabs->GetActiveTab(shown);
    ASSERT_GE(shown, 0);
    EXPECT_EQ(CZTChildTabWnd::ChartDisplayName(tabs->PageChart(shown)), QStringLiteral("Chart3"));
    EXPECT_TRUE(tabs->IsInsertPage(tabs->GetPageCount() - 1)) << "the insert tab stays last";
    ASSERT_FALSE(undoNames(document->GetProject()).empty());
    EXPECT_EQ(undoNames(document->GetProject()).front(), QStringLiteral("New Chart"));

    // The next request asks through the dialog: an empty name is refused and the dialog
    // stays; a name makes the chart.
    QString offered;
    prompter.OnModal([&offered](QDialog &dialog) {
        auto *newChart = dynamic_cast<CNewChartDlg *>(&dialog);
        if (!newChart) {
            dialog.reject();
            return;
        }
        offered = newChart->NameEdit()->text();
        newChart->NameEdit()->clear();
        newChart->accept();
        EXPECT_TRUE(newChart->isVisible()) << "an empty name keeps the dialog open";
        QTest::keyClicks(newChart->NameEdit(), QStringLiteral("Sales"));
        newChart->accept();
    });
    expectMessages = true;
    ASSERT_TRUE(Press(nmCommand::kInsertNewChart));
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_EQ(offered, QStringLiteral("Chart4"));
    ASSERT_EQ(prompter.Prompts().size(), 1u);
    EXPECT_EQ(prompter.Prompts().front().text, QStringLiteral("Name is empty"));
    ASSERT_EQ(tabs->GetPageCount(), pagesBefore + 2);
    tabs->GetActiveTab(shown);
    EXPECT_EQ(CZTChildTabWnd::ChartDisplayName(tabs->PageChart(shown)), QStringLiteral("Sales"));

    // Undo takes the chart and its tab back, Redo brings both again.
    ASSERT_TRUE(document->GetModel().Undo());
    QCoreApplication::processEvents();
    EXPECT_EQ(tabs->GetPageCount(), pagesBefore + 1);
    ASSERT_TRUE(document->GetModel().Redo());
    QCoreApplication::processEvents();
    EXPECT_EQ(tabs->GetPageCount(), pagesBefore + 2);
}

TEST_F(DocumentCommands, DiscardChangesGivesTheSavedChartBackAndTellsTheViewsAroundIt)
{
    std::vector<int> hints;
    document->AddViewHintListener([&hints](int hint) { hints.push_back(hint); });
    EXPECT_FALSE(State(nmCommand::kDiscardChanges).m_bEnabled) << "nothing to discard yet";
    // The chart as saved, with the second chart's view built as it will be again.
    ShowPage(1);
    const QString saved = folder.filePath(QStringLiteral("as-saved.ztx"));
    ASSERT_TRUE(document->SaveTemporaryCopy(saved));
    ASSERT_TRUE(Press(nmCommand::kHiddenBoxes));
    ASSERT_TRUE(Press(nmCommand::kShowGrid));
    ASSERT_FALSE(DifferencesFrom(saved).empty()) << "the change is in the chart";
    ASSERT_TRUE(State(nmCommand::kDiscardChanges).m_bEnabled);
    XProject *before = document->GetProject();

    ASSERT_TRUE(Press(nmCommand::kDiscardChanges));
    EXPECT_EQ(hints, (std::vector<int>{CZentrelDoc::kAboutToReloadHint,
                                       CZentrelDoc::kReloadedHint}));
    ASSERT_NE(document->GetProject(), nullptr);
    EXPECT_NE(document->GetProject(), before) << "the chart was read again";
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(DifferencesFrom(saved), std::vector<std::string>{});
    int shown = -1;
    tabs->GetActiveTab(shown);
    EXPECT_EQ(shown, 1) << "the frame shows the tab it showed";
    EXPECT_NE(tabs->PageView(shown), nullptr);
    EXPECT_FALSE(State(nmCommand::kDiscardChanges).m_bEnabled);
}

TEST_F(DocumentCommands, DiscardChangesIsRefusedForAChartWithoutAFile)
{
    CZentrelDoc *unsaved = app->OnFileNew();
    ASSERT_NE(unsaved, nullptr);
    std::vector<int> hints;
    unsaved->AddViewHintListener([&hints](int hint) { hints.push_back(hint); });
    CChildFrame *unsavedFrame = unsaved->CollectChildFrames().front();
    main->MdiArea()->setActiveSubWindow(unsavedFrame);
    ASSERT_TRUE(main->SendCommand(nmCommand::kHiddenBoxes));
    ASSERT_TRUE(unsaved->IsModified());
    main->MdiArea()->setActiveSubWindow(unsavedFrame);
    EXPECT_FALSE(main->CommandRoute().State(nmCommand::kDiscardChanges).m_bEnabled);
    XProject *kept = unsaved->GetProject();
    EXPECT_FALSE(unsaved->Reload());
    EXPECT_EQ(unsaved->GetProject(), kept);
    EXPECT_TRUE(hints.empty()) << "the views hear nothing";
}

TEST_F(DocumentCommands, AFileThatNoLongerReadsKeepsTheOpenChartAndSaysSo)
{
    expectMessages = true;
    const struct
    {
        const char *what;
        std::function<bool()> spoil;
    } rows[] = {
        {"gone", [this] { return QFile::remove(path); }},
        {"no chart any more",
         [this] {
             QFile file(path);
             return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                    file.write("no chart at all") > 0;
         }},
    };
    // A copy of the chart as it is with the change, to compare after each refusal.
    ASSERT_TRUE(Press(nmCommand::kHiddenBoxes));
    const QString changed = folder.filePath(QStringLiteral("changed.ztx"));
    ASSERT_TRUE(document->SaveTemporaryCopy(changed));
    const QByteArray original = [this] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        {
            QFile::remove(path);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(original) > 0);
        }
        ASSERT_TRUE(row.spoil());
        const std::size_t messages = prompter.Prompts().size();
        XProject *kept = document->GetProject();
        const int pages = tabs->GetPageCount();
        EXPECT_FALSE(document->Reload());
        EXPECT_EQ(document->GetProject(), kept) << "never a document without its chart";
        EXPECT_TRUE(document->IsModified()) << "the changes are still there";
        EXPECT_EQ(tabs->GetPageCount(), pages);
        EXPECT_EQ(DifferencesFrom(changed), std::vector<std::string>{});
        ASSERT_GT(prompter.Prompts().size(), messages);
        EXPECT_TRUE(prompter.Prompts().back().text.contains(QStringLiteral("could not be read")))
            << prompter.Prompts().back().text.toStdString();
    }
}

TEST_F(DocumentCommands, RecalculateFormulasIsThereWhileRecalculationIsManual)
{
    EXPECT_EQ(main->CommandRoute().HandlingStep(nmCommand::kAutoRecalculation),
              nmZTUI::Commands::CCommandRoute::stDocument);
    EXPECT_FALSE(nmCommand::commandKey(nmCommand::kRecalculateFormulas).isEmpty());
    ASSERT_EQ(State(nmCommand::kAutoRecalculation).m_nCheck, 1) << "automatic at first";
    EXPECT_FALSE(State(nmCommand::kRecalculateFormulas).m_bEnabled);
    ASSERT_TRUE(Press(nmCommand::kAutoRecalculation));
    EXPECT_EQ(State(nmCommand::kAutoRecalculation).m_nCheck, 0);
    EXPECT_TRUE(State(nmCommand::kRecalculateFormulas).m_bEnabled);
    EXPECT_EQ(undoNames(document->GetProject()).front(),
              QStringLiteral("Change autorecalculate state"));
    EXPECT_TRUE(Press(nmCommand::kRecalculateFormulas));
    ASSERT_TRUE(Press(nmCommand::kAutoRecalculation));
    EXPECT_EQ(State(nmCommand::kAutoRecalculation).m_nCheck, 1);
    EXPECT_FALSE(State(nmCommand::kRecalculateFormulas).m_bEnabled);
    // Define Fields is the document's, there while a chart is open.
    EXPECT_EQ(main->CommandRoute().HandlingStep(nmCommand::kDefineFields),
              nmZTUI::Commands::CCommandRoute::stDocument);
    EXPECT_TRUE(State(nmCommand::kDefineFields).m_bEnabled);
}

TEST_F(DocumentCommands, HidingCommentsTakesThemOutOfTheSelection)
{
    CZTView *view = ShowPage(0);
    ASSERT_NE(view, nullptr);
    XPtr<XObj> made;
    ASSERT_TRUE(document->GetModel().InsertComment(view->Scrolling().FindTopMostBox(),
                                                   view->GetTessarin(), &made));
    QCoreApplication::processEvents();
    ASSERT_EQ(State(nmCommand::kShowComments).m_nCheck, 1) << "a new chart shows comments";
    // The user selects the top box, then its comment beside it.
    ASSERT_TRUE(main->SendCommand(nmCommand::kSelectTopBox));
    CZTSelection *selection = view->GetSelection();
    ASSERT_TRUE(selection && selection->GetActiveElement());
    IElementHost *chart = selection->GetActiveElement()->GetChart();
    ASSERT_NE(chart, nullptr);
    CZTComment *comment = chart->Finder().FindComment(dynamic_cast<CDrawing *>(made.Get()));
    ASSERT_NE(comment, nullptr) << "the view draws the new comment";
    selection->AddElement(comment);
    ASSERT_TRUE(selection->IsElementSelected(zteComment));
    ASSERT_TRUE(selection->IsElementSelected(zteBox));

    ASSERT_TRUE(Press(nmCommand::kShowComments));
    EXPECT_EQ(State(nmCommand::kShowComments).m_nCheck, 0);
    ASSERT_NE(view->GetSelection(), nullptr);
    EXPECT_FALSE(view->GetSelection()->IsElementSelected(zteComment))
        << "the hidden comment left the selection";
    EXPECT_TRUE(view->GetSelection()->IsElementSelected(zteBox)) << "the box stays selected";
    EXPECT_EQ(undoNames(document->GetProject()).front(), QStringLiteral("Show Comments"));
}

TEST_F(DocumentCommands, ShowCommentsGivesEveryCommentBackToTheChartsSwitch)
{
    CZTView *view = ShowPage(0);
    ASSERT_NE(view, nullptr);
    XPtr<XObj> made;
    ASSERT_TRUE(document->GetModel().InsertComment(view->Scrolling().FindTopMostBox(),
                                                   view->GetTessarin(), &made));
    QCoreApplication::processEvents();
    ASSERT_EQ(State(nmCommand::kShowComments).m_nCheck, 1);
    // The user hides the top box's comment alone (Hide Comment on the box).
    ASSERT_TRUE(main->SendCommand(nmCommand::kSelectTopBox));
    CZTSelection *selection = view->GetSelection();
    ASSERT_TRUE(selection && selection->GetActiveElement());
    IElementHost *chart = selection->GetActiveElement()->GetChart();
    ASSERT_NE(chart, nullptr);
    auto *drawing = dynamic_cast<CDrawing *>(made.Get());
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(State(nmCommand::kHideComment).m_bEnabled);
    ASSERT_TRUE(main->SendCommand(nmCommand::kHideComment));
    CZTComment *comment = chart->Finder().FindComment(drawing);
    ASSERT_NE(comment, nullptr);
    ASSERT_TRUE(comment->IsForceHideComment());

    // Hide Comments, then Show Comments: the chart's switch decides again, so it shows.
    for (const int check : {0, 1}) {
        ASSERT_TRUE(Press(nmCommand::kShowComments));
        EXPECT_EQ(State(nmCommand::kShowComments).m_nCheck, check);
        EXPECT_EQ(drawing->Flags() & (CDrawing::flagForceShow | CDrawing::flagForceHide), 0)
            << "the comment kept its own state";
    }
    comment = chart->Finder().FindComment(drawing);
    ASSERT_NE(comment, nullptr);
    EXPECT_FALSE(comment->IsForceHideComment());
    EXPECT_TRUE(comment->IsShown(nullptr)) << "the comment hidden alone shows with all of them";
    // The same for one shown alone while the chart hides them: hiding all hides it too.
    ASSERT_TRUE(Press(nmCommand::kShowComments));
    ASSERT_TRUE(main->SendCommand(nmCommand::kSelectTopBox));
    ASSERT_TRUE(State(nmCommand::kShowComment).m_bEnabled);
    ASSERT_TRUE(main->SendCommand(nmCommand::kShowComment));
    ASSERT_NE(drawing->Flags() & CDrawing::flagForceShow, 0);
    ASSERT_TRUE(Press(nmCommand::kShowComments));
    ASSERT_TRUE(Press(nmCommand::kShowComments));
    EXPECT_EQ(State(nmCommand::kShowComments).m_nCheck, 0);
    EXPECT_EQ(drawing->Flags() & CDrawing::flagForceShow, 0);
    comment = chart->Finder().FindComment(drawing);
    ASSERT_NE(comment, nullptr);
    EXPECT_FALSE(comment->IsShown(nullptr)) << "the comment shown alone hides with all of them";
}

} // namespace kvx::test::DocumentCommandsTest

namespace kvx::test::DocumentCommandsTest {

// Discard changes while a page shows a sub-chart below its chart's top: the page built again
// shows that sub-chart when the saved chart has it, else its own chart's first sub-chart.
TEST_F(DocumentCommands, DiscardChangesKeepsThePageOnTheSubChartItShowed)
{
    const struct
    {
        const char *what;
        bool savedWithTheBranch;
        const char *shownAfter; // null: the page chart's own first sub-chart
    } rows[] = {
        // Each row starts on the page's top sub-chart, where the row before left it.
        {"the branch was made after the save", false, nullptr},
        {"the branch is in the saved chart", true, "Branch shown"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        main->MdiArea()->setActiveSubWindow(frame);
        auto *view = dynamic_cast<CZentrelView *>(ShowPage(1));
        ASSERT_NE(view, nullptr);
        XChart *pageChart = tabs->PageChart(1);
        QString topName;
        ASSERT_TRUE(view->GetXSubChart() && view->GetXSubChart()->GetSubChartName(&topName));
        if (!row.savedWithTheBranch) {
            ASSERT_TRUE(document->DoSave(path.toStdWString().c_str(), true));
        }
        // The user splits the second chart at a box below its top and goes into the branch.
        CZTBoxList boxes;
        CControllerChart::Elements(view)->GetBoxList(&boxes, 0);
        XPtr<XChSubChart> split;
        const QString name = QStringLiteral("Branch shown");
        for (auto at = boxes.GetHeadPosition(); at && !split;) {
            CZTElement *box = boxes.GetNext(at);
            auto *position = dynamic_cast<XChPosition *>(box ? box->GetXObj() : nullptr);
            if (position && box != boxes.GetHead())
                split = document->GetModel().InsertSubChartBreak(position, 0, &name, true);
        }
        ASSERT_TRUE(split);
        ASSERT_NE(view->NavigateSubchart(split.Get(), nullptr), nullptr);
        QCoreApplication::processEvents();
        ASSERT_EQ(view->GetXSubChart(), split.Get());
        if (row.savedWithTheBranch) {
            ASSERT_TRUE(document->DoSave(path.toStdWString().c_str(), true));
        }
        ASSERT_TRUE(Press(nmCommand::kHiddenBoxes));
        ASSERT_TRUE(State(nmCommand::kDiscardChanges).m_bEnabled);

        ASSERT_TRUE(Press(nmCommand::kDiscardChanges));
        QCoreApplication::processEvents();
        int shown = -1;
        tabs->GetActiveTab(shown);
        ASSERT_EQ(shown, 1);
        auto *again = dynamic_cast<CZentrelView *>(tabs->PageView(1));
        ASSERT_NE(again, nullptr);
        ASSERT_NE(again->GetXSubChart(), nullptr);
        EXPECT_EQ(again->GetXChart(), tabs->PageChart(1)) << "the page's own chart";
        EXPECT_NE(tabs->PageChart(1), pageChart) << "read again";
        QString after;
        ASSERT_TRUE(again->GetXSubChart()->GetSubChartName(&after));
        EXPECT_EQ(after, row.shownAfter ? QString::fromLatin1(row.shownAfter) : topName);
        ASSERT_NE(again->GetTessarin(), nullptr) << "the page draws its chart";
        EXPECT_FALSE(document->IsModified());
    }
}

} // namespace kvx::test::DocumentCommandsTest
