// The main frame base as the main program uses it: the close with modified charts (the save
// question through the prompter), the forced close, the theme, the window layout kept in the
// application profile, the status bar, the keys of registered focus controls, the answer to
// the hand-off's query and the command lines another instance hands over.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Platform/Prompter/Prompter.h"
#include "DocTestSupport.h"
#include "Panovex/Controls/FocusCtrl.h"
#include "Platform/Registry/AppProfile.h"
#include "Panovex/Preview/PrintPreviewState.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Commands/CommandPrompts.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "TestShellApp.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace kvx::test::MainFrameBaseTest {

using zt::platform::IDCANCEL;
using zt::platform::IDNO;
using zt::platform::IDYES;

/// A frame of the main program: a status bar with a message pane and two indicators.
class CTestFrame final : public CMainFrameBase
{
public:
    using CMainFrameBase::CMainFrameBase;
    std::vector<unsigned> GetStatusBarIds() const override { return ids; }
    nmZTUI::EOfficeThemeStyle GetCurrentTheme() const override { return nmZTUI::eOffice2007Blue; }
    std::vector<unsigned> ids;
};

class MainFrameBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zt::platform::setProfileRegistryKey(QStringLiteral("Veltrane"),
                                            QStringLiteral("MainFrameTest"));
        zt::platform::deleteProfileSection(QString::fromLatin1(CMainFrameBase::kWorkspaceSection));
    }
    void TearDown() override { zt::platform::setProfileRegistryKey(QString(), QString()); }

    static bool workspaceSaved()
    {
        QByteArray state;
        return zt::platform::getProfileBinary(
            QString::fromLatin1(CMainFrameBase::kWorkspaceSection),
            QString::fromLatin1(CMainFrameBase::kBarStateEntry), state);
    }
    static void deleteLaterNow()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(MainFrameBase, ClosingWithAModifiedChartAsksAndARefusalKeepsTheWindow)
{
    QTemporaryDir folder;
    struct Row
    {
        const char *why;
        int answer;
        bool withPath;
        bool closes;
        bool saved;
    };
    const std::vector<Row> rows = {
        {"cancel", IDCANCEL, true, false, false},
        {"no", IDNO, true, true, false},
        {"yes with a file", IDYES, true, true, true},
        {"yes without a file (never saved)", IDYES, false, false, false},
    };
    for (const Row &row : rows) {
        SetUp();
        CDocTestApp app;
        CTestChartDocument document(app);
        ASSERT_TRUE(document.Generate(12)) << row.why;
        const QString path = folder.filePath(QString::fromLatin1(row.why) + ".ztx");
        if (row.withPath) {
            // Saved once under its name, as a save does, then changed again.
            ASSERT_TRUE(document.OnSaveDocument(path.toStdWString().c_str())) << row.why;
            document.SetPathName(path);
            document.SetModifiedFlag(true);
        }
        app.documents.push_back(&document);
        auto owned = std::make_unique<CTestFrame>(&app);
        QPointer<CTestFrame> frame = owned.get();
        app.SetMainWnd(std::move(owned));
        ASSERT_EQ(frame->OnCreate(), 0);
        frame->show();

        zt::test::RecordingPrompter prompter;
        prompter.Script({row.answer});
        EXPECT_EQ(frame->close(), row.closes) << row.why;
        deleteLaterNow();
        ASSERT_EQ(prompter.Prompts().size(), 1u) << row.why;
        EXPECT_TRUE(prompter.Prompts().front().text.startsWith(QStringLiteral("Save changes to")))
            << row.why;
        EXPECT_EQ(frame.isNull(), row.closes) << row.why;
        if (!row.closes) {
            EXPECT_TRUE(frame->isVisible()) << row.why;
        }
        EXPECT_EQ(workspaceSaved(), row.closes) << row.why;
        EXPECT_EQ(document.IsModified(), !row.saved) << row.why;
        app.documents.clear();
    }
}

TEST_F(MainFrameBase, TheForceCloseSkipsTheQuestion)
{
    CDocTestApp app;
    CTestChartDocument document(app);
    ASSERT_TRUE(document.Generate(8));
    app.documents.push_back(&document);
    auto owned = std::make_unique<CTestFrame>(&app);
    QPointer<CTestFrame> frame = owned.get();
    app.SetMainWnd(std::move(owned));
    ASSERT_EQ(frame->OnCreate(), 0);
    zt::test::RecordingPrompter prompter;
    EXPECT_FALSE(app.IsDestroyEvent());
    frame->CloseWithoutSaving();
    deleteLaterNow();
    EXPECT_TRUE(prompter.Prompts().empty());
    EXPECT_TRUE(frame.isNull());
    // The libraries' waits are told that the main window went.
    EXPECT_TRUE(app.IsDestroyEvent());
    EXPECT_TRUE(workspaceSaved());
    EXPECT_TRUE(document.IsModified());
    app.documents.clear();
}

TEST_F(MainFrameBase, APrintPreviewsCloseProcedureCanStopTheClose)
{
    CTestShellApp app;
    auto owned = std::make_unique<CTestFrame>(&app);
    QPointer<CTestFrame> frame = owned.get();
    app.SetMainWnd(std::move(owned));
    ASSERT_EQ(frame->OnCreate(), 0);
    int asked = 0;
    frame->SetCloseProcedure([&asked] { return ++asked > 1; });
    EXPECT_FALSE(frame->close());
    deleteLaterNow();
    ASSERT_FALSE(frame.isNull());
    EXPECT_FALSE(workspaceSaved());
    EXPECT_TRUE(frame->close());
    deleteLaterNow();
    EXPECT_TRUE(frame.isNull());
    EXPECT_EQ(asked, 2);
}

TEST_F(MainFrameBase, WhileAPreviewIsOpenACloseRunsItsCloseProcedure)
{
    CTestShellApp app;
    auto owned = std::make_unique<CTestFrame>(&app);
    QPointer<CTestFrame> frame = owned.get();
    app.SetMainWnd(std::move(owned));
    frame->ids = {0};
    ASSERT_EQ(frame->OnCreate(), 0);
    CPrintPreviewState state;
    std::vector<QWidget *> asked;
    state.lpfnCloseProc = [&asked](QWidget *window) {
        asked.push_back(window);
        return false;
    };
    IPrintPreviewFrame &preview = *frame;
    preview.SetPrintPreviewMode(true, &state);
    EXPECT_TRUE(frame->IsInPrintPreview());
    EXPECT_FALSE(frame->OnOpenFileRequest()) << "no file taken in preview";
    EXPECT_FALSE(frame->close());
    deleteLaterNow();
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(asked, (std::vector<QWidget *>{frame.data()}));
    preview.SetPreviewMessage(QStringLiteral("Page 1 of 3"));
    auto *pane = frame->findChild<QStatusBar *>()->findChild<QLabel *>(QStringLiteral("0"));
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->text(), QStringLiteral("Page 1 of 3"));
    preview.SetPrintPreviewMode(false, nullptr);
    EXPECT_FALSE(frame->IsInPrintPreview());
    EXPECT_TRUE(frame->close()) << "the preview's procedure went with it";
    deleteLaterNow();
    EXPECT_TRUE(frame.isNull());
    EXPECT_EQ(asked.size(), 1u);
}

// Closing the main window ends the program's event loop; where none runs (a test, a tool
// driving the frame) it leaves nothing behind: a later dialog's modal run still waits for its
// answer and gets it.
TEST_F(MainFrameBase, ClosingTheMainWindowLeavesLaterModalRunsAnswered)
{
    CTestShellApp app;
    auto owned = std::make_unique<CTestFrame>(&app);
    QPointer<CTestFrame> frame = owned.get();
    app.SetMainWnd(std::move(owned));
    ASSERT_EQ(frame->OnCreate(), 0);
    EXPECT_TRUE(frame->close());
    deleteLaterNow();
    EXPECT_TRUE(frame.isNull());
    zt::test::RecordingPrompter prompter;
    bool driven = false;
    prompter.OnModal([&](QDialog &shown) {
        driven = true;
        shown.accept();
    });
    QDialog dialog;
    EXPECT_EQ(zt::platform::prompter().RunModal(&dialog), QDialog::Accepted);
    EXPECT_TRUE(driven) << "the dialog was shown and answered";
}

TEST_F(MainFrameBase, ASecondThemeChoiceOfTheCurrentThemeDoesNothingUnlessForced)
{
    CTestShellApp app;
    CTestFrame frame(&app);
    ASSERT_EQ(frame.OnCreate(), 0);
    // The frame starts with the theme the program names.
    EXPECT_EQ(frame.Theme(), nmZTUI::eOffice2007Blue);
    EXPECT_EQ(frame.palette().color(QPalette::Window),
              nmZTUI::GetThemePalette(nmZTUI::eOffice2007Blue).color(QPalette::Window));
    EXPECT_FALSE(frame.SetNewTheme(nmZTUI::eOffice2007Blue, false));
    EXPECT_FALSE(frame.ReinitThemes());

    ASSERT_TRUE(frame.SetNewTheme(nmZTUI::eOffice2010Black, false));
    EXPECT_EQ(frame.Theme(), nmZTUI::eOffice2010Black);
    EXPECT_EQ(frame.styleSheet(), nmZTUI::GetThemeStyleSheet(nmZTUI::eOffice2010Black));
    EXPECT_EQ(zt::platform::getProfileInt(QString::fromLatin1(CMainFrameBase::kWorkspaceSection),
                                          QString::fromLatin1(CMainFrameBase::kThemeEntry), -1),
              int(nmZTUI::eOffice2010Black));

    frame.setStyleSheet(QString());
    EXPECT_FALSE(frame.SetNewTheme(nmZTUI::eOffice2010Black, false));
    EXPECT_TRUE(frame.styleSheet().isEmpty());
    EXPECT_TRUE(frame.SetNewTheme(nmZTUI::eOffice2010Black, true));
    EXPECT_EQ(frame.styleSheet(), nmZTUI::GetThemeStyleSheet(nmZTUI::eOffice2010Black));
}

TEST_F(MainFrameBase, TheWindowLayoutComesBackFromTheProfile)
{
    auto furnish = [](CTestFrame &frame) {
        auto *bar = new QToolBar(QStringLiteral("Standard"), &frame);
        bar->setObjectName(QStringLiteral("Standard"));
        frame.addToolBar(Qt::TopToolBarArea, bar);
        auto *dock = new QDockWidget(QStringLiteral("Persons"), &frame);
        dock->setObjectName(QStringLiteral("Persons"));
        dock->setWidget(new QLabel(QStringLiteral("persons")));
        frame.addDockWidget(Qt::LeftDockWidgetArea, dock);
        return std::make_pair(bar, dock);
    };
    CTestShellApp app;
    {
        CTestFrame frame(&app);
        ASSERT_EQ(frame.OnCreate(), 0);
        auto [bar, dock] = furnish(frame);
        frame.resize(900, 600);
        frame.show();
        frame.addDockWidget(Qt::RightDockWidgetArea, dock);
        bar->hide();
        EXPECT_FALSE(frame.LoadWorkspace());
        ASSERT_TRUE(frame.SaveWorkspace());
    }
    CTestFrame again(&app);
    ASSERT_EQ(again.OnCreate(), 0);
    auto [bar, dock] = furnish(again);
    ASSERT_TRUE(again.LoadWorkspace());
    again.ShowMainFrame(CMainFrameBase::kShowNormal);
    EXPECT_EQ(again.dockWidgetArea(dock), Qt::RightDockWidgetArea);
    EXPECT_TRUE(bar->isHidden());
    // A normal show becomes a maximised one.
    EXPECT_TRUE(again.isMaximized());
    // The application's own workspace is saved along (the chart open at the end).
    EXPECT_TRUE(zt::platform::getProfileString(QStringLiteral("Options"),
                                               QStringLiteral("LastOpened"), QStringLiteral("x"))
                    .isEmpty());
}

TEST_F(MainFrameBase, TheStatusBarPanesTakeTheirTexts)
{
    CTestShellApp app;
    CTestFrame bare(&app);
    ASSERT_EQ(bare.OnCreate(), 0);
    const QString text = QStringLiteral("Ready");
    EXPECT_EQ(bare.findChild<QStatusBar *>(), nullptr);
    EXPECT_FALSE(bare.SetStatusBarText(&text, true));

    CTestFrame frame(&app);
    frame.ids = {0, 101, 102};
    ASSERT_EQ(frame.OnCreate(), 0);
    auto *bar = frame.findChild<QStatusBar *>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->objectName(), QStringLiteral("59393"));
    auto *second = bar->findChild<QLabel *>(QStringLiteral("101"));
    auto *third = bar->findChild<QLabel *>(QStringLiteral("102"));
    ASSERT_TRUE(second && third);
    EXPECT_EQ(second->width(), CMainFrameBase::kSecondPaneWidth);
    EXPECT_EQ(third->width(), CMainFrameBase::kThirdPaneWidth);
    EXPECT_TRUE(second->text().isEmpty());

    const QString level = QStringLiteral("Level 3");
    EXPECT_TRUE(frame.SetStatusBarText(101, &level, false));
    EXPECT_EQ(second->text(), level);
    EXPECT_TRUE(frame.SetStatusBarText(&text, false));
    EXPECT_EQ(bar->findChild<QLabel *>(QStringLiteral("0"))->text(), text);
    EXPECT_FALSE(frame.SetStatusBarText(101, nullptr, false));
    EXPECT_FALSE(frame.SetStatusBarText(nullptr, false));
    EXPECT_FALSE(frame.SetStatusBarText(999, &text, false));
    EXPECT_EQ(second->text(), level);
}

TEST(CommandPrompt, ACommandsPromptIsItsOwnSentenceElseItsTextWithoutDecoration)
{
    struct Row
    {
        unsigned id;
        const char *prompt;
    };
    for (const Row row : {Row{nmCommand::kAlignLeft, "Align selected objects on the left"},
                          Row{nmCommand::kBringToFront, "Move selected objects to top"},
                          Row{nmCommand::kFileSaveAs, "Save As Other Formats"},
                          Row{nmCommand::kTrackChanges, "Switch changes tracking On/Off"},
                          Row{nmCommand::kZoomIn, "Zoom In"},
                          Row{nmCommand::kHiddenFields, "Hidden Fields"},
                          Row{nmCommand::kRenameChart, "Rename Chart"}, Row{4000000u, ""}}) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(nmZTUI::Commands::CommandPrompt(row.id), QString::fromUtf8(row.prompt));
    }
}

TEST_F(MainFrameBase, TheStatusBarShowsTheHoveredCommandsPromptAndClearsItAfter)
{
    CTestShellApp app;
    CTestFrame frame(&app);
    frame.ids = {0, 101};
    ASSERT_EQ(frame.OnCreate(), 0);
    frame.resize(600, 400);
    frame.show();
    auto *bar = frame.findChild<QStatusBar *>();
    ASSERT_NE(bar, nullptr);
    const QString prompt = QStringLiteral("Align selected objects on the left");
    // Both commands answered, so that their items can be current.
    for (const unsigned id : {nmCommand::kAlignLeft, nmCommand::kZoomIn})
        frame.FrameCommands().Register(
            id, [](unsigned) {},
            [](nmZTUI::Commands::CCmdUIState &state) { state.Enable(true); });
    QAction *align = frame.Commands().Action(nmCommand::kAlignLeft);
    QAction *zoom = frame.Commands().Action(nmCommand::kZoomIn);
    EXPECT_EQ(align->statusTip(), prompt);

    // A button of the window's bars: the pointer rests on it, then leaves.
    auto *button = new QToolButton(&frame);
    button->setDefaultAction(align);
    button->show();
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(button, &enter);
    EXPECT_EQ(bar->currentMessage(), prompt);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    EXPECT_TRUE(bar->currentMessage().isEmpty());
    // Gone, so that the pointer left where the menu closes enters no button of its own.
    delete button;

    // A context menu (opened on no widget): the item under the keys shows its prompt.
    QMenu menu;
    menu.addAction(align);
    menu.addAction(zoom);
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QTest::keyClick(&menu, Qt::Key_Down);
    EXPECT_EQ(menu.activeAction(), align);
    EXPECT_EQ(bar->currentMessage(), prompt);
    QTest::keyClick(&menu, Qt::Key_Down);
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("Zoom In"));
    menu.hide();
    QCoreApplication::processEvents();
    EXPECT_TRUE(bar->currentMessage().isEmpty()) << "the prompt goes with the menu";
}

TEST_F(MainFrameBase, KeysInARegisteredFocusControlAreNeverShortcuts)
{
    CTestShellApp app;
    auto owned = std::make_unique<CTestFrame>(&app);
    CTestFrame *frame = owned.get();
    app.SetMainWnd(std::move(owned));
    ASSERT_EQ(frame->OnCreate(), 0);
    auto *panel = new QWidget;
    auto *registered = new QLineEdit(panel);
    auto *plain = new QLineEdit(panel);
    plain->move(0, 40);
    frame->setCentralWidget(panel);
    int bold = 0;
    auto *action = new QAction(frame);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    frame->addAction(action);
    QObject::connect(action, &QAction::triggered, [&bold] { ++bold; });
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));

    FocusCtrl::RegisterFocusCtrl(registered, true);
    registered->setFocus();
    QTest::keyClick(registered, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(bold, 0);
    plain->setFocus();
    QTest::keyClick(plain, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(bold, 1);
    FocusCtrl::RegisterFocusCtrl(registered, false);
    registered->setFocus();
    QTest::keyClick(registered, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(bold, 2);
}

TEST_F(MainFrameBase, TheQueryIsRefusedInPrintPreviewAndWhenEmbedded)
{
    CTestShellApp app;
    auto owned = std::make_unique<CTestFrame>(&app);
    CTestFrame *frame = owned.get();
    CTestFrame other(&app);
    EXPECT_FALSE(other.OnOpenFileRequest());
    app.SetMainWnd(std::move(owned));
    EXPECT_TRUE(frame->OnOpenFileRequest());
    frame->OnSetPreviewMode(true);
    EXPECT_FALSE(frame->OnOpenFileRequest());
    frame->OnSetPreviewMode(false);
    app.m_nRunMode = 2;
    EXPECT_FALSE(frame->OnOpenFileRequest());
}

TEST_F(MainFrameBase, AReceivedLineRunsOnlyWhenItOpensOrPrints)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("real")));
    QFile chart(folder.filePath(QStringLiteral("real/org.ztx")));
    ASSERT_TRUE(chart.open(QIODevice::WriteOnly));
    chart.close();
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("real")),
                            folder.filePath(QStringLiteral("link"))));
    CTestShellApp app;
    auto owned = std::make_unique<CTestFrame>(&app);
    CTestFrame *frame = owned.get();
    app.SetMainWnd(std::move(owned));
    struct Row
    {
        QString line;
        bool runs;
        QString opened;
    };
    const QString linked = folder.filePath(QStringLiteral("link/org.ztx"));
    const std::vector<Row> rows = {
        {QStringLiteral("zentrel -or \"%1\"").arg(linked), true,
         QFileInfo(chart.fileName()).canonicalFilePath()},
        {QStringLiteral("zentrel -or \"/c/missing.ztx\""), true, QStringLiteral("/c/missing.ztx")},
        {QStringLiteral("zentrel -Unregister"), false, {}},
        {QStringLiteral("zentrel -new"), false, {}},
        {QStringLiteral("zentrel -zz \"/c/a.ztx\""), false, {}},
        {QString(), false, {}},
    };
    for (const Row &row : rows) {
        app.opened.clear();
        app.shellCommands.clear();
        EXPECT_EQ(frame->ProcessReceivedCommandLine(row.line), row.runs) << row.line.toStdString();
        const std::vector<QString> expected =
            row.runs ? std::vector<QString>{row.opened} : std::vector<QString>{};
        EXPECT_EQ(app.opened, expected) << row.line.toStdString();
        EXPECT_EQ(app.shellCommands.size(), row.runs ? 1u : 0u) << row.line.toStdString();
    }
}

} // namespace kvx::test::MainFrameBaseTest
