// The command handler keeper: a registered id is carried out and answered by its handler with
// the keeper's view, an id without a handler is answered false and its state is left as it
// was, an empty keeper (the view base's own) answers nothing, and one handler per id stays;
// through the view base and the command route, the view's keeper is the step after the view.

#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "Sharvel/Commands/CommandTarget.h"
#include "Sharvel/View/Handler.h"
#include "Sharvel/View/HandlerKeeper.h"
#include "Sharvel/View/ZentrelViewBase.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include <memory>

namespace kvx::test::HandlerKeeperTest {

using nmZTUI::Commands::CCmdUIState;

class CRecordingHandler final : public nmHandler::IHandler
{
public:
    CRecordingHandler(QStringList &log, QString name)
        : m_log(log)
        , m_name(std::move(name))
    {}
    void Update(CZentrelViewBase *view, CCmdUIState &state) override
    {
        views.push_back(view);
        m_log << QStringLiteral("update ") + m_name;
        state.Enable(false);
        state.SetCheck(1);
        state.SetText(m_name);
    }
    void Execute(CZentrelViewBase *view) override
    {
        views.push_back(view);
        m_log << QStringLiteral("execute ") + m_name;
    }
    std::vector<CZentrelViewBase *> views;

private:
    QStringList &m_log;
    QString m_name;
};

/// A keeper as a main view makes it: handlers registered in its constructor.
class CTestKeeper final : public nmHandler::CHandlerKeeper
{
public:
    CTestKeeper(CZentrelViewBase *view, QStringList &log)
        : CHandlerKeeper(view)
        , first(std::make_shared<CRecordingHandler>(log, QStringLiteral("first")))
    {
        added.push_back(AddHandler(32810, first));
        added.push_back(AddHandler(32800, std::make_shared<CRecordingHandler>(
                                              log, QStringLiteral("second"))));
        // Another handler for a registered id, and no handler: neither is kept.
        added.push_back(AddHandler(32810, std::make_shared<CRecordingHandler>(
                                              log, QStringLiteral("late"))));
        added.push_back(AddHandler(32820, nullptr));
    }
    std::shared_ptr<CRecordingHandler> first;
    std::vector<bool> added;
};

class CKeeperView final : public CZentrelViewBase
{
public:
    std::shared_ptr<nmHandler::CHandlerKeeper> DoCreateHandler() override
    {
        ++created;
        return std::make_shared<CTestKeeper>(this, log);
    }
    QStringList log;
    int created = 0;
};

bool sameState(const CCmdUIState &a, const CCmdUIState &b)
{
    return a.m_nID == b.m_nID && a.m_bEnabled == b.m_bEnabled && a.m_nCheck == b.m_nCheck &&
           a.m_strText == b.m_strText && a.m_bTextSet == b.m_bTextSet &&
           a.m_bHandled == b.m_bHandled;
}

TEST(HandlerKeeper, ARegisteredIdIsCarriedOutAndAnsweredWithTheKeepersView)
{
    CKeeperView view;
    QStringList log;
    CTestKeeper keeper(&view, log);
    EXPECT_EQ(keeper.added, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(keeper.GetHandlerCount(), 2u);
    EXPECT_EQ(keeper.GetView(), &view);

    EXPECT_TRUE(keeper.HandleCommand(32810));
    CCmdUIState state(32810);
    EXPECT_TRUE(keeper.HandleUpdate(state));
    EXPECT_FALSE(state.m_bEnabled);
    EXPECT_EQ(state.m_nCheck, 1);
    EXPECT_EQ(state.m_strText, QStringLiteral("first"));
    EXPECT_TRUE(keeper.HandleCommand(32800));
    EXPECT_EQ(log, (QStringList{QStringLiteral("execute first"), QStringLiteral("update first"),
                                QStringLiteral("execute second")}));
    EXPECT_EQ(keeper.first->views,
              (std::vector<CZentrelViewBase *>{&view, &view}));
}

TEST(HandlerKeeper, AnIdWithoutAHandlerIsAnsweredFalseAndItsStateKept)
{
    CKeeperView view;
    QStringList log;
    CTestKeeper withHandlers(&view, log);
    nmHandler::CHandlerKeeper empty(&view);
    for (const nmHandler::CHandlerKeeper *keeper :
         {static_cast<const nmHandler::CHandlerKeeper *>(&withHandlers),
          static_cast<const nmHandler::CHandlerKeeper *>(&empty)}) {
        for (unsigned id : {0u, 32801u, 32820u, 0xFFFFFFFFu}) {
            CCmdUIState state(id);
            state.SetCheck(2);
            state.SetText(QStringLiteral("kept"));
            const CCmdUIState before = state;
            EXPECT_FALSE(keeper->HandleUpdate(state)) << id;
            EXPECT_TRUE(sameState(state, before)) << id;
            EXPECT_FALSE(keeper->HandleCommand(id)) << id;
        }
    }
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(empty.GetHandlerCount(), 0u);
}

TEST(HandlerKeeper, TheViewBaseMakesItsKeeperOnceAtCreationAndRoutesThroughIt)
{
    CKeeperView view;
    // Before its creation the view has no keeper and answers nothing.
    CCmdUIState early(32810);
    EXPECT_FALSE(view.OnCommonUpdate(early));
    EXPECT_FALSE(view.OnCommonAction(32810));
    EXPECT_EQ(view.OnCreate(), 0);
    EXPECT_EQ(view.OnCreate(), 0);
    EXPECT_EQ(view.created, 1);
    ASSERT_NE(view.GetHandlerKeeper(), nullptr);

    nmZTUI::Commands::CCommandRoute route;
    route.SetViewKeeper(
        [&view] { return static_cast<nmZTUI::Commands::IViewCommandKeeper *>(&view); });
    EXPECT_TRUE(route.Execute(32800));
    const CCmdUIState state = route.State(32810);
    EXPECT_TRUE(state.m_bHandled);
    EXPECT_EQ(state.m_strText, QStringLiteral("first"));
    // An id no handler takes falls through the route: disabled, not handled.
    EXPECT_FALSE(route.Execute(32801));
    EXPECT_FALSE(route.State(32801).m_bHandled);
    EXPECT_EQ(view.log, (QStringList{QStringLiteral("execute second"),
                                     QStringLiteral("update first")}));
}

TEST(HandlerKeeper, TheViewBasesOwnKeeperHasNoHandlers)
{
    CZentrelViewBase view;
    ASSERT_EQ(view.OnCreate(), 0);
    ASSERT_NE(view.GetHandlerKeeper(), nullptr);
    EXPECT_EQ(view.GetHandlerKeeper()->GetView(), &view);
    EXPECT_EQ(view.GetHandlerKeeper()->GetHandlerCount(), 0u);
    CCmdUIState state(57606);
    EXPECT_FALSE(view.OnCommonUpdate(state));
    EXPECT_FALSE(view.OnCommonAction(57606));
}

} // namespace kvx::test::HandlerKeeperTest
