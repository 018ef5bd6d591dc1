// The active in-place editor: one per application, changed only when the old one gives up,
// and the two checks commands make before they change what it edits.

#include "TestChartApp.h"

#include "Panovex/Notify/ZTEditor.h"

#include <gtest/gtest.h>

#include <string>

namespace kvx::test::ActiveEditorTest {

class CEditorDouble final : public IZTEditor
{
public:
    explicit CEditorDouble(std::string &log, const char *name)
        : m_log(log)
        , m_name(name)
    {}
    bool OnActivateEditor(XChartApp *app) override
    {
        m_log += m_name + "+ ";
        active = acceptsActivation;
        askedBy = app;
        return acceptsActivation;
    }
    bool OnDeActivateEditor(XChartApp *) override
    {
        m_log += m_name + "- ";
        if (givesUp)
            active = false;
        return givesUp;
    }
    bool IsActiveEditor() const override { return active; }
    bool CanCloseEditor() override { return givesUp; }
    bool ElementChanging(XObj *, EReason) override { return true; }

    bool acceptsActivation = true;
    bool givesUp = true;
    bool active = false;
    XChartApp *askedBy = nullptr;

private:
    std::string &m_log;
    std::string m_name;
};

TEST(ActiveEditor, AnEditorThatRefusesToGiveUpStaysAndTheNewOneIsNotAsked)
{
    CTestChartApp app;
    ASSERT_EQ(CChartAppImpl::CurrentApp(), &app);
    std::string log;
    CEditorDouble d(log, "D"), e(log, "E");
    EXPECT_TRUE(g_fnForceCloseActiveEditor()) << "no editor is active";
    EXPECT_TRUE(g_fnCanCloseActiveEditor());

    EXPECT_EQ(app.ActivateNewZTEditor(&d), &d);
    EXPECT_EQ(d.askedBy, &app);
    d.givesUp = false;
    EXPECT_EQ(app.ActivateNewZTEditor(&e), &d);
    EXPECT_EQ(log, "D+ D- ") << "E is not asked";
    EXPECT_EQ(app.GetActiveZTEditor(), &d);
    EXPECT_FALSE(g_fnCanCloseActiveEditor());
    EXPECT_FALSE(g_fnForceCloseActiveEditor());
    EXPECT_EQ(app.GetActiveZTEditor(), &d);

    d.givesUp = true;
    log.clear();
    EXPECT_TRUE(g_fnCanCloseActiveEditor());
    EXPECT_EQ(log, "") << "asking whether it could close changes nothing";
    EXPECT_EQ(app.ActivateNewZTEditor(&e), &e);
    EXPECT_EQ(log, "D- E+ ");
    e.acceptsActivation = false;
    EXPECT_TRUE(g_fnForceCloseActiveEditor());
    EXPECT_EQ(app.GetActiveZTEditor(), nullptr);
    EXPECT_EQ(app.ActivateNewZTEditor(&e), nullptr) << "an editor may refuse to become active";
}

TEST(ActiveEditor, WithoutAnApplicationObjectNothingIsInTheWay)
{
    ASSERT_EQ(CChartAppImpl::CurrentApp(), nullptr);
    EXPECT_TRUE(g_fnForceCloseActiveEditor());
    EXPECT_TRUE(g_fnCanCloseActiveEditor());
}

} // namespace kvx::test::ActiveEditorTest
