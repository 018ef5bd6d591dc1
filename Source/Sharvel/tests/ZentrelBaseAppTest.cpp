// The application base as the main program uses it: the workspace opened for each command
// line, the active chart view, the print commands' states, the profile, message boxes through
// the prompter, the find engine's registration, the splash, and the exit code a second process
// ends with.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "Common/UtilityLib/AppDataSettings.h"
#include "Common/UtilityLib/RegistryUtils.h"
#include "Panovex/Find/FindHolder.h"
#include "Platform/Registry/AppProfile.h"
#include "Platform/Registry/Registry.h"
#include "Sharvel/CommandLine/ParamParser.h"
#include "Sharvel/Splash/Splash.h"
#include "Tessarin/Pages/FakePrinterDevice.h"
#include "Tessarin/Pages/PrintHelper.h"
#include "TessarinEdit/View/ZTView.h"
#include "TestShellApp.h"

#include <QtCore/QProcess>
#include <QtGui/QImage>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

#include <gtest/gtest.h>

namespace kvx::test::ZentrelBaseAppTest {

/// The profile of the program for the length of a test.
class ZentrelBaseApp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zt::platform::setProfileRegistryKey(QStringLiteral("Veltrane"),
                                            QStringLiteral("BaseAppTest"));
        zt::platform::deleteProfileSection(QString::fromLatin1(CZentrelBaseApp::kOptionsSection));
    }
    void TearDown() override { zt::platform::setProfileRegistryKey(QString(), QString()); }

    /// A main window whose chart frames are MDI children.
    static QMdiArea *giveMainWindow(CTestShellApp &app)
    {
        auto window = std::make_unique<QMainWindow>();
        auto *area = new QMdiArea;
        window->setCentralWidget(area);
        app.SetMainWnd(std::move(window));
        return area;
    }
};

TEST_F(ZentrelBaseApp, TheWorkspaceOpensForEachCommandLine)
{
    ASSERT_TRUE(zt::platform::writeProfileString(QStringLiteral("Options"),
                                                 QStringLiteral("LastOpened"),
                                                 QStringLiteral("/charts/last.ztx")));
    struct Row
    {
        const char *why;
        QStringList arguments;
        bool skipBefore;
        int result;
        bool reopened;
        bool shown;
        int frameUpdates;
    } rows[] = {
        {"no command reopens the last chart", {"zentrel"}, false, 1, true, true, 1},
        {"a file of its own: the last chart stays closed",
         {"zentrel", "/c/a-b.ztx"},
         false,
         0,
         false,
         true,
         1},
        {"unregister does nothing at all", {"zentrel", "-Unregister"}, false, 0, false, false, 0},
        {"register does nothing at all", {"zentrel", "-Regserver"}, false, 0, false, false, 0},
        {"embedded: the last chart stays closed",
         {"zentrel", "-Embedding"},
         false,
         0,
         false,
         true,
         1},
        {"DDE reopens the last chart", {"zentrel", "-dde"}, false, 1, true, true, 1},
        {"the start-up's own skip holds", {"zentrel"}, true, 0, false, true, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        CTestShellApp app;
        giveMainWindow(app);
        app.documents.push_back(std::make_unique<CTestShellDocument>(QStringLiteral("open.ztx")));
        CTestShellDocument *open = app.documents.back().get();
        app.m_bSkipLastOpened = row.skipBefore;
        CParamParser parser;
        ASSERT_EQ(parser.ParseArguments(row.arguments, true), CParamParser::eOk);
        EXPECT_EQ(app.OpenWorkspace(&parser), row.result);
        EXPECT_EQ(app.opened.size(), row.reopened ? 1u : 0u);
        if (row.reopened) {
            EXPECT_EQ(app.opened[0], QStringLiteral("/charts/last.ztx"));
        }
        EXPECT_EQ(app.GetMainWnd()->isVisible(), row.shown);
        EXPECT_EQ(open->frameCountUpdates, row.frameUpdates);
        // The skip holds for the call alone.
        EXPECT_EQ(app.m_bSkipLastOpened, row.skipBefore);
    }
}

TEST_F(ZentrelBaseApp, WithoutAMainWindowOrWhenEmbeddedNothingShows)
{
    ASSERT_TRUE(zt::platform::writeProfileString(QStringLiteral("Options"),
                                                 QStringLiteral("LastOpened"),
                                                 QStringLiteral("/charts/last.ztx")));
    CTestShellApp none;
    EXPECT_EQ(none.OpenWorkspace(), 0);
    EXPECT_TRUE(none.opened.empty());

    CTestShellApp embedded;
    giveMainWindow(embedded);
    embedded.m_nRunMode = 2;
    EXPECT_TRUE(embedded.IsRunEmbedded());
    EXPECT_EQ(embedded.OpenWorkspace(), 1);
    EXPECT_FALSE(embedded.GetMainWnd()->isVisible());
}

TEST_F(ZentrelBaseApp, TheActiveChartViewIsTheActiveFramesView)
{
    CTestShellApp app;
    EXPECT_EQ(app.GetActiveZTView(), nullptr);
    QMdiArea *area = giveMainWindow(app);
    EXPECT_EQ(app.GetActiveZTView(), nullptr);

    QMdiSubWindow *other = area->addSubWindow(new QWidget);
    area->setActiveSubWindow(other);
    EXPECT_EQ(app.GetActiveZTView(), nullptr) << "a view of another kind";

    auto *view = new CZTView;
    QMdiSubWindow *chart = area->addSubWindow(view);
    area->setActiveSubWindow(chart);
    EXPECT_EQ(app.GetActiveZTView(), view);
    EXPECT_EQ(app.getActiveZTView(), view) << "the libraries ask through the application";
    EXPECT_EQ(app.getMainWnd(), app.GetMainWnd());
}

TEST_F(ZentrelBaseApp, ThePrintCommandsNeedAViewAndNoPrinter)
{
    const CPrintHelper::PrinterFinder formerFinder =
        CPrintHelper::SetPrinterFinder([]() -> std::unique_ptr<IPrinterDevice> { return {}; });
    IPrinterDevice *formerDevice = CPrintHelper::SetApplicationDevice(nullptr);
    CFakePrinterDevice printer;

    CTestShellApp app;
    QMdiArea *area = giveMainWindow(app);
    bool enabled = true;
    struct Row
    {
        unsigned command;
        bool noView, viewNoPrinter, viewAndPrinter;
    } rows[] = {
        // Without a printer a chart still prints into a PDF file.
        {57606, false, true, true}, {57607, false, true, true}, {57609, false, true, true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.command);
        CPrintHelper::SetApplicationDevice(&printer);
        ASSERT_TRUE(app.GetCommandState(row.command, enabled));
        EXPECT_EQ(enabled, row.noView);
        QMdiSubWindow *frame = area->addSubWindow(new CZTView);
        area->setActiveSubWindow(frame);
        CPrintHelper::SetApplicationDevice(nullptr);
        ASSERT_TRUE(app.GetCommandState(row.command, enabled));
        EXPECT_EQ(enabled, row.viewNoPrinter);
        CPrintHelper::SetApplicationDevice(&printer);
        ASSERT_TRUE(app.GetCommandState(row.command, enabled));
        EXPECT_EQ(enabled, row.viewAndPrinter);
        delete frame;
    }
    EXPECT_FALSE(app.GetCommandState(57608, enabled)) << "not a command of the base";

    CPrintHelper::SetApplicationDevice(formerDevice);
    CPrintHelper::SetPrinterFinder(formerFinder);
}

TEST_F(ZentrelBaseApp, TheLastChartIsTheActiveViewsDocument)
{
    CTestShellApp app;
    QMdiArea *area = giveMainWindow(app);
    EXPECT_TRUE(app.SaveWorkspace());
    EXPECT_EQ(zt::platform::getProfileString(QStringLiteral("Options"),
                                             QStringLiteral("LastOpened"), QStringLiteral("x")),
              QString());

    auto *view = new CZTView;
    area->setActiveSubWindow(area->addSubWindow(view));
    app.documents.push_back(std::make_unique<CTestShellDocument>(QStringLiteral("/a/one.ztx")));
    app.documents.push_back(std::make_unique<CTestShellDocument>(QStringLiteral("/a/two.ztx")));
    app.documents.back()->views.push_back(view);
    EXPECT_TRUE(app.SaveWorkspace());
    EXPECT_EQ(
        zt::platform::getProfileString(QStringLiteral("Options"), QStringLiteral("LastOpened")),
        QStringLiteral("/a/two.ztx"));

    zt::platform::setProfileRegistryKey(QString(), QString());
    EXPECT_FALSE(app.SaveWorkspace()) << "no profile to write to";
}

TEST_F(ZentrelBaseApp, AProfileSectionListsItsValueNamesAfterWhatTheListHeld)
{
    const QString section = QStringLiteral("Recent Publish");
    zt::platform::deleteProfileSection(section);
    CTestShellApp app;
    QStringList names{QStringLiteral("kept")};
    EXPECT_EQ(app.GetProfileSectionW(section, names), 1u) << "a section that does not exist";
    ASSERT_TRUE(zt::platform::writeProfileString(section, QStringLiteral("first"), "1"));
    ASSERT_TRUE(zt::platform::writeProfileInt(section, QStringLiteral("second"), 2));
    ASSERT_TRUE(zt::platform::writeProfileString(section, QString(300, u'n'), "long"));
    ASSERT_TRUE(zt::platform::writeProfileString(section, QStringLiteral("after long"), "3"));
    EXPECT_EQ(app.GetProfileSectionW(section, names), 3u);
    EXPECT_EQ(names, (QStringList{"kept", "first", "second"}))
        << "the listing stops at a name longer than 259 characters";
    EXPECT_EQ(app.GetStoreKey(), zt::platform::HKEY_CURRENT_USER);
}

TEST_F(ZentrelBaseApp, MessageBoxesGoThroughThePrompter)
{
    zt::test::RecordingPrompter prompter;
    prompter.Script({zt::platform::IDNO});
    CTestShellApp app;
    EXPECT_EQ(app.DoMessageBox(QStringLiteral("Save?"),
                               unsigned(zt::platform::MB_YESNO) | zt::platform::MB_ICONQUESTION, 0),
              zt::platform::IDNO);
    ASSERT_EQ(prompter.Prompts().size(), 1u);
    EXPECT_EQ(prompter.Prompts()[0].text, QStringLiteral("Save?"));
    EXPECT_EQ(prompter.Prompts()[0].buttons, zt::platform::MB_YESNO);
    EXPECT_EQ(prompter.Prompts()[0].icon, zt::platform::MB_ICONQUESTION);
}

TEST_F(ZentrelBaseApp, TheFindHolderIsRegisteredOnceAndUnregisteredWithTheApplication)
{
    {
        CTestShellApp app;
        EXPECT_EQ(nsFind::FindHolder::RegisteredApp(), nullptr);
        nsFind::IFindHolder *holder = app.getFindHolder();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(app.getFindHolder(), holder);
        EXPECT_TRUE(app.isFindRegister());
        EXPECT_EQ(nsFind::FindHolder::RegisteredApp(), static_cast<XChartApp *>(&app));

        std::vector<bool> shown;
        nsFind::Utils::Binders watch;
        watch.React(holder->ShowUIProp(), [&](const bool &show) { shown.push_back(show); }, false);
        holder->ShowUIProp().Set(true);
        holder->TitleProp().Set(QStringLiteral("Find"));
        EXPECT_EQ(shown, std::vector<bool>{true});
        EXPECT_EQ(holder->TitleProp().Value(), QStringLiteral("Find"));
        EXPECT_FALSE(holder->DoFind(nsFind::IFindHolder::eHasNext)) << "nothing to search";
    }
    EXPECT_EQ(nsFind::FindHolder::RegisteredApp(), nullptr);
}

TEST_F(ZentrelBaseApp, TheSplashShowsUntilDismissed)
{
    CTestShellApp app;
    // Without a picture named in the application data the banner is an empty window.
    app.m_pSplash = app.ShowSplashScreen();
    ASSERT_NE(app.m_pSplash, nullptr);
    ASSERT_NE(app.m_pSplash->Window(), nullptr);
    EXPECT_EQ(app.m_pSplash->Window()->size(), QSize(0, 0));
    app.DismissSplashScreen();
    EXPECT_EQ(app.m_pSplash, nullptr);
    app.DismissSplashScreen(); // nothing left to dismiss
}

TEST_F(ZentrelBaseApp, TheSplashShowsThePictureTheApplicationDataNames)
{
    const QString base = zt::test::makeTempFolder(QStringLiteral("appdata")) + u'/';
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(base + "banner.bmp", "BMP"));
    ASSERT_TRUE(zt::test::writeFile(base + "AppData.ini",
                                    "[Application Data]\r\nSplash Screen=banner.bmp\r\n"));
    const QString key = QString::fromUtf16(zt::AppDataRegistryKey);
    ASSERT_TRUE(zt::SetRegString(zt::platform::HKEY_LOCAL_MACHINE, key,
                                 QString::fromUtf16(zt::AppDataRegistryValue), base));

    CTestShellApp app;
    app.m_pSplash = app.ShowSplashScreen();
    ASSERT_NE(app.m_pSplash->Window(), nullptr);
    EXPECT_EQ(app.m_pSplash->Window()->size(), QSize(24, 16));
    EXPECT_EQ(app.m_pSplash->Window()->grab().toImage().pixelColor(3, 3), QColor(Qt::darkCyan));
    app.DismissSplashScreen();

    zt::CRegKeyPath(zt::platform::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Veltrane"))
        .Delete();
}

TEST(ZentrelBaseAppExit, TheExitCodeComesFromTheErrorCodeVariable)
{
    struct Row
    {
        const char *value; ///< null: the variable is not set
        int quitCode;
        int exitCode;
    } rows[] = {
        {"0x0003", 7, 3},   {"3", 7, 0},      {nullptr, 7, 7},      {"0x0000", 7, 0},
        {"0x00FF", 0, 255}, {"0X0003", 7, 0}, {"0x00123", 0, 0x12},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.value ? row.value : "(not set)");
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("ErrorCode"));
        if (row.value)
            environment.insert(QStringLiteral("ErrorCode"), QString::fromLatin1(row.value));
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(ZT_SHARVEL_PROBE), {QString::number(row.quitCode)});
        ASSERT_TRUE(probe.waitForFinished(60000)) << probe.errorString().toStdString();
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(probe.exitCode(), row.exitCode);
    }
}

} // namespace kvx::test::ZentrelBaseAppTest
