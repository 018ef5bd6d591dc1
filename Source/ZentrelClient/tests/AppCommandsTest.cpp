// The application's commands in the program's own main window, sent through the window's
// actions (the command route) as a menu item or a key sends them: New Project takes the start
// mode a command line left pending once and a blank chart after it (the wizard's mode once the
// wizard exists); the recent-file list
// loses a file that failed through the open dialog and keeps one that failed from the list;
// Close All Windows closes nothing when a save is cancelled; Ctrl+F12 twice restores the
// smoothing; Peers and Above, the help keys, the Help button's menu of help topics, the keys
// of Find Next and Find Previous and the about box.

#include "RecordingLauncher.h"
#include "Tessarin/Views/ZTEditStep.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Common/TestSupport/TestSupport.h"
#include "Common/UtilityLib/AppDataSettings.h"
#include "Common/UtilityLib/RegistryUtils.h"
#include "Panovex/FileDialogs/ChartPreview.h"
#include "Panovex/FileDialogs/ZTFileDialog.h"
#include "Panovex/Help/HelpService.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Canvas/CanvasTypes.h"
#include "ProgramFrameTestSupport.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "Tessarin/Drawing/ChartSmoothing.h"
#include "Tessarin/Services/ILinkLauncher.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"
#include "ZentrelClient/App/AboutDlg.h"
#include "ZentrelClient/App/AppLinks.h"
#include "ZentrelClient/Texts/ClientStrings.h"

#include <QtCore/QFile>
#include <QtCore/QUrl>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::AppCommandsTest {

using zt::platform::IDCANCEL;
using zt::platform::IDNO;

/// The program's window with a chart; the messages the commands give are the tests' to check.
class AppCommands : public CProgramFrameFixture
{
protected:
    void TearDown() override
    {
        if (app) {
            // Whatever a case left modified is dropped without a question.
            prompter.Script({IDNO, IDNO, IDNO, IDNO});
            app->ExitInstance();
            app.reset();
        }
        zt::platform::writeProfileString(QStringLiteral("Options"), QStringLiteral("LastOpened"),
                                         QString());
        zt::platform::setProfileRegistryKey({}, {});
    }

    /// The messages recorded from `from` on.
    std::vector<QString> MessagesFrom(std::size_t from) const
    {
        std::vector<QString> texts;
        const auto prompts = prompter.Prompts();
        for (std::size_t i = from; i < prompts.size(); ++i)
            texts.push_back(prompts[i].text);
        return texts;
    }

    /// A file named like a chart that holds no chart.
    QString WriteBrokenChart(const QString &name)
    {
        const QString broken = folder.filePath(name);
        QFile file(broken);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("this is not a chart file at all");
        return broken;
    }
};

/// A prompter over the test's that notes the new-chart mode each message is asked in.
class CModeNotingPrompter final : public zt::platform::IPrompter
{
public:
    explicit CModeNotingPrompter(CZentrelApp &app)
        : m_app(app)
        , m_former(zt::platform::setPrompter(this))
    {}
    ~CModeNotingPrompter() override { zt::platform::setPrompter(m_former); }
    int Message(QWidget *parent, const QString &text, const QString &caption,
                zt::platform::PromptButtons buttons, zt::platform::PromptIcon icon) override
    {
        modes.push_back(m_app.GetNewChartMode());
        return m_former->Message(parent, text, caption, buttons, icon);
    }
    int RunModal(QDialog *dialog) override { return m_former->RunModal(dialog); }
    std::vector<int> modes;

private:
    CZentrelApp &m_app;
    zt::platform::IPrompter *m_former;
};

TEST_F(AppCommands, NewProjectTakesThePendingStartModeOnceThenMakesABlankChart)
{
    const std::size_t documents = app->GetDocuments().size();
    CModeNotingPrompter noting(*app);
    // As a command line with -startImport leaves it for the next new chart.
    app->SetNewChartMode(3);
    ASSERT_TRUE(main->SendCommand(nmCommand::kFileNew));
    ASSERT_TRUE(main->SendCommand(nmCommand::kFileNew));
    EXPECT_EQ(noting.modes, (std::vector<int>{3})) << "the pending mode once, then none asks";
    const QString notAvailable = clientString(nmClientText::kNewModeNotAvailable);
    EXPECT_EQ(MessagesFrom(0), (std::vector<QString>{notAvailable}))
        << "the import's mode is not there yet";
    EXPECT_EQ(app->GetDocuments().size(), documents + 1)
        << "the second New makes a blank chart (the wizard is not there yet)";
    // New Org Chart makes an empty chart, and so does the command that keeps the panels.
    for (const unsigned command : {nmCommand::kNewOrgChart, nmCommand::kFileNewKeepPanels}) {
        const std::size_t before = app->GetDocuments().size();
        ASSERT_TRUE(main->SendCommand(command));
        EXPECT_EQ(app->GetDocuments().size(), before + 1) << command;
    }
    EXPECT_EQ(prompter.Prompts().size(), 1u);
    EXPECT_EQ(app->GetNewChartMode(), CZentrelApp::kEmptyChartMode);
}

TEST_F(AppCommands, AFailedOpenLeavesTheRecentListButAFailedOpenFromTheListKeepsItsEntry)
{
    const QString broken = WriteBrokenChart(QStringLiteral("broken.ztx"));
    const QString gone = folder.filePath(QStringLiteral("gone.ztx"));
    ASSERT_TRUE(QFile::copy(path, gone));
    ASSERT_NE(app->OpenDocumentFile(gone), nullptr);
    ASSERT_TRUE(main->SendCommand(nmCommand::kCloseAllWindows));
    ASSERT_TRUE(QFile::remove(gone));
    ASSERT_TRUE(app->GetDocuments().empty());
    const struct
    {
        const char *what;
        QString file;
        bool throughTheDialog;
        bool kept;
    } rows[] = {
        {"a file that is no chart, from the list", broken, false, true},
        {"a file that is gone, from the list", gone, false, true},
        {"a file that is no chart, through the open dialog", broken, true, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        app->AddToRecentFileList(row.file);
        ASSERT_EQ(app->RecentFiles().GetRecentDocPath(0), row.file);
        const std::size_t messages = prompter.Prompts().size();
        int dialogs = 0;
        bool previewShown = false;
        prompter.OnModal([&](QDialog &shown) {
            ++dialogs;
            auto &dialog = dynamic_cast<CZTFileDialog &>(shown);
            previewShown = dialog.IsPreviewAvailable();
            dialog.NavigatePath(folder.path());
            dialog.SelectFile(row.file);
            QApplication::processEvents();
            dialog.Submit();
        });
        if (row.throughTheDialog)
            ASSERT_TRUE(main->SendCommand(nmCommand::kFileOpen));
        else
            ASSERT_TRUE(main->SendCommand(nmCommand::kFileMruFirst));
        EXPECT_EQ(dialogs, row.throughTheDialog ? 1 : 0);
        EXPECT_EQ(previewShown, row.throughTheDialog);
        EXPECT_TRUE(app->GetDocuments().empty()) << "nothing opened";
        EXPECT_EQ(MessagesFrom(messages).size(), 1u) << "the document said why";
        EXPECT_EQ(app->RecentFiles().Files().contains(row.file), row.kept);
    }
    // The good chart through the dialog opens and heads the list.
    prompter.OnModal([&](QDialog &shown) {
        auto &dialog = dynamic_cast<CZTFileDialog &>(shown);
        dialog.NavigatePath(folder.path());
        dialog.SelectFile(path);
        QApplication::processEvents();
        dialog.Submit();
    });
    ASSERT_TRUE(main->SendCommand(nmCommand::kFileOpen));
    ASSERT_EQ(app->GetDocuments().size(), 1u);
    EXPECT_EQ(app->RecentFiles().GetRecentDocPath(0), path);
    // A cancelled dialog opens nothing.
    ASSERT_TRUE(main->SendCommand(nmCommand::kCloseAllWindows));
    prompter.OnModal([](QDialog &shown) { shown.reject(); });
    ASSERT_TRUE(main->SendCommand(nmCommand::kFileOpen));
    EXPECT_TRUE(app->GetDocuments().empty());
}

TEST_F(AppCommands, CloseAllWindowsClosesNothingWhenASaveIsCancelled)
{
    ASSERT_NE(ShowPage(0), nullptr);
    // A change the user makes: the rulers shown, one step of the chart.
    ASSERT_TRUE(main->SendCommand(nmCommand::kShowRuler));
    ASSERT_TRUE(document->IsModified());
    const std::size_t open = app->GetDocuments().size();
    ASSERT_TRUE(main->SendCommand(nmCommand::kNewOrgChart));
    ASSERT_EQ(app->GetDocuments().size(), open + 1);
    const struct
    {
        const char *what;
        int answer;
        std::size_t left;
    } rows[] = {
        {"the save cancelled", IDCANCEL, open + 1},
        {"the changes dropped", IDNO, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        main->MdiArea()->setActiveSubWindow(frame);
        QCoreApplication::processEvents();
        EXPECT_TRUE(main->CommandRoute().State(nmCommand::kCloseAllWindows).m_bEnabled);
        const std::size_t asked = prompter.Prompts().size();
        prompter.Script({row.answer});
        ASSERT_TRUE(main->SendCommand(nmCommand::kCloseAllWindows));
        EXPECT_EQ(MessagesFrom(asked).size(), 1u) << "asked for the modified chart only";
        EXPECT_EQ(app->GetDocuments().size(), row.left);
    }
    EXPECT_FALSE(main->CommandRoute().State(nmCommand::kCloseAllWindows).m_bEnabled)
        << "no chart view";
    EXPECT_FALSE(main->CommandRoute().State(nmCommand::kCloseAllProjects).m_bEnabled);
    document = nullptr;
}

TEST_F(AppCommands, CloseClosesTheActiveChartAfterItsSaveQuestion)
{
    ASSERT_NE(ShowPage(0), nullptr);
    ASSERT_TRUE(main->SendCommand(nmCommand::kShowRuler));
    ASSERT_TRUE(document->IsModified());
    const std::size_t open = app->GetDocuments().size();
    const struct
    {
        const char *what;
        int answer;
        std::size_t left;
    } rows[] = {
        {"the save cancelled", IDCANCEL, open},
        {"the changes dropped", IDNO, open - 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        main->MdiArea()->setActiveSubWindow(frame);
        QCoreApplication::processEvents();
        ASSERT_TRUE(main->CommandRoute().State(nmCommand::kFileClose).m_bEnabled);
        const std::size_t asked = prompter.Prompts().size();
        prompter.Script({row.answer});
        ASSERT_TRUE(main->SendCommand(nmCommand::kFileClose));
        QCoreApplication::processEvents();
        EXPECT_EQ(MessagesFrom(asked).size(), 1u) << "asked for the modified chart";
        EXPECT_EQ(app->GetDocuments().size(), row.left);
    }
    document = nullptr;
    // An unchanged chart closes without a question; with none open Close is greyed.
    ASSERT_TRUE(main->SendCommand(nmCommand::kNewOrgChart));
    QCoreApplication::processEvents();
    ASSERT_EQ(app->GetDocuments().size(), open);
    const std::size_t asked = prompter.Prompts().size();
    ASSERT_TRUE(main->SendCommand(nmCommand::kFileClose));
    QCoreApplication::processEvents();
    EXPECT_EQ(prompter.Prompts().size(), asked);
    EXPECT_EQ(app->GetDocuments().size(), open - 1);
    if (app->GetDocuments().empty()) {
        EXPECT_FALSE(main->CommandRoute().State(nmCommand::kFileClose).m_bEnabled);
    }
}

TEST_F(AppCommands, CtrlF12TwiceRestoresTheSmoothingAndPeersAndAboveToggles)
{
    using zt::gfx::SmoothingMode;
    ASSERT_NE(ShowPage(0), nullptr);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    const SmoothingMode before = CChartSmoothing::m_defaultSmoothingMode;
    QTest::keyClick(main, Qt::Key_F12, Qt::ControlModifier);
    const SmoothingMode once = CChartSmoothing::m_defaultSmoothingMode;
    EXPECT_NE(once, before);
    EXPECT_EQ(CChartSmoothing::m_highQualitySmoothingMode, once);
    QTest::keyClick(main, Qt::Key_F12, Qt::ControlModifier);
    EXPECT_EQ(CChartSmoothing::m_defaultSmoothingMode, before);
    EXPECT_EQ(CChartSmoothing::m_highQualitySmoothingMode, before);

    const bool peers = app->GetPeersAndAbove();
    for (const bool expected : {!peers, peers}) {
        ASSERT_TRUE(main->SendCommand(nmCommand::kPeersAndAbove));
        EXPECT_EQ(app->GetPeersAndAbove(), expected);
        EXPECT_EQ(main->CommandRoute().State(nmCommand::kPeersAndAbove).m_nCheck, expected ? 1 : 0);
    }
}

TEST_F(AppCommands, ZoomWheelTurnsTheWheelsZoomOverForEveryChartWindowAndKeepsItInTheOptions)
{
    ASSERT_NE(ShowPage(0), nullptr);
    const bool before = CZTViewZoomCommands::IsZoomWheel();
    for (const bool expected : {!before, before}) {
        ASSERT_TRUE(main->SendCommand(nmCommand::kZoomWheel));
        EXPECT_EQ(CZTViewZoomCommands::IsZoomWheel(), expected);
        EXPECT_EQ(app->GetZoomWheel(), expected) << "the options keep it";
        EXPECT_EQ(main->CommandRoute().State(nmCommand::kZoomWheel).m_nCheck, expected ? 1 : 0);
    }
}

/// The help a test reads: which topics were asked for.
class CRecordingHelp final : public IHelpService
{
public:
    bool DisplayTopic(int helpId) override
    {
        topics.push_back(helpId);
        return true;
    }
    bool DisplayIndex() override { return true; }
    bool DisplayDefault() override { return true; }
    std::vector<int> topics;
};

TEST_F(AppCommands, HelpOpensTheChartsTopicByF1AndByTheHelpCommand)
{
    CZTView *view = ShowPage(0);
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->GetMasterPageMode());
    CRecordingHelp help;
    IHelpService *former = setHelpService(&help);
    ASSERT_TRUE(main->SendCommand(nmCommand::kHelpContents));
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    QTest::keyClick(main, Qt::Key_F1);
    // The chart view with the focus: the key reaches the command all the same.
    view->setFocus();
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : main;
    QTest::keyClick(focus, Qt::Key_F1);
    setHelpService(former);
    EXPECT_EQ(help.topics, (std::vector<int>{2, 2, 2}));
}

TEST_F(AppCommands, TheHelpButtonsMenuOpensTheContentsTheKeysTheCommandsAndUsingHelp)
{
    ASSERT_NE(ShowPage(0), nullptr);
    auto *right = main->findChild<QToolBar *>(QStringLiteral("ribbonRightButtons"));
    ASSERT_NE(right, nullptr);
    QToolButton *helpButton = nullptr;
    for (QAction *action : right->actions())
        if (auto *button = qobject_cast<QToolButton *>(right->widgetForAction(action));
            button && button->menu())
            helpButton = button;
    ASSERT_NE(helpButton, nullptr) << "the Help button drops a menu";
    EXPECT_EQ(helpButton->popupMode(), QToolButton::MenuButtonPopup) << "its click is the help";
    std::vector<QString> texts;
    CRecordingHelp help;
    IHelpService *former = setHelpService(&help);
    for (QAction *item : helpButton->menu()->actions()) {
        texts.push_back(item->text());
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
        item->trigger();
    }
    setHelpService(former);
    EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("Zentrel Help"),
                                           QStringLiteral("&Keyboard"),
                                           QStringLiteral("&Commands"),
                                           QStringLiteral("Usi&ng Help")}));
    EXPECT_EQ(help.topics, (std::vector<int>{2, 235, 118, 2}));
}

TEST_F(AppCommands, FindNextAndFindPreviousAreOnF3AndShiftF3)
{
    ASSERT_NE(ShowPage(0), nullptr);
    const struct
    {
        unsigned id;
        QKeySequence key;
    } rows[] = {{nmCommand::kFindNext, QKeySequence(Qt::Key_F3)},
                {nmCommand::kFindPrevious, QKeySequence(Qt::SHIFT | Qt::Key_F3)}};
    for (const auto &row : rows) {
        QAction *action = main->CommandAction(row.id);
        ASSERT_NE(action, nullptr) << row.id;
        EXPECT_TRUE(action->shortcuts().contains(row.key)) << row.id;
    }
}

TEST_F(AppCommands, OnlyWebMailAndDocumentLinksReachTheDesktop)
{
    CRecordingLauncher launcher;
    ILinkLauncher *former = CAppLinks::SetLauncher(&launcher);
    const struct
    {
        QString link;
        bool opened;
    } rows[] = {
        {QStringLiteral("https://www.veltrane.com/support"), true},
        {QStringLiteral("mailto:support@veltrane.com"), true},
        {QString(), false},
        {QStringLiteral("javascript:alert(1)"), false},
        {QStringLiteral("/bin/sh"), false},
        {QStringLiteral("ssh://host/"), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.link.toStdString());
        launcher.opened.clear();
        EXPECT_EQ(CAppLinks::OpenLink(row.link), row.opened);
        EXPECT_EQ(launcher.opened.size(), row.opened ? 1u : 0u);
    }
    CAppLinks::SetLauncher(former);
}

TEST_F(AppCommands, TheWebCommandsOpenTheApplicationDatasLinksAndNothingOutsideTheRule)
{
    const QString base = zt::test::makeTempFolder(QStringLiteral("appdata")) + u'/';
    const QString key = QString::fromUtf16(zt::AppDataRegistryKey);
    ASSERT_TRUE(zt::SetRegString(zt::platform::HKEY_LOCAL_MACHINE, key,
                                 QString::fromUtf16(zt::AppDataRegistryValue), base));
    CRecordingLauncher launcher;
    ILinkLauncher *former = CAppLinks::SetLauncher(&launcher);
    const struct
    {
        const char *what;
        QByteArray manager;
        unsigned command;
        std::vector<QString> opened;
    } rows[] = {
        {"the support page",
         "https://links.veltrane.com/go",
         nmCommand::kOnlineSupport,
         {QStringLiteral("https://links.veltrane.com/go?link=support%2Cen%2Cstd")}},
        {"the guided tour",
         "https://links.veltrane.com/go",
         nmCommand::kGuidedTour,
         {QStringLiteral("https://links.veltrane.com/go?link=tour%2Cen%2Cstd")}},
        {"a code the file does not name",
         "https://links.veltrane.com/go",
         nmCommand::kTutorials,
         {}},
        {"a link to a program", "/bin/sh", nmCommand::kOnlineSupport, {}},
        {"a script link", "javascript:alert", nmCommand::kGuidedTour, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(zt::test::writeFile(base + QStringLiteral("AppData.ini"),
                                        "[Application Data]\r\nLinkManagerURL=" + row.manager +
                                            "\r\n[Request Codes]\r\nSupport URL=support\r\n"
                                            "Tour URL=tour\r\n"));
        launcher.opened.clear();
        ASSERT_TRUE(main->SendCommand(row.command));
        EXPECT_EQ(launcher.opened, row.opened);
    }
    CAppLinks::SetLauncher(former);
    zt::CRegKeyPath(zt::platform::HKEY_LOCAL_MACHINE, key).Delete();
    EXPECT_TRUE(prompter.Prompts().empty());
}

TEST_F(AppCommands, TheAboutBoxShowsTheProductAndOpensItsLinkThroughTheLinkOpener)
{
    CRecordingLauncher launcher;
    ILinkLauncher *former = CAppLinks::SetLauncher(&launcher);
    int shown = 0;
    prompter.OnModal([&](QDialog &dialog) {
        ++shown;
        auto &about = dynamic_cast<CAboutDlg &>(dialog);
        EXPECT_EQ(about.GetHelpID(), CAboutDlg::kHelpId);
        EXPECT_EQ(about.windowTitle(), QStringLiteral("About Zentrel"));
        EXPECT_TRUE(about.VersionField()->text().startsWith(QStringLiteral("V11 11.")));
        EXPECT_TRUE(about.VersionField()->isReadOnly());
        EXPECT_TRUE(
            about.NoticeField()->text().contains(QString::number(QDate::currentDate().year())));
        EXPECT_FALSE(about.NoticeField()->text().contains(QStringLiteral("%d")));
        // Without a link text the link shows its address.
        EXPECT_EQ(about.LinkButton()->text(), about.LinkAddress());
        EXPECT_FALSE(about.SystemInfoButton()->isEnabled()) << "no system information program";
        const QFont base = about.font();
        EXPECT_TRUE(about.ProductLabel()->font().bold());
        EXPECT_DOUBLE_EQ(about.ProductLabel()->font().pointSizeF(), base.pointSizeF() * 1.5);
        // The fields' menu: Copy and Select All only.
        std::unique_ptr<QMenu> menu = about.VersionField()->MakeMenu();
        std::vector<std::pair<QString, bool>> items;
        for (QAction *action : menu->actions())
            if (!action->isSeparator())
                items.emplace_back(action->text(), action->isEnabled());
        EXPECT_EQ(items, (std::vector<std::pair<QString, bool>>{{"Undo", false},
                                                                {"Cut", false},
                                                                {"Copy", true},
                                                                {"Paste", false},
                                                                {"Delete", false},
                                                                {"Select All", true}}));
        menu->actions().last()->trigger();
        EXPECT_EQ(about.VersionField()->selectedText(), about.VersionField()->text());
        QTest::mouseClick(about.LinkButton(), Qt::LeftButton);
        QTest::mouseClick(about.SupportButton(), Qt::LeftButton);
        about.accept();
    });
    ASSERT_TRUE(main->SendCommand(nmCommand::kAppAbout));
    CAppLinks::SetLauncher(former);
    EXPECT_EQ(shown, 1);
    // The link went to the desktop; the support page has no address without the
    // application-data file, and opened nothing.
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_TRUE(launcher.opened.front().startsWith(QStringLiteral("http")));
}

TEST(AboutLabelFont, TheStylesAttributesOverrideTheBaseFont)
{
    QFont base(QStringLiteral("Sans"));
    base.setPointSizeF(8);
    CAboutDlg::STextStyle sized;
    sized.flags = 2;
    sized.size = 150;
    EXPECT_DOUBLE_EQ(CAboutDlg::DerivedFont(base, sized).pointSizeF(), 12.0);
    EXPECT_FALSE(CAboutDlg::DerivedFont(base, sized).bold()) << "no weight flag";
    CAboutDlg::STextStyle weighted = sized;
    weighted.flags = 4 | 0x400; // only the low ten bits count
    weighted.weight = 700;
    EXPECT_TRUE(CAboutDlg::DerivedFont(base, weighted).bold());
    EXPECT_DOUBLE_EQ(CAboutDlg::DerivedFont(base, weighted).pointSizeF(), 8.0);
    QFont pixels = base;
    pixels.setPixelSize(13);
    EXPECT_EQ(CAboutDlg::DerivedFont(pixels, sized).pixelSize(), 19) << "truncated";
}

} // namespace kvx::test::AppCommandsTest

namespace kvx::test::AppCommandsTest {

/// The options' layout optimisation switched: the active chart forgets which of its sub-charts
/// were marked for optimisation, as one step Undo takes back.
TEST_F(AppCommands, TheOptimiseLayoutSwitchDropsTheActiveChartsMarksInOneUndoableStep)
{
    ASSERT_NE(ShowPage(0), nullptr);
    XProject *project = document->GetProject();
    ASSERT_NE(project, nullptr);
    const auto marks = [project] {
        XVariant value;
        CProjectServices *services = ProjectOf(static_cast<XObj *>(project));
        return services && services->Parameters().GetParamValue(1179, -1, value);
    };
    {
        // The chart as a file brings it: two sub-charts marked for optimisation.
        XVariant listed;
        const unsigned char bytes[16] = {1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0};
        listed.SetBytes(16, bytes);
        CZTEditStep step(project, EZTEditAction::OptimizeLayout);
        ASSERT_TRUE(step.SetParameter(1179, -1, listed));
    }
    ASSERT_TRUE(marks());
    app->SetOptimizeLayoutMode(true);
    EXPECT_FALSE(marks()) << "the switch decides for every sub-chart now";
    EXPECT_TRUE(app->GetOptimizeLayoutMode());
    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_TRUE(marks()) << "one Undo brings the marks back";
}

} // namespace kvx::test::AppCommandsTest
