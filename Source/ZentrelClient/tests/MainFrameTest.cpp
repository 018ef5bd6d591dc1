// The program's own main window: what its command table answers without a chart, its status
// bar, its title and the recent-file list that outlives a run.

#include "ProgramFrameTestSupport.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/App/RecentFileList.h"
#include "ZentrelClient/Frame/FrameAccelerators.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Texts/ClientStrings.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStatusBar>

namespace kvx::test {
namespace {

using CMainFrameTest = CProgramFrameFixture;

TEST_F(CMainFrameTest, ViewCommandsAreDisabledWithoutAChart)
{
    ASSERT_NE(dynamic_cast<CMainFrame *>(main), nullptr);
    struct Case
    {
        unsigned id;
        const char *what;
    };
    const Case cases[] = {
        {32777, "fit to window"},
        {185, "first insert tool"},
        {254, "last insert tool"},
        {33243, "zoom wheel"},
        {57635, "Cut"},
        {57634, "Copy"},
        {57637, "Paste"},
    };
    // The closing of every chart, as the window's close-all does.
    app->CloseAllDocuments();
    QCoreApplication::processEvents();
    ASSERT_EQ(main->MdiArea()->activeSubWindow(), nullptr);
    for (const Case &c : cases)
        EXPECT_FALSE(main->CommandRoute().State(c.id).m_bEnabled) << c.what;
    EXPECT_FALSE(main->CommandRoute().State(32995).m_bEnabled) << "window switcher";
}

/// Counts the presses of one key a widget receives.
class CKeysSeen final : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->keyCombination() == watched)
            ++keys;
        return false;
    }
    QKeyCombination watched;
    int keys = 0;
};

TEST_F(CMainFrameTest, StandardKeysGoTheWayOfTheirCommands)
{
    ShowPage(0);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : main;
    CKeysSeen seen;
    target->installEventFilter(&seen);
    struct Case
    {
        QKeySequence::StandardKey key;
        int dialogs;
        std::size_t charts; ///< made by the key
        const char *what;
    };
    // Open shows its dialog (cancelled here); New makes a blank chart (the new-chart wizard
    // is not there yet). Neither key goes on to the control, and neither asks anything.
    const Case cases[] = {
        {QKeySequence::Open, 1, 0, "Open shows the open dialog"},
        {QKeySequence::New, 0, 1, "New makes a blank chart"},
    };
    int dialogs = 0;
    prompter.OnModal([&dialogs](QDialog &dialog) {
        ++dialogs;
        dialog.reject();
    });
    for (const Case &c : cases) {
        // The window the keys go to is the active one again once a dialog has closed.
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        const std::size_t before = app->GetDocuments().size();
        seen.keys = 0;
        dialogs = 0;
        const QKeyCombination key = QKeySequence::keyBindings(c.key).front()[0];
        seen.watched = key;
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
        QCoreApplication::processEvents();
        EXPECT_EQ(app->GetDocuments().size(), before + c.charts) << c.what;
        EXPECT_EQ(seen.keys, 0) << c.what;
        EXPECT_EQ(dialogs, c.dialogs) << c.what;
    }
    target->removeEventFilter(&seen);
}

TEST_F(CMainFrameTest, PostedRequestsRunFromTheEventLoop)
{
    auto *own = dynamic_cast<CMainFrame *>(main);
    ASSERT_NE(own, nullptr);
    // Another instance put a chart at the top of the stored list.
    const QString elsewhere = folder.filePath(QStringLiteral("from-another-instance.ztx"));
    CRecentFileList other;
    other.ReadList();
    other.Add(elsewhere);
    own->PostRecentFilesReload();
    EXPECT_NE(app->RecentFiles().GetRecentDocPath(0), elsewhere) << "not before its turn";
    QCoreApplication::processEvents();
    EXPECT_EQ(app->RecentFiles().GetRecentDocPath(0), elsewhere);

    CZTView *view = ShowPage(0);
    ASSERT_NE(view, nullptr);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    main->setFocus();
    ASSERT_FALSE(view->hasFocus()) << "the focus is elsewhere first";
    own->PostFocusActiveView();
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->hasFocus()) << "the focus went back to the chart";
    zt::platform::deleteProfileSection(QString::fromLatin1(CRecentFileList::kSection));
}

TEST_F(CMainFrameTest, StatusBarHasFivePanesAndPaneZeroTakesText)
{
    for (const char *name : {"0", "102", "101", "59137", "59138"})
        EXPECT_NE(main->findChild<QLabel *>(QString::fromLatin1(name)), nullptr) << name;
    const QString text = QStringLiteral("Downloading pictures: 3 of 7");
    ASSERT_TRUE(main->SetStatusBarText(&text, true));
    auto *pane = main->findChild<QLabel *>(QStringLiteral("0"));
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->text(), text);
}

TEST_F(CMainFrameTest, EmptyMainTitleKeepsTheProgramsTitle)
{
    EXPECT_EQ(main->windowTitle(), clientString(nmClientText::kAppTitle));
}

TEST_F(CMainFrameTest, RecentFilesKeepTenMostRecentFirstAcrossARestart)
{
    QStringList named;
    for (int i = 0; i < 12; ++i) {
        named.prepend(folder.filePath(QStringLiteral("chart-%1.ztx").arg(i)));
        // What the document template reports after each open.
        app->AddToRecentFileList(named.front());
    }
    // A file opened again goes back to the top, once.
    app->AddToRecentFileList(named.at(3));
    named.move(3, 0);
    const QStringList expected = named.mid(0, CRecentFileList::kMaxEntries);
    EXPECT_EQ(app->RecentFiles().Files(), expected);
    // The list keeps ten; the options say how many are shown (at most nine).
    app->SetRecentListCount(CZTOptions::kMaxRecentListCount);

    app->ExitInstance();
    app.reset();
    app = std::make_unique<CZentrelApp>();
    ASSERT_TRUE(app->InitInstance());
    EXPECT_EQ(app->RecentFiles().Files(), expected) << "the list of the run before";
    ASSERT_NE(app->GetMainWnd(), nullptr);
    IRecentDocServer *server = dynamic_cast<CMainFrame *>(app->GetMainWnd())->GetRecentDocServer();
    ASSERT_NE(server, nullptr);
    ASSERT_EQ(server->GetRecentDocCount(), CZTOptions::kMaxRecentListCount);
    EXPECT_EQ(server->GetRecentDocPath(0), expected.front());
    zt::platform::deleteProfileSection(QString::fromLatin1(CRecentFileList::kSection));
}

} // namespace
} // namespace kvx::test
