// The command layer: the route asks the levels in order and stops at the first that answers,
// a command no level answers is disabled, the application answers its print commands, a burst
// of changes costs one idle pass, a menu shown refreshes its actions first, a posted command is
// carried out from the event loop, and the frame takes its commands through its actions only.

#include "Panovex/Panels/CommandWindow.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/AppCommandTarget.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "Sharvel/Commands/CommandTable.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "TestShellApp.h"

#include <QtGui/QAction>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test::CommandLayerTest {

using namespace nmZTUI::Commands;

/// A level that handles the ids it is given and records every question it is asked.
class CRecordingLevel final : public ICommandTarget, public IViewCommandKeeper
{
public:
    CRecordingLevel(std::string name, std::vector<std::string> &log)
        : m_name(std::move(name))
        , m_log(log)
    {}
    bool OnCommand(unsigned id) override
    {
        m_log.push_back(m_name + " do");
        return handles(id);
    }
    bool OnUpdateCommand(CCmdUIState &state) override
    {
        m_log.push_back(m_name + " state");
        if (!handles(state.m_nID))
            return false;
        state.SetText(QString::fromStdString(m_name));
        return true;
    }
    bool OnCommonAction(unsigned id) override { return OnCommand(id); }
    bool OnCommonUpdate(CCmdUIState &state) override { return OnUpdateCommand(state); }

    std::vector<unsigned> ids;

private:
    bool handles(unsigned id) const { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
    std::string m_name;
    std::vector<std::string> &m_log;
};

class CommandLayer : public ::testing::Test
{
protected:
    CommandLayer()
        : view("view", log)
        , keeper("bases", log)
        , document("document", log)
        , controller("controller", log)
        , frame("frame", log)
        , application("application", log)
    {
        route.SetLevel(CCommandRoute::eView, &view);
        route.SetViewKeeper([this] { return static_cast<IViewCommandKeeper *>(&keeper); });
        route.SetLevel(CCommandRoute::eDocument, &document);
        route.SetLevel(CCommandRoute::eController, &controller);
        route.SetLevel(CCommandRoute::eFrame, &frame);
        route.SetLevel(CCommandRoute::eApplication, &application);
    }

    std::vector<std::string> log;
    CRecordingLevel view, keeper, document, controller, frame, application;
    CCommandRoute route;
};

TEST_F(CommandLayer, TheFirstLevelThatAnswersEndsTheWalk)
{
    struct Row
    {
        CRecordingLevel *handler;
        std::vector<std::string> asked;
    };
    const std::vector<Row> rows = {
        {&view, {"view"}},
        {&keeper, {"view", "bases"}},
        {&document, {"view", "bases", "document"}},
        {&controller, {"view", "bases", "document", "controller"}},
        {&frame, {"view", "bases", "document", "controller", "frame"}},
        {&application, {"view", "bases", "document", "controller", "frame", "application"}},
    };
    for (const Row &row : rows) {
        for (CRecordingLevel *level :
             {&view, &keeper, &document, &controller, &frame, &application})
            level->ids.clear();
        row.handler->ids = {500};
        // A level above it handles another command only.
        frame.ids.push_back(501);

        log.clear();
        EXPECT_TRUE(route.Execute(500));
        std::vector<std::string> expected;
        for (const std::string &name : row.asked)
            expected.push_back(name + " do");
        EXPECT_EQ(log, expected) << row.asked.back();

        log.clear();
        const CCmdUIState state = route.State(500);
        expected.clear();
        for (const std::string &name : row.asked)
            expected.push_back(name + " state");
        EXPECT_EQ(log, expected) << row.asked.back();
        EXPECT_TRUE(state.m_bHandled);
        EXPECT_TRUE(state.m_bEnabled);
        EXPECT_EQ(state.m_strText.toStdString(), row.asked.back());
    }
}

TEST_F(CommandLayer, ACommandNoLevelAnswersIsDisabled)
{
    EXPECT_FALSE(route.Execute(777));
    const CCmdUIState state = route.State(777);
    EXPECT_FALSE(state.m_bHandled);
    EXPECT_FALSE(state.m_bEnabled);
    EXPECT_EQ(log.size(), 12u);

    CCommandManager manager(&route);
    QAction *action = manager.Action(777, QStringLiteral("Nothing"));
    ASSERT_TRUE(action->isEnabled());
    manager.UpdateAction(777);
    EXPECT_FALSE(action->isEnabled());
    EXPECT_EQ(action->text(), QStringLiteral("Nothing"));
}

TEST(CommandTable, AHandlerWithoutARuleIsEnabledAndARuleDecides)
{
    CCommandTable table;
    int done = 0;
    table.Register(10, [&](unsigned) { ++done; });
    table.Register(
        11, [&](unsigned) { ++done; },
        [](CCmdUIState &state) {
            state.Enable(false);
            state.SetCheck(2);
        });
    table.RegisterRange(100, 115, [&](unsigned id) { done += int(id); });
    CCommandRoute route;
    route.SetLevel(CCommandRoute::eFrame, &table);

    EXPECT_TRUE(route.State(10).m_bEnabled);
    const CCmdUIState ruled = route.State(11);
    EXPECT_TRUE(ruled.m_bHandled);
    EXPECT_FALSE(ruled.m_bEnabled);
    EXPECT_EQ(ruled.m_nCheck, 2);
    EXPECT_TRUE(route.State(107).m_bEnabled);
    EXPECT_FALSE(route.State(116).m_bEnabled);
    EXPECT_TRUE(route.Execute(107));
    EXPECT_EQ(done, 107);
    EXPECT_FALSE(route.Execute(99));
}

TEST(CommandLayerApplication, ThePrintCommandsAreTheApplicationsAnswers)
{
    CTestShellApp app;
    CAppCommandTarget target(&app);
    CCommandRoute route;
    route.SetLevel(CCommandRoute::eApplication, &target);
    // Without a main window there is no active view: the three are answered, disabled.
    for (const unsigned id : {57606u, 57607u, 57609u}) {
        const CCmdUIState state = route.State(id);
        EXPECT_TRUE(state.m_bHandled) << id;
        EXPECT_FALSE(state.m_bEnabled) << id;
    }
    EXPECT_FALSE(route.State(57608).m_bHandled);
    // A frame's rule for one of them comes first.
    CCommandTable frame;
    frame.Register(57607, {}, [](CCmdUIState &state) { state.Enable(true); });
    route.SetLevel(CCommandRoute::eFrame, &frame);
    EXPECT_TRUE(route.State(57607).m_bEnabled);
}

TEST_F(CommandLayer, ABurstOfChangesGivesOneIdlePass)
{
    view.ids = {42};
    CCommandManager manager(&route);
    QAction *handled = manager.Action(42);
    QAction *unhandled = manager.Action(43);
    for (int i = 0; i < 1000; ++i)
        manager.NoteChanged();
    EXPECT_EQ(manager.IdlePassCount(), 0);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(manager.IdlePassCount(), 1);
    EXPECT_TRUE(handled->isEnabled());
    EXPECT_FALSE(unhandled->isEnabled());
    EXPECT_EQ(handled->text(), QStringLiteral("view"));
    // A later change arms one more.
    manager.NoteChanged();
    QCoreApplication::processEvents();
    EXPECT_EQ(manager.IdlePassCount(), 2);
}

TEST_F(CommandLayer, AMenuShownRefreshesItsActionsFirst)
{
    CCommandManager manager(&route);
    QMenu menu;
    QAction *action = manager.Action(42, QStringLiteral("Forty-two"));
    menu.addAction(action);
    manager.WatchMenu(&menu);
    manager.UpdateAction(42);
    ASSERT_FALSE(action->isEnabled());

    // What a filler connected after the manager sees when the menu opens.
    view.ids = {42};
    bool enabledWhenFilled = false;
    QObject::connect(&menu, &QMenu::aboutToShow, &menu,
                     [&] { enabledWhenFilled = action->isEnabled(); });
    menu.popup(QPoint(0, 0));
    EXPECT_TRUE(enabledWhenFilled);
    EXPECT_TRUE(action->isEnabled());
    EXPECT_EQ(manager.IdlePassCount(), 0);
    menu.hide();
}

TEST_F(CommandLayer, APostedCommandIsAQueuedTriggerOfItsAction)
{
    CCommandTable table;
    std::vector<unsigned> done;
    table.Register(900, [&](unsigned id) { done.push_back(id); });
    route.SetLevel(CCommandRoute::eFrame, &table);
    CCommandManager manager(&route);
    manager.Post(900);
    EXPECT_TRUE(done.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(done, std::vector<unsigned>{900});
    // The command changed something: the idle pass follows.
    QCoreApplication::processEvents();
    EXPECT_EQ(manager.IdlePassCount(), 1);
}

TEST(CommandLayerFrame, ACommandHandedToTheFrameIsItsActionsTriggerWhenEnabled)
{
    CTestShellApp app;
    CMainFrameBase frame(&app);
    std::vector<unsigned> done;
    bool enabled = true;
    frame.FrameCommands().Register(
        910, [&](unsigned id) { done.push_back(id); },
        [&](CCmdUIState &state) { state.Enable(enabled); });
    frame.FrameCommands().Register(911, [&](unsigned id) { done.push_back(id); });
    ICommandWindow *window = commandWindowOf(&frame);
    ASSERT_NE(window, nullptr) << "the frame is its window's command window";
    QAction *action = window->CommandAction(910);
    EXPECT_EQ(action, frame.Commands().FindAction(910)) << "one action per id";
    QSignalSpy triggered(action, &QAction::triggered);

    // Posted: carried out from the event loop, through the action.
    postCommand(&frame, 910);
    EXPECT_TRUE(done.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(done, std::vector<unsigned>{910});
    EXPECT_EQ(triggered.count(), 1);
    // Disabled by the time its turn comes: not carried out.
    postCommand(&frame, 910);
    enabled = false;
    QCoreApplication::processEvents();
    EXPECT_EQ(triggered.count(), 1);
    // Sent: at once; a command nobody handles is refused.
    EXPECT_TRUE(sendCommand(&frame, 911));
    EXPECT_FALSE(sendCommand(&frame, 912));
    EXPECT_EQ(done, (std::vector<unsigned>{910, 911}));
    // The application's answers are the frame's route's last level.
    EXPECT_TRUE(frame.CommandRoute().State(57607).m_bHandled);
}

TEST(CommandLayerFrame, AnActionTakesItsTextAndKeyFromTheCommandTable)
{
    CTestShellApp app;
    CMainFrameBase frame(&app);
    QAction *print = frame.CommandAction(nmCommand::kFilePrint);
    EXPECT_EQ(print->text(), QStringLiteral("&Print..."));
    EXPECT_EQ(print->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_TRUE(frame.actions().contains(print)) << "its key works anywhere in the window";
    // A command the table does not name keeps the text it was made with.
    EXPECT_EQ(frame.CommandAction(34567, QStringLiteral("Other"))->text(), QStringLiteral("Other"));
    EXPECT_TRUE(frame.CommandAction(34567)->shortcut().isEmpty());
    EXPECT_FALSE(frame.actions().contains(frame.CommandAction(34567)));
}

TEST(CommandProfile, AManagerIsFoundByItsProfileWhileItLives)
{
    CCommandRoute route;
    {
        CCommandManager manager(&route, nullptr, QStringLiteral("ClassicBars"));
        EXPECT_EQ(CCommandManager::FindProfile(QStringLiteral("ClassicBars")), &manager);
        EXPECT_EQ(manager.CmdGetPtr(5), nullptr);
        manager.Action(5);
        EXPECT_NE(manager.CmdGetPtr(5), nullptr);
    }
    EXPECT_EQ(CCommandManager::FindProfile(QStringLiteral("ClassicBars")), nullptr);
    EXPECT_EQ(CCommandManager::FindProfile(QString()), nullptr);
}

} // namespace kvx::test::CommandLayerTest
