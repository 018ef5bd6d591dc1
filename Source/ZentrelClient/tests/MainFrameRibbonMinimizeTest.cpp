// The main window's ribbon minimised: its tab row alone, a tab's page shown while the user works
// in it, Ctrl+F1 and a double click on a tab, and the state a restart finds again (once: the
// entry the end of a run leaves is taken by the next start).

#include "Common/TestSupport/RecordingPrompter.h"
#include "Platform/Registry/AppProfile.h"
#include "Sharvel/Ribbon/RibbonBar.h"
#include "ZentrelClient/App/ZentrelApp.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/Ribbon/MainFrameBars.h"
#include "ZentrelClient/Frame/Ribbon/RibbonMinimize.h"
#include "ZentrelClient/tests/OptionsSupport.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test::MainFrameRibbonMinimizeTest {

/// The program's application started as the program starts, with a profile and a run-time
/// folder of its own; restarted on the same profile as a user's next run.
class MainFrameRibbonMinimize : public ::testing::Test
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
        Stop();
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
        bar = main->Bars().RibbonMinimize().Bar();
        ASSERT_NE(bar, nullptr) << "the window has its ribbon";
    }
    /// The user closes the window and the program ends.
    void Stop()
    {
        if (!app)
            return;
        if (main)
            main->close();
        QCoreApplication::processEvents();
        app->ExitInstance();
        app.reset();
        main = nullptr;
        bar = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void Restart()
    {
        Stop();
        Start();
    }
    /// Whether the buttons of the current tab show.
    bool PageShows() const
    {
        const std::vector<QToolButton *> buttons = bar->PageButtons(bar->Tabs()->currentIndex());
        return !buttons.empty() && buttons.front()->isVisible();
    }
    void PressCtrlF1()
    {
        main->activateWindow();
        QTest::keyClick(main, Qt::Key_F1, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    void ClickTab(int index, bool twice = false)
    {
        const QPoint at = bar->Tabs()->tabRect(index).center();
        if (twice)
            QTest::mouseDClick(bar->Tabs(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(bar->Tabs(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    bool Stored() const
    {
        return zt::platform::getProfileInt(QStringLiteral("Options"),
                                           QString::fromLatin1(CRibbonMinimize::kStoredEntry),
                                           -1) != -1;
    }

    CScopedOptionsProfile profile;
    zt::test::RecordingPrompter prompter;
    QTemporaryDir runtime;
    QByteArray formerRuntime;
    std::unique_ptr<CZentrelApp> app;
    CMainFrame *main = nullptr;
    nmZTUI::Ribbons::CRibbonBar *bar = nullptr;
};

TEST_F(MainFrameRibbonMinimize, TheMinimisedRibbonShowsATabsPageOnlyWhileTheUserWorksInIt)
{
    ASSERT_FALSE(bar->IsMinimized()) << "a first start shows the whole ribbon";
    ASSERT_TRUE(PageShows());
    QAction *command = main->Bars().RibbonMinimize().Action();
    EXPECT_FALSE(command->isChecked());
    const int wholeHeight = bar->height();
    PressCtrlF1();
    EXPECT_TRUE(bar->IsMinimized());
    EXPECT_TRUE(command->isChecked());
    EXPECT_FALSE(PageShows());
    EXPECT_LT(bar->sizeHint().height(), wholeHeight) << "the tab row alone";
    // A click on a tab shows its page; a click anywhere else puts it away again.
    ClickTab(3);
    EXPECT_EQ(bar->Tabs()->currentIndex(), 3);
    EXPECT_TRUE(bar->IsPageShownWhileMinimized());
    EXPECT_TRUE(PageShows());
    QTest::mouseClick(main->statusBar(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(PageShows());
    EXPECT_TRUE(bar->IsMinimized()) << "still minimised";
    // A second click on the tab whose page shows puts it away.
    ClickTab(1);
    ASSERT_TRUE(PageShows());
    ClickTab(1);
    EXPECT_FALSE(PageShows());
    // A double click on a tab shows the whole ribbon again, and minimises it again.
    ClickTab(2, true);
    EXPECT_FALSE(bar->IsMinimized());
    EXPECT_TRUE(PageShows());
    EXPECT_FALSE(command->isChecked());
    ClickTab(2, true);
    EXPECT_TRUE(bar->IsMinimized());
    EXPECT_TRUE(command->isChecked());
    PressCtrlF1();
    EXPECT_FALSE(bar->IsMinimized());
    EXPECT_TRUE(PageShows());
}

TEST_F(MainFrameRibbonMinimize, ARestartFindsTheRibbonAsTheUserLeftIt)
{
    PressCtrlF1();
    ASSERT_TRUE(bar->IsMinimized());
    Restart();
    EXPECT_TRUE(bar->IsMinimized()) << "minimised at the end of the last run";
    EXPECT_TRUE(main->Bars().RibbonMinimize().Action()->isChecked());
    EXPECT_FALSE(Stored()) << "the start took the entry";
    EXPECT_FALSE(PageShows());
    PressCtrlF1();
    Restart();
    EXPECT_FALSE(bar->IsMinimized()) << "shown whole at the end of the last run";
    EXPECT_TRUE(PageShows());
}

TEST_F(MainFrameRibbonMinimize, TheEntryIsForOneStartOnly)
{
    PressCtrlF1();
    Stop();
    ASSERT_TRUE(Stored());
    Start();
    ASSERT_TRUE(bar->IsMinimized());
    // The run ends without its window's close (the entry is not written again).
    app->ExitInstance();
    app.reset();
    main = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Start();
    EXPECT_FALSE(bar->IsMinimized());
}

} // namespace kvx::test::MainFrameRibbonMinimizeTest
