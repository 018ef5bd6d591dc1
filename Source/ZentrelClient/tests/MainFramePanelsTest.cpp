// The main window's panels in the program's own application object: where a first run docks
// them, the show and show/hide commands and their checks, the menu of the panel tabs, the start
// page with the application behind its links, and the layout a restart finds again.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Reports/ReportPanel.h"
#include "Panovex/Reports/SummaryPanel.h"
#include "Panovex/Staging/StagingAreaPanel.h"
#include "Panovex/Tree/TreeFrame.h"
#include "Panovex/Panels/ZTPalette.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "Sharvel/Welcome/WelcomeCallBack.h"
#include "Sharvel/Welcome/WelcomeHtmlView.h"
#include "Sharvel/Welcome/WelcomePanel.h"
#include "ZentrelClient/App/ZentrelApp.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/PanelTabsMenu.h"
#include "ZentrelClient/Frame/PendingPanel.h"
#include "ZentrelClient/Frame/Templates/TemplPalette.h"
#include "ZentrelClient/Frame/ViewsPanel.h"
#include "Panovex/Persons/PersonsPanel.h"
#include "Panovex/Search/SearchFrameWnd.h"
#include "Panovex/SubCharts/ChartsViewCtrl.h"
#include "Panovex/Profile/ProfilePanel.h"
#include "ZentrelClient/tests/OptionsSupport.h"
#include "ZentrelClient/tests/ProgramFrameTestSupport.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabBar>

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test::MainFramePanelsTest {

/// The panels of the right-hand group, in tab order.
constexpr unsigned kRightGroup[] = {107, 105, 115, 104, 100, 102, 101, 108, 110, 112, 113, 114};

/// The program's application started as the program starts (a new chart), with a profile and
/// a run-time folder of its own; restarted on the same profile as a user's next run.
class MainFramePanels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        formerRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        Start();
    }
    void TearDown() override
    {
        Stop(false);
        qputenv("XDG_RUNTIME_DIR", formerRuntime);
        for (const zt::test::RecordingPrompter::Prompt &prompt : prompter.Prompts())
            ADD_FAILURE() << "a message: " << prompt.text.toStdString();
    }

    void Start()
    {
        app = std::make_unique<CZentrelApp>();
        ASSERT_TRUE(app->InitInstance());
        main = dynamic_cast<CMainFrame *>(app->GetMainWnd());
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        QCoreApplication::processEvents();
    }
    /// Ends the run; `asTheUserCloses` closes the window first (the layout is saved).
    void Stop(bool asTheUserCloses)
    {
        if (!app)
            return;
        if (asTheUserCloses && main)
            main->close();
        QCoreApplication::processEvents();
        app->ExitInstance();
        app.reset();
        main = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void Restart()
    {
        Stop(true);
        Start();
    }

    /// The dock that holds panel `id`; null without the panel.
    QDockWidget *Dock(unsigned id) const
    {
        CZTPalette *palette = main->GetPanel(id);
        QWidget *widget = palette ? palette->GetPaletteWnd() : nullptr;
        while (widget && !qobject_cast<QDockWidget *>(widget))
            widget = widget->parentWidget();
        return qobject_cast<QDockWidget *>(widget);
    }
    bool Checked(unsigned command) const
    {
        return main->CommandRoute().State(command).m_nCheck == 1;
    }
    bool Enabled(unsigned command) const
    {
        return main->CommandRoute().State(command).m_bEnabled;
    }
    /// Runs a command as a menu item does, then lets the delayed showing happen.
    void Run(unsigned command)
    {
        EXPECT_TRUE(main->SendCommand(command)) << command;
        QCoreApplication::processEvents();
    }

    CScopedOptionsProfile profile;
    zt::test::RecordingPrompter prompter;
    QTemporaryDir runtime;
    QByteArray formerRuntime;
    std::unique_ptr<CZentrelApp> app;
    CMainFrame *main = nullptr;
};

TEST_F(MainFramePanels, AFirstRunShowsTheStartPageAtTheRightWithTheOtherPanelsAsHiddenTabs)
{
    QDockWidget *start = Dock(107);
    ASSERT_NE(start, nullptr);
    EXPECT_NE(dynamic_cast<CWelcomePanel *>(main->GetPanel(107)), nullptr);
    EXPECT_TRUE(start->isVisible());
    EXPECT_EQ(main->dockWidgetArea(start), Qt::RightDockWidgetArea);
    EXPECT_FALSE(start->isFloating());
    // Docked 335 pixels wide where the window has the room; the test platform's small screen
    // (800 pixels, the ribbon's width above the charts) may leave it somewhat less.
    EXPECT_LE(start->width(), 335 + 12);
    EXPECT_GE(start->width(), 250);
    const QList<QDockWidget *> tabs = main->tabifiedDockWidgets(start);
    for (unsigned id : kRightGroup) {
        if (id == 107)
            continue;
        SCOPED_TRACE(id);
        QDockWidget *dock = Dock(id);
        ASSERT_NE(dock, nullptr);
        EXPECT_FALSE(dock->isVisible());
        EXPECT_EQ(main->dockWidgetArea(dock), Qt::RightDockWidgetArea);
        EXPECT_TRUE(tabs.contains(dock)) << "a tab of the start page's group";
        if (id == CProfilePanel::kPaletteId) {
            EXPECT_NE(dynamic_cast<CProfilePanel *>(main->GetPanel(id)), nullptr);
            continue;
        }
        if (id == CPersonsPanel::kPaletteId) {
            EXPECT_NE(dynamic_cast<CPersonsPanel *>(main->GetPanel(id)), nullptr);
            EXPECT_EQ(dock->windowTitle(), QStringLiteral("Directory"));
            continue;
        }
        if (id == CChartsViewCtrl::kPaletteId) {
            EXPECT_NE(dynamic_cast<CChartsViewCtrl *>(main->GetPanel(id)), nullptr);
            EXPECT_EQ(dock->windowTitle(), QStringLiteral("Sub-charts"));
            continue;
        }
        // The Search palette is built.
        if (id == CSearchFrameWnd::kPaletteId) {
            EXPECT_NE(dynamic_cast<CSearchFrameWnd *>(main->GetPanel(id)), nullptr);
            EXPECT_EQ(dock->windowTitle(), QStringLiteral("Search"));
            continue;
        }
        // The tree panel is built: the outline of the shown chart.
        if (dynamic_cast<CTreeFrame *>(main->GetPanel(id))) {
            EXPECT_EQ(id, CTreeFrame::kPaletteId);
            EXPECT_EQ(dock->windowTitle(), QStringLiteral("Tree"));
            continue;
        }
        // The staging area is built: the entries taken out of the chart.
        if (dynamic_cast<CStagingAreaPanel *>(main->GetPanel(id))) {
            EXPECT_EQ(id, CStagingAreaPanel::kPaletteId);
            EXPECT_EQ(dock->windowTitle(), QStringLiteral("Staging Area"));
            continue;
        }
        // The Reports and Summary panels are built.
        if (id == CReportPanel::kPaletteId) {
            EXPECT_NE(dynamic_cast<CReportPanel *>(main->GetPanel(id)), nullptr);
            EXPECT_EQ(dock->windowTitle(), QStringLiteral("Reports"));
            continue;
        }
        if (id == CSummaryPanel::kPaletteId) {
            EXPECT_NE(dynamic_cast<CSummaryPanel *>(main->GetPanel(id)), nullptr);
            EXPECT_EQ(dock->windowTitle(), QStringLiteral("Summary"));
            continue;
        }
        if (id == CTemplPalette::kPaletteId) {
            EXPECT_NE(dynamic_cast<CTemplPalette *>(main->GetPanel(id)), nullptr);
            EXPECT_EQ(dock->windowTitle(), QStringLiteral("Templates"));
            continue;
        }
        if (id == CViewsPanel::kPaletteId) {
            EXPECT_NE(dynamic_cast<CViewsPanel *>(main->GetPanel(id)), nullptr);
            EXPECT_EQ(dock->windowTitle(), QStringLiteral("Views"));
            continue;
        }
        auto *pending = dynamic_cast<CPendingPanel *>(main->GetPanel(id));
        ASSERT_NE(pending, nullptr);
        EXPECT_EQ(dock->windowTitle(), pending->GetCaption());
        EXPECT_FALSE(pending->GetCaption().isEmpty());
        EXPECT_EQ(pending->Message(), QStringLiteral("not available yet"));
    }
    QDockWidget *comments = Dock(111);
    ASSERT_NE(comments, nullptr);
    EXPECT_FALSE(comments->isVisible());
    EXPECT_EQ(main->dockWidgetArea(comments), Qt::BottomDockWidgetArea);
    EXPECT_FALSE(comments->isFloating());
    QDockWidget *photo = Dock(106);
    ASSERT_NE(photo, nullptr);
    EXPECT_FALSE(photo->isVisible());
    EXPECT_TRUE(photo->isFloating());
    // Ids without a panel make none.
    for (unsigned id : {99u, 103u, 109u, 116u})
        EXPECT_EQ(main->GetPanel(id), nullptr) << id;
    EXPECT_EQ(main->CreatePalette(103, &main->GetFramePaletteManager(), main), nullptr);
    EXPECT_EQ(main->CreatePalette(109, &main->GetFramePaletteManager(), main), nullptr);
}

TEST_F(MainFramePanels, ShowAndShowHideCommandsFollowThePanelsWithTheirChecks)
{
    struct Case
    {
        unsigned show;
        unsigned toggle;
        unsigned panel;
    };
    const Case cases[] = {
        {nmCommand::kPanelSubCharts, nmCommand::kShowHideSubcharts, 101},
        {nmCommand::kPanelDirectory, nmCommand::kShowHideDirectory, 104},
        {nmCommand::kPanelComments, nmCommand::kShowHideComments, 111},
        {nmCommand::kPanelTree, nmCommand::kShowHideTree, 110},
        {nmCommand::kPanelViews, nmCommand::kShowHideViews, 115},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.panel);
        ASSERT_NE(Dock(c.panel), nullptr);
        EXPECT_FALSE(Dock(c.panel)->isVisible());
        EXPECT_FALSE(Checked(c.toggle));
        EXPECT_TRUE(Enabled(c.show));
        Run(c.show);
        EXPECT_TRUE(Dock(c.panel)->isVisible());
        EXPECT_TRUE(Checked(c.toggle));
        Run(c.show);
        EXPECT_TRUE(Dock(c.panel)->isVisible()) << "showing a shown panel keeps it";
        Run(c.toggle);
        EXPECT_FALSE(Dock(c.panel)->isVisible());
        EXPECT_FALSE(Checked(c.toggle));
        Run(c.toggle);
        EXPECT_TRUE(Dock(c.panel)->isVisible());
        EXPECT_TRUE(Checked(c.toggle));
    }
    // The start page's two show/hide commands both follow it.
    EXPECT_TRUE(Checked(nmCommand::kShowHideWelcome));
    EXPECT_TRUE(Checked(nmCommand::kWelcomeToZentrel));
    Run(nmCommand::kWelcomeToZentrel);
    EXPECT_FALSE(Dock(107)->isVisible());
    EXPECT_FALSE(Checked(nmCommand::kShowHideWelcome));
    // A template list shows the templates panel.
    Run(nmCommand::kTemplateList2);
    EXPECT_TRUE(Dock(105)->isVisible());
}

TEST_F(MainFramePanels, ThePanelTabsMenuListsTheShowHideCommandsAndClosesTheSelectedTab)
{
    Run(nmCommand::kPanelTree);
    QTabBar *row = nullptr;
    for (QTabBar *bar : main->findChildren<QTabBar *>(Qt::FindDirectChildrenOnly))
        if (bar->isVisible() && bar->count() >= 2)
            row = bar;
    ASSERT_NE(row, nullptr) << "the right-hand group shows its tabs";
    std::unique_ptr<QMenu> menu(CPanelTabsMenu::MakeMenu(*main, row));
    ASSERT_NE(menu, nullptr);
    std::vector<unsigned> commands;
    QStringList texts;
    for (QAction *action : menu->actions()) {
        commands.push_back(action->isSeparator()
                               ? 0u
                               : action->property(nmCommand::kCommandIdProperty).toUInt());
        texts << action->text();
    }
    const std::vector<unsigned> expected = {33089, 33325, 33056, 33052, 33053, 33055, 33154,
                                            33051, 833,   33254, 33251, 12902, 33253, 0,
                                            33057};
    EXPECT_EQ(commands, expected) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Show/Hide Tree Panel")));
    // Close hides the panel of the selected tab: the tree panel, shown last.
    ASSERT_TRUE(Dock(110)->isVisible());
    QDockWidget *selected =
        reinterpret_cast<QDockWidget *>(row->tabData(row->currentIndex()).value<quintptr>());
    ASSERT_NE(selected, nullptr);
    QAction *close = menu->actions().back();
    close->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(selected->isVisible());
    // A tab row that is not the frame's panels' gives no menu.
    QTabBar foreign;
    EXPECT_EQ(CPanelTabsMenu::MakeMenu(*main, &foreign), nullptr);
}

TEST_F(MainFramePanels, TheAboutBoxClosedBuildsTheStartPageAgain)
{
    auto *panel = main->GetWelcomePanel();
    ASSERT_NE(panel, nullptr);
    const int builds = panel->View()->BuildCount();
    int shown = 0;
    int buildsWhileShown = -1;
    prompter.OnModal([&](QDialog &dialog) {
        ++shown;
        buildsWhileShown = panel->View()->BuildCount();
        dialog.accept();
    });
    ASSERT_TRUE(main->SendCommand(nmCommand::kAppAbout));
    QCoreApplication::processEvents();
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(buildsWhileShown, builds) << "not while the box shows";
    EXPECT_GT(panel->View()->BuildCount(), builds) << "the page built again after the box";
}

TEST_F(MainFramePanels, TheStartPageOpensARecentChartThroughTheApplication)
{
    auto *panel = main->GetWelcomePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->CommandSink(), nullptr);
    EXPECT_EQ(panel->CommandSink()->AppSink(), &app->WelcomeCommands());
    // A chart the user had open: written, opened, closed, so it is a recent chart.
    QTemporaryDir charts;
    const QString path = charts.filePath(QStringLiteral("recent.ztx"));
    {
        COrgGenerator::EBuild built = COrgGenerator::EBuild::Built;
        CProgramFrameWriterApp writer;
        XPtr<CProject> project = CProject::MakeProject(&writer);
        project->Attach();
        {
            COrgGenerator generator(*project, 6);
            generator.SetDesign(COrgGenerator::EDesign::Default);
            built = generator.Build();
            ASSERT_EQ(built, COrgGenerator::EBuild::Built);
            ASSERT_EQ(XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                       path.toStdWString().c_str(), ftCurrentChart, false),
                      0);
        }
        project->ClearHistory(true, true);
        project->Detach();
    }
    const int builds = panel->View()->BuildCount();
    app->AddToRecentFileList(path);
    EXPECT_GT(panel->View()->BuildCount(), builds) << "a new recent chart rebuilds the page";
    QString link;
    for (QTextBlock block = panel->View()->document()->begin(); block.isValid();
         block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            if (href.startsWith(QLatin1String("app:open")) && href.contains(QLatin1String("recent.ztx")))
                link = href;
        }
    ASSERT_FALSE(link.isEmpty()) << panel->View()->PageHtml().toStdString();
    const std::size_t before = app->GetDocuments().size();
    emit panel->View()->anchorClicked(QUrl(link));
    ASSERT_EQ(app->GetDocuments().size(), before + 1);
    bool opened = false;
    for (IShellDocument *each : app->GetDocuments())
        if (auto *document = dynamic_cast<CZentrelDoc *>(each))
            opened = opened || QFileInfo(document->GetPathName()).canonicalFilePath() ==
                                   QFileInfo(path).canonicalFilePath();
    EXPECT_TRUE(opened);
}

TEST_F(MainFramePanels, ARestartFindsThePanelsWhereTheUserLeftThemAndTheStartPageShown)
{
    Run(nmCommand::kShowHideWelcome);
    ASSERT_FALSE(Dock(107)->isVisible());
    Run(nmCommand::kPanelComments);
    ASSERT_TRUE(Dock(111)->isVisible());
    // The user drags the tree panel to the left side.
    main->addDockWidget(Qt::LeftDockWidgetArea, Dock(110));
    Dock(110)->show();
    QCoreApplication::processEvents();
    Restart();
    EXPECT_TRUE(Dock(111)->isVisible());
    EXPECT_EQ(main->dockWidgetArea(Dock(111)), Qt::BottomDockWidgetArea);
    EXPECT_TRUE(Dock(110)->isVisible());
    EXPECT_EQ(main->dockWidgetArea(Dock(110)), Qt::LeftDockWidgetArea);
    EXPECT_TRUE(Dock(107)->isVisible()) << "the start page shows at every start";
    EXPECT_TRUE(Checked(nmCommand::kShowHideWelcome));
}

TEST_F(MainFramePanels, AStoredLayoutThatDoesNotApplyGivesTheFirstRunLayout)
{
    Run(nmCommand::kPanelComments);
    Stop(true);
    // The stored layout is damaged between two runs.
    ASSERT_TRUE(zt::platform::writeProfileBinary(QString::fromLatin1(CMainFrameBase::kWorkspaceSection),
                                                 QString::fromLatin1(CMainFrameBase::kBarStateEntry),
                                                 QByteArray("not a layout")));
    Start();
    EXPECT_TRUE(Dock(107)->isVisible());
    EXPECT_FALSE(Dock(111)->isVisible());
    EXPECT_EQ(main->dockWidgetArea(Dock(111)), Qt::BottomDockWidgetArea);
    for (unsigned id : kRightGroup)
        EXPECT_EQ(Dock(id)->isVisible(), id == 107) << id;
}

} // namespace kvx::test::MainFramePanelsTest
