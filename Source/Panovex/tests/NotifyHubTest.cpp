// The observer hub: who hears a notification, in which order, while observers come, leave,
// notify again or throw during a delivery.

#include "TestChartApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace kvx::test::NotifyHubTest {

/// An observer that writes "<name><kind>" into a shared log for each notification it hears
/// (i items, s selection, o opened, c closed, f a function) and runs the handler set for it.
class CLoggingObserver final : public INotifyElement
{
public:
    CLoggingObserver(std::string name, std::string &log, EPanelKind kind = pkNone)
        : m_name(std::move(name))
        , m_log(log)
        , m_kind(kind)
    {}

    void OnItemsChanged(XUpdator *) override { hear('i', onItems); }
    void OnSelectionChanged(ISelectionChange *, CZTView *) override { hear('s', nullptr); }
    void OnDocumentOpened(XProject *) override { hear('o', onOpened); }
    void OnDocumentClosed(XProject *) override { hear('c', nullptr); }
    EPanelKind PanelKind() const override { return m_kind; }

    void heardFunction() { m_log += m_name + "f "; }

    std::function<void()> onItems;
    std::function<void()> onOpened;

private:
    void hear(char kind, const std::function<void()> &handler)
    {
        m_log += m_name + kind + ' ';
        // A copy runs, so a handler may clear or replace itself.
        const std::function<void()> run = handler;
        if (run)
            run();
    }

    std::string m_name;
    std::string &m_log;
    EPanelKind m_kind;
};

std::vector<INotifyElement *> listOf(std::initializer_list<INotifyElement *> elements)
{
    return std::vector<INotifyElement *>(elements);
}

TEST(NotifyHub, ObserversHearAtTheHeadFirstThenInTheOrderTheyCameAndOnlyOnce)
{
    CTestChartApp app;
    std::string log;
    CLoggingObserver a("A", log), b("B", log), c("C", log);
    a.Attach(&app);
    b.Attach(&app);
    c.Attach(&app, true);
    a.Attach(&app);
    app.RegisterNotify(&b, true);
    EXPECT_EQ(app.NotifyElements(), listOf({&c, &a, &b})) << "a second registration is ignored";
    app.NotifyItemsChanged(nullptr);
    EXPECT_EQ(log, "Ci Ai Bi ");
    EXPECT_TRUE(app.isRegistered(&a));
    EXPECT_FALSE(app.IsNotifying());
}

TEST(NotifyHub, AnObserverThatLeavesDuringADeliveryIsNotCalledAgainAndIsGoneAfterwards)
{
    struct Case
    {
        const char *name;
        /// What B does when it hears: 0 leaves itself, 1 makes C leave, 2 destroys C.
        int action;
        const char *heard;
        const char *heardNext;
    } cases[] = {
        {"B leaves itself", 0, "Ai Bi Ci ", "Ai Ci "},
        {"B makes C, not yet reached, leave", 1, "Ai Bi ", "Ai Bi "},
        {"B destroys C, not yet reached", 2, "Ai Bi ", "Ai Bi "},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        CTestChartApp app;
        std::string log;
        CLoggingObserver a("A", log), b("B", log);
        auto c = std::make_unique<CLoggingObserver>("C", log);
        a.Attach(&app);
        b.Attach(&app);
        c->Attach(&app);
        CLoggingObserver *third = c.get();
        b.onItems = [&, third] {
            b.onItems = nullptr;
            if (row.action == 0)
                b.Detach();
            else if (row.action == 1)
                third->Detach();
            else
                c.reset();
        };
        app.NotifyItemsChanged(nullptr);
        EXPECT_EQ(log, row.heard);
        EXPECT_EQ(app.NotifyElements().size(), 2u) << "the emptied entry is removed";
        log.clear();
        app.NotifyItemsChanged(nullptr);
        EXPECT_EQ(log, row.heardNext);
    }
}

TEST(NotifyHub, ANotificationSentInsideAHandlerSkipsNobodyAndRepeatsNobody)
{
    // A sends a second notification while the first is being delivered; inside it, A leaves.
    // The outer walk goes on with B, C and D as it would have.
    CTestChartApp app;
    std::string log;
    CLoggingObserver a("A", log), b("B", log), c("C", log), d("D", log);
    for (CLoggingObserver *observer : {&a, &b, &c, &d})
        observer->Attach(&app);
    a.onItems = [&] {
        a.onItems = nullptr;
        app.NotifyDocumentOpened(nullptr);
        EXPECT_TRUE(app.IsNotifying()) << "the outer delivery still runs";
    };
    a.onOpened = [&] { a.Detach(); };
    c.onItems = [&] { c.onItems = nullptr, app.NotifyDocumentOpened(nullptr); };
    app.NotifyItemsChanged(nullptr);
    EXPECT_EQ(log, "Ai Ao Bo Co Do Bi Ci Bo Co Do Di ");
    EXPECT_FALSE(app.IsNotifying());
    EXPECT_EQ(app.NotifyElements(), listOf({&b, &c, &d}));
}

TEST(NotifyHub, AnObserverRegisteredDuringADeliveryHearsFromTheNextOneOn)
{
    // Deliberately unlike dropping the registration: the observer records the application
    // when it attaches, so a dropped registration would leave it deaf for good. It is queued
    // and joins the list (at the head or the tail, as asked) when the delivery ends.
    CTestChartApp app;
    std::string log;
    CLoggingObserver a("A", log), b("B", log), tail("T", log), head("H", log), gone("G", log);
    a.Attach(&app);
    b.Attach(&app);
    a.onItems = [&] {
        a.onItems = nullptr;
        tail.Attach(&app);
        head.Attach(&app, true);
        gone.Attach(&app);
        EXPECT_TRUE(app.isRegistered(&tail));
        gone.Detach(); // leaves before it ever joined
    };
    app.NotifyItemsChanged(nullptr);
    EXPECT_EQ(log, "Ai Bi ");
    EXPECT_EQ(app.NotifyElements(), listOf({&head, &a, &b, &tail}));
    EXPECT_EQ(tail.AttachedApp(), &app);
    log.clear();
    app.NotifyItemsChanged(nullptr);
    EXPECT_EQ(log, "Hi Ai Bi Ti ");
}

TEST(NotifyHub, AThrowingObserverEndsTheDeliveryAndTheNextReachesEveryone)
{
    CTestChartApp app;
    std::string log;
    CLoggingObserver a("A", log), b("B", log), c("C", log), late("L", log);
    a.Attach(&app);
    b.Attach(&app);
    c.Attach(&app);
    a.onItems = [&] {
        a.onItems = nullptr;
        a.Detach();
        late.Attach(&app);
    };
    b.onItems = [&] {
        b.onItems = nullptr;
        throw std::runtime_error("refused");
    };
    EXPECT_THROW(app.NotifyItemsChanged(nullptr), std::runtime_error);
    EXPECT_EQ(log, "Ai Bi ");
    EXPECT_FALSE(app.IsNotifying());
    EXPECT_EQ(app.NotifyElements(), listOf({&b, &c, &late})) << "no empty entry is left";
    log.clear();
    app.NotifyItemsChanged(nullptr);
    EXPECT_EQ(log, "Bi Ci Li ");
}

TEST(NotifyHub, TheDestroyFlagStopsOnlyClosingAndSelectionNotifications)
{
    CTestChartApp app;
    std::string log;
    CLoggingObserver a("A", log), b("B", log);
    a.Attach(&app);
    b.Attach(&app);
    const auto sendAll = [&] {
        app.NotifyItemsChanged(nullptr);
        app.NotifySelectionChanged(nullptr, nullptr);
        app.NotifyDocumentOpened(nullptr);
        app.NotifyDocumentClosed(nullptr);
        app.NotifyChanged(
            [](INotifyElement *element, void *) {
                static_cast<CLoggingObserver *>(element)->heardFunction();
            },
            nullptr);
    };
    app.SetDestroyEvent();
    EXPECT_TRUE(app.IsDestroyEvent());
    sendAll();
    EXPECT_EQ(log, "Ai Bi Ao Bo Af Bf ");
    app.EraseDestroyEvent();
    log.clear();
    sendAll();
    EXPECT_EQ(log, "Ai Bi As Bs Ao Bo Ac Bc Af Bf ");
}

TEST(NotifyHub, ThePanelLookupsFindTheFirstObserverOfTheirKind)
{
    CTestChartApp app;
    std::string log;
    CLoggingObserver plain("P", log), first("F", log, INotifyElement::pkProfilePanel),
        second("S", log, INotifyElement::pkProfilePanel),
        face("X", log, INotifyElement::pkFindByFace);
    plain.Attach(&app);
    EXPECT_EQ(app.getProfilePanel(), nullptr);
    EXPECT_FALSE(app.isFindByFaceRegister());
    app.ShowDockableFindByFace(true);
    EXPECT_TRUE(app.shownFindByFace.empty()) << "no find-by-photo panel to show";

    first.Attach(&app);
    second.Attach(&app);
    face.Attach(&app);
    EXPECT_EQ(app.getProfilePanel(), &first);
    EXPECT_EQ(app.getFindByFace(), &face);
    EXPECT_EQ(app.getSearchPanel(), nullptr);
    EXPECT_FALSE(app.isSearchPanelRegister());
    EXPECT_FALSE(app.isFindRegister());
    app.ShowDockableFindByFace(false);
    EXPECT_EQ(app.shownFindByFace, std::vector<bool>{false});
    first.Detach();
    EXPECT_EQ(app.getProfilePanel(), &second);
}

TEST(NotifyHub, AnObserverThatOutlivesTheApplicationLetsItGoSafely)
{
    std::string log;
    CLoggingObserver listed("A", log), queued("Q", log);
    {
        CTestChartApp app;
        listed.Attach(&app);
        listed.onItems = [&] { queued.Attach(&app); };
        app.NotifyItemsChanged(nullptr);
        EXPECT_EQ(app.NotifyElements(), listOf({&listed, &queued}));
    }
    EXPECT_EQ(listed.AttachedApp(), nullptr);
    EXPECT_EQ(queued.AttachedApp(), nullptr);
    listed.Detach(); // reaches nothing: the application is gone
}

} // namespace kvx::test::NotifyHubTest
