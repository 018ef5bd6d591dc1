// The program's own main window with a chart open: the active chart view is the view of the
// tab shown, wherever the program looks for it (the application, the libraries, the command
// route, the selection notices, the save of a template, the workspace); every level of the
// command route carries its commands out through the window's actions, a command's key among
// them. (The walk of every command the program names: ProgramCommandWalkTest.)

#include "ProgramFrameTestSupport.h"

#include "Corvalin/Undo/Doing.h"
#include "Panovex/Notify/NotifyElement.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/Tabs/ZTExtTabOneNoteWnd.h"
#include "Platform/Registry/AppProfile.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/Pages/FakePrinterDevice.h"
#include "Tessarin/Pages/PrintHelper.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewScroll.h"
#include "ZentrelClient/Frame/ChartGridRuler.h"

#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtPrintSupport/QPrintDialog>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::ProgramFrameTest {

using nmZTUI::Commands::CCommandRoute;

class ProgramFrame : public CProgramFrameFixture
{};

/// An observer of the application, as a panel listening for selection notices is.
class CSelectionListener final : public INotifyElement
{
public:
    void OnSelectionChanged(ISelectionChange *, CZTView *view) override { views.push_back(view); }
    std::vector<CZTView *> views;
};

/// The name of the newest undo step of `project`; empty without one.
QString newestUndoName(XProject *project)
{
    auto *chart = dynamic_cast<XChProject *>(project);
    XPtr<XIterator> steps;
    XPtr<XObj> newest;
    if (!chart || !chart->GetUndoSteps(&steps) || !steps || !steps->Next(newest))
        return {};
    auto *doing = dynamic_cast<XChDoing *>(newest.Get());
    return doing && doing->GetName() ? QString::fromUtf16(doing->GetName()) : QString();
}

TEST_F(ProgramFrame, TheActiveViewIsTheViewOfTheTabShown)
{
    for (const int page : {0, 1, 0}) {
        SCOPED_TRACE(page);
        CZTView *shown = ShowPage(page);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(app->GetActiveZTView(), shown);
        EXPECT_EQ(app->getActiveZTView(), shown) << "the libraries ask through the application";
        EXPECT_TRUE(document->ShowsView(shown)) << "the document's current view follows";
        // The route's view level is that view: its print command is the view's.
        EXPECT_EQ(main->CommandRoute().HandlingStep(nmCommand::kFilePrint), CCommandRoute::stView);
    }
    // On another document's frame, that frame's shown view.
    CZentrelDoc *other = app->OnFileNew();
    ASSERT_NE(other, nullptr);
    CChildFrame *otherFrame = other->CollectChildFrames().front();
    main->MdiArea()->setActiveSubWindow(otherFrame);
    EXPECT_EQ(app->GetActiveZTView(), otherFrame->GetActiveView());
    EXPECT_NE(app->GetActiveZTView(), nullptr);
}

TEST_F(ProgramFrame, SelectionNoticesOfTheShownViewReachAListeningObserver)
{
    CSelectionListener listener;
    listener.Attach(app.get());
    for (const int page : {0, 1}) {
        SCOPED_TRACE(page);
        CZTView *shown = ShowPage(page);
        ASSERT_NE(shown, nullptr);
        listener.views.clear();
        // The user selects the top box: the frame's command, through its action.
        ASSERT_TRUE(main->SendCommand(nmCommand::kSelectTopBox));
        CZTBox *top = shown->Scrolling().FindTopMostBox();
        ASSERT_NE(top, nullptr);
        ASSERT_NE(shown->GetSelection(), nullptr);
        EXPECT_EQ(shown->GetSelection()->GetActiveBox(), top);
        ASSERT_FALSE(listener.views.empty()) << "the observer heard of the selection";
        EXPECT_TRUE(std::all_of(listener.views.begin(), listener.views.end(),
                                [shown](CZTView *view) { return view == shown; }));
    }
    listener.Detach();
}

TEST_F(ProgramFrame, TheSaveAndTheWorkspaceFindTheShownView)
{
    // A template is made from the shown view's chart.
    ShowPage(1);
    const QString templatePath = folder.filePath(QStringLiteral("from-the-view.ztxt"));
    EXPECT_TRUE(document->OnSaveDocument(templatePath.toStdWString().c_str()));
    EXPECT_TRUE(QFileInfo(templatePath).size() > 0);
    // The workspace keeps the chart of the view shown as the one to open next time.
    ASSERT_TRUE(app->SaveWorkspace());
    EXPECT_EQ(zt::platform::getProfileString(QStringLiteral("Options"),
                                             QStringLiteral("LastOpened")),
              document->GetPathName());
    EXPECT_FALSE(document->GetPathName().isEmpty());
}

TEST_F(ProgramFrame, EachLevelOfTheRouteCarriesItsCommandsOutThroughTheWindowsActions)
{
    CZTView *shown = ShowPage(0);
    ASSERT_NE(shown, nullptr);
    CFakePrinterDevice printer;
    IPrinterDevice *formerPrinter = CPrintHelper::SetApplicationDevice(&printer);
    int printDialogs = 0;
    prompter.OnModal([&printDialogs](QDialog &dialog) {
        printDialogs += dynamic_cast<QPrintDialog *>(&dialog) != nullptr;
        dialog.reject();
    });
    const std::size_t documents = app->GetDocuments().size();
    const struct
    {
        std::uint32_t command;
        CCommandRoute::EStep step;
        std::function<bool()> done;
    } rows[] = {
        {nmCommand::kFilePrint, CCommandRoute::stView, [&] { return printDialogs == 1; }},
        {nmCommand::kZoomIn, CCommandRoute::stViewKeeper,
         [&, before = shown->GetZoomLevel()] { return shown->GetZoomLevel() > before; }},
        {nmCommand::kFitToWindow, CCommandRoute::stViewKeeper,
         [&] { return main->CommandRoute().State(nmCommand::kFitToWindow).m_nCheck == 1; }},
        {nmCommand::kShowRuler, CCommandRoute::stDocument,
         [&] {
             return tabs->RulersShown() &&
                    newestUndoName(document->GetProject()) == QStringLiteral("Show Ruler");
         }},
        {nmCommand::kSelectTopBox, CCommandRoute::stFrame,
         [&] {
             return shown->GetSelection() &&
                    shown->GetSelection()->GetActiveBox() == shown->Scrolling().FindTopMostBox();
         }},
        {nmCommand::kNewOrgChart, CCommandRoute::stApplication,
         [&] { return app->GetDocuments().size() == documents + 1; }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(nmCommand::findCommand(row.command)->name);
        main->MdiArea()->setActiveSubWindow(frame);
        EXPECT_EQ(main->CommandRoute().HandlingStep(row.command), row.step);
        EXPECT_TRUE(main->SendCommand(row.command));
        EXPECT_TRUE(row.done());
    }
    // The ruler's second press hides them again, one more step.
    main->MdiArea()->setActiveSubWindow(frame);
    ASSERT_TRUE(main->SendCommand(nmCommand::kShowRuler));
    EXPECT_FALSE(tabs->RulersShown());
    EXPECT_EQ(newestUndoName(document->GetProject()), QStringLiteral("Hide Ruler"));
    EXPECT_EQ(main->CommandRoute().State(nmCommand::kShowRuler).m_nCheck, 0);
    // The active view's select tool is the controller's level of the route.
    EXPECT_NE(CActiveViewProvider::ActiveControllerCommands(main), nullptr);
    CPrintHelper::SetApplicationDevice(formerPrinter);
}

/// The keys a widget is given, caught before it handles them.
class CKeyCatcher final : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            keys.push_back(static_cast<QKeyEvent *>(event)->keyCombination());
        return false;
    }
    std::vector<QKeyCombination> keys;
};

TEST_F(ProgramFrame, ACommandsKeyReachesItThroughTheWindowsAction)
{
    CZTView *shown = ShowPage(0);
    ASSERT_NE(shown, nullptr);
    int printDialogs = 0;
    prompter.OnModal([&printDialogs](QDialog &dialog) {
        printDialogs += dynamic_cast<QPrintDialog *>(&dialog) != nullptr;
        dialog.reject();
    });
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    shown->setFocus();
    // The control the key is for: the view when it has the focus, else the window itself.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : main;
    CKeyCatcher catcher;
    target->installEventFilter(&catcher);
    const QKeyCombination print(Qt::ControlModifier, Qt::Key_P);
    const struct
    {
        const char *what;
        QKeyCombination key;
        bool printer;
        int dialogs;
        bool toTheView;
    } rows[] = {
        {"print without a printer: the print dialog, which offers the PDF file", print, false,
         1, false},
        {"print with a printer", print, true, 1, false},
        {"F1 on the view: the key goes on to the control", QKeyCombination(Qt::Key_F1), true, 0,
         true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        CFakePrinterDevice printer;
        IPrinterDevice *former =
            CPrintHelper::SetApplicationDevice(row.printer ? &printer : nullptr);
        const CPrintHelper::PrinterFinder formerFinder = CPrintHelper::SetPrinterFinder(
            []() -> std::unique_ptr<IPrinterDevice> { return {}; });
        printDialogs = 0;
        catcher.keys.clear();
        // A command's key needs the window active; a dialog of the row before took the
        // activation with it.
        if (row.dialogs) {
            main->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        }
        QTest::keyClick(target, row.key.key(), row.key.keyboardModifiers());
        EXPECT_EQ(printDialogs, row.dialogs);
        EXPECT_EQ(std::count(catcher.keys.begin(), catcher.keys.end(), row.key),
                  row.toTheView ? 1 : 0);
        CPrintHelper::SetPrinterFinder(formerFinder);
        CPrintHelper::SetApplicationDevice(former);
    }
    target->removeEventFilter(&catcher);
}

} // namespace kvx::test::ProgramFrameTest
