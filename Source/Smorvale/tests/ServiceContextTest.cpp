#include "Smorvale/Model/ServiceContext.h"

#include <gtest/gtest.h>

using namespace kvx;

namespace {

// Two panels' interfaces and a panel offering both, as the application's panels do.
class ICtxFirstPanel
{
public:
    virtual int First() const = 0;

protected:
    ~ICtxFirstPanel() = default;
};
class ICtxSecondPanel
{
public:
    virtual int Second() const = 0;

protected:
    ~ICtxSecondPanel() = default;
};
class CCtxBothPanel : public ICtxFirstPanel, public ICtxSecondPanel
{
public:
    explicit CCtxBothPanel(int value) : m_value(value) {}
    int First() const override { return m_value; }
    int Second() const override { return -m_value; }

private:
    int m_value;
};
// Only declared: a library may ask for an interface it never sees defined.
class ICtxUnseenPanel;

TEST(ServiceContextTest, FindsEachInterfaceItsPanelOffers)
{
    CServiceContext context;
    CCtxBothPanel panel(7);
    EXPECT_EQ(context.Register<ICtxFirstPanel>(&panel), nullptr);
    EXPECT_EQ(context.Register<ICtxSecondPanel>(&panel), nullptr);
    // Each interface answers its own face of the panel (the second base sits apart).
    ASSERT_NE(context.Find<ICtxFirstPanel>(), nullptr);
    ASSERT_NE(context.Find<ICtxSecondPanel>(), nullptr);
    EXPECT_EQ(context.Find<ICtxFirstPanel>()->First(), 7);
    EXPECT_EQ(context.Find<ICtxSecondPanel>()->Second(), -7);
    EXPECT_EQ(context.Find<ICtxSecondPanel>(), static_cast<ICtxSecondPanel *>(&panel));
    EXPECT_EQ(context.Find<ICtxUnseenPanel>(), nullptr);
    EXPECT_EQ(context.Count(), 2u);
}

// What each removal leaves: the panel that goes takes its entry, a stale panel leaves the
// newer one's, registering null clears.
TEST(ServiceContextTest, APanelThatGoesTakesOnlyItsOwnEntry)
{
    struct Case {
        const char *what;
        bool replaceFirst; // a second panel registers before the first goes
        bool clearWithNull;
        int expectedFound; // 0: none
    };
    const Case cases[] = {
        {"the only panel goes", false, false, 0},
        {"the replaced panel goes", true, false, 2},
        {"null is registered", false, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CServiceContext context;
        CCtxBothPanel first(1), second(2);
        context.Register<ICtxFirstPanel>(&first);
        if (c.replaceFirst) {
            EXPECT_EQ(context.Register<ICtxFirstPanel>(&second), &first);
        }
        if (c.clearWithNull) {
            EXPECT_EQ(context.Register<ICtxFirstPanel>(nullptr), &first);
        } else {
            EXPECT_EQ(context.Unregister<ICtxFirstPanel>(&first), !c.replaceFirst);
        }
        ICtxFirstPanel *found = context.Find<ICtxFirstPanel>();
        if (c.expectedFound == 0) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->First(), c.expectedFound);
        }
        EXPECT_FALSE(context.Unregister<ICtxSecondPanel>(&first)) << "never registered";
    }
}

} // namespace
