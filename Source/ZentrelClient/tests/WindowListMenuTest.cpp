// The ribbon's Switch menu (View tab) in the program's own window (the start's new chart and a
// chart opened): opened, it lists the chart windows in the order they were opened, numbered, the active one checked, windows of one chart
// told apart; choosing one makes it the active window; past nine the windows have no number;
// with no chart open only the greyed placeholder shows.

#include "ProgramFrameTestSupport.h"

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CommandManager.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/Ribbon/MainFrameBars.h"
#include "ZentrelClient/Frame/Ribbon/WindowListMenu.h"

#include <QtGui/QAction>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace kvx::test::WindowListMenuTest {
namespace {

using nmZTUI::Commands::CCommandManager;

struct SEntry
{
    QString text;
    bool checked = false;
    QAction *action = nullptr;
};

class WindowListMenu : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        auto *own = dynamic_cast<CMainFrame *>(main);
        ASSERT_NE(own, nullptr);
        QToolButton *button = own->Bars().RibbonButton(nmCommand::kWindowsSwitch);
        ASSERT_NE(button, nullptr) << "the View tab's Switch button";
        switchMenu = button->menu();
        ASSERT_NE(switchMenu, nullptr);
    }
    void TearDown() override
    {
        if (switchMenu)
            switchMenu->hide();
        CProgramFrameFixture::TearDown();
    }
    /// Opens the Switch menu as a click on its arrow does; the entries it lists.
    std::vector<SEntry> Open()
    {
        switchMenu->hide();
        switchMenu->popup(main->mapToGlobal(QPoint(10, 10)));
        QCoreApplication::processEvents();
        std::vector<SEntry> entries;
        placeholderShown = false;
        for (QAction *action : switchMenu->actions()) {
            if (CCommandManager::CommandId(action) == CWindowListMenu::kPlaceholderCommand) {
                placeholderShown = action->isVisible();
                placeholderEnabled = action->isEnabled();
                continue;
            }
            if (action->isVisible() && !action->isSeparator())
                entries.push_back({action->text(), action->isChecked(), action});
        }
        return entries;
    }
    void NewWindow()
    {
        ASSERT_TRUE(main->SendCommand(nmCommand::kWindowNew));
        QCoreApplication::processEvents();
    }
    /// The title of the first window opened (the start's new chart).
    QString FirstTitle() const
    {
        const QList<QMdiSubWindow *> windows =
            main->MdiArea()->subWindowList(QMdiArea::CreationOrder);
        return windows.isEmpty() ? QString() : windows.front()->windowTitle();
    }
    int ActiveIndex() const
    {
        const QList<QMdiSubWindow *> windows =
            main->MdiArea()->subWindowList(QMdiArea::CreationOrder);
        return int(windows.indexOf(main->MdiArea()->activeSubWindow()));
    }

    QMenu *switchMenu = nullptr;
    bool placeholderShown = false;
    bool placeholderEnabled = true;
};

TEST_F(WindowListMenu, ListsTheWindowsNumberedWithTheActiveOneCheckedAndActivatesTheChosenOne)
{
    // The program started with a new chart; the chart opened since is the active window.
    ASSERT_EQ(main->MdiArea()->subWindowList().size(), 2);
    const QString first = FirstTitle();
    const QString title = frame->windowTitle();
    ASSERT_FALSE(title.isEmpty());
    ASSERT_NE(first, title);
    std::vector<SEntry> entries = Open();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].text, QStringLiteral("&1 ") + first);
    EXPECT_EQ(entries[1].text, QStringLiteral("&2 ") + title) << "one window of its title";
    EXPECT_FALSE(entries[0].checked);
    EXPECT_TRUE(entries[1].checked);
    EXPECT_FALSE(placeholderShown);

    // New Window opens another window on the opened chart: its two windows are told apart.
    NewWindow();
    ASSERT_EQ(main->MdiArea()->subWindowList().size(), 3);
    entries = Open();
    ASSERT_EQ(entries.size(), 3u) << "the entries of the last opening went";
    EXPECT_EQ(entries[0].text, QStringLiteral("&1 ") + first);
    EXPECT_EQ(entries[1].text, QStringLiteral("&2 ") + title + QStringLiteral(":1"));
    EXPECT_EQ(entries[2].text, QStringLiteral("&3 ") + title + QStringLiteral(":2"));
    EXPECT_FALSE(entries[1].checked);
    EXPECT_TRUE(entries[2].checked) << "the new window is the active one";

    // Choosing the chart's first window makes it active; the next opening checks it.
    entries[1].action->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(main->MdiArea()->activeSubWindow(), frame);
    EXPECT_EQ(ActiveIndex(), 1);
    entries = Open();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[1].checked);
    EXPECT_FALSE(entries[2].checked);
    // And the start's new chart.
    entries[0].action->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(ActiveIndex(), 0);
}

TEST_F(WindowListMenu, PastNineWindowsTheyAreListedWithoutANumber)
{
    for (int i = 0; i < CWindowListMenu::kNumberedWindows; ++i)
        NewWindow();
    ASSERT_EQ(main->MdiArea()->subWindowList().size(), CWindowListMenu::kNumberedWindows + 2);
    const std::vector<SEntry> entries = Open();
    ASSERT_EQ(entries.size(), std::size_t(CWindowListMenu::kNumberedWindows + 2));
    const QString title = frame->windowTitle();
    EXPECT_EQ(entries[8].text, QStringLiteral("&9 ") + title + QStringLiteral(":8"));
    EXPECT_EQ(entries[9].text, title + QStringLiteral(":9")) << "no number past nine";
    EXPECT_EQ(entries[10].text, title + QStringLiteral(":10"));
    EXPECT_TRUE(entries[10].checked);
    entries[9].action->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(ActiveIndex(), 9);
}

TEST_F(WindowListMenu, WithNoChartOpenOnlyTheGreyedPlaceholderShows)
{
    ASSERT_EQ(Open().size(), 2u);
    app->CloseAllDocuments();
    QCoreApplication::processEvents();
    ASSERT_TRUE(main->MdiArea()->subWindowList().isEmpty());
    const std::vector<SEntry> entries = Open();
    EXPECT_TRUE(entries.empty());
    EXPECT_TRUE(placeholderShown);
    EXPECT_FALSE(placeholderEnabled);
}

} // namespace
} // namespace kvx::test::WindowListMenuTest
