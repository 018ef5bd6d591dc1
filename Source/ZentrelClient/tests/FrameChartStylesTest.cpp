// The main frame's chart-style operations on the program's own window with a designed chart:
// the style of a gallery command, the active chart window's current styles, and the popup a
// window asks for at a point: the current style ticked, a choice sent as its command to the
// window that asked (nothing to the chart), or to the chart window when none asked, where it
// is applied in one step that Undo takes back.

#include "ProgramFrameTestSupport.h"
#include "Panovex/Panels/WindowCommands.h"
#include "Panovex/Resources/CommandIds.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/Ribbon/FrameChartStyles.h"
#include "Sharvel/Commands/CommandManager.h"
#include "ZentrelClient/View/ChartStyleItems.h"
#include "ZentrelClient/View/ViewBranchStyles.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::FrameChartStylesTest {
namespace {

constexpr unsigned kTwoColumns = 606;
constexpr std::int32_t kTwoColumnsStyle = 6;

/// The item of `popup` for `command`; none when it has none.
QAction *itemOf(QMenu &popup, unsigned command)
{
    for (QAction *item : popup.actions())
        if (!item->isSeparator() && item->data().toUInt() == command)
            return item;
    return nullptr;
}

std::vector<unsigned> tickedItems(QMenu &popup)
{
    std::vector<unsigned> ticked;
    for (QAction *item : popup.actions())
        if (item->isChecked())
            ticked.push_back(item->data().toUInt());
    return ticked;
}

class FrameChartStyles : public CProgramFrameFixture
{
protected:
    CMainFrame *Frame() { return dynamic_cast<CMainFrame *>(main); }
};

TEST(FrameChartStyleCommands, EachGalleryCommandGivesItsStyleAndAnyOtherNone)
{
    struct SCase
    {
        unsigned command;
        std::int32_t style;
    };
    const SCase cases[] = {{600, 0}, {601, 2}, {606, 6}, {623, 21}, {631, 22}, {1201, -1}, {0, -1}};
    for (const SCase &c : cases) {
        std::int32_t style = 99;
        EXPECT_TRUE(CFrameChartStyles::GetChartStyleTypeByCmd(style, c.command)) << c.command;
        EXPECT_EQ(style, c.style) << c.command;
    }
}

TEST_F(FrameChartStyles, ThePopupTicksTheCurrentStyleAndSendsTheChoiceToTheWindowThatAsked)
{
    ASSERT_NE(Frame(), nullptr);
    QWidget dialog;
    std::vector<std::uint32_t> received;
    CWindowCommands::Attach(&dialog, [&received](std::uint32_t id) {
        received.push_back(id);
        return true;
    });
    int selected = 0, others = 0, assistants = 0;
    ASSERT_TRUE(Frame()->GetActiveViewChartStyles(selected, others, assistants));
    const int before = others;

    QMenu *popup = Frame()->ShowChartStylePopup(QPoint(10, 10), kTwoColumnsStyle, &dialog);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(tickedItems(*popup), std::vector<unsigned>{kTwoColumns});
    EXPECT_EQ(itemOf(*popup, CChartStyleItems::kAdvancedCommand) != nullptr, true);
    QAction *oneColumn = itemOf(*popup, 610);
    ASSERT_NE(oneColumn, nullptr);
    oneColumn->trigger();
    popup->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(received, std::vector<std::uint32_t>{610});
    // The chart was not asked: nothing changed there.
    ASSERT_TRUE(Frame()->GetActiveViewChartStyles(selected, others, assistants));
    EXPECT_EQ(others, before);
    EXPECT_FALSE(document->IsModified());

    // A style no item stands for ticks none.
    popup = Frame()->ShowChartStylePopup(QPoint(10, 10), -1, &dialog);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(tickedItems(*popup).empty());
    popup->close();
}

TEST_F(FrameChartStyles, WithoutAWindowThatAskedTheChoiceGoesToTheChartWindowInOneStep)
{
    ASSERT_NE(Frame(), nullptr);
    CZentrelView *view = Frame()->ActiveChartView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->BranchStyles().CanApplyBranchStyle()) << "the select tool takes a style";
    // With boxes selected the style is theirs, else the chart's default.
    const bool onSelection = view->BranchStyles().HasSelectedPositions();
    const auto current = [this, onSelection] {
        int selected = -2, others = -2, assistants = -2;
        EXPECT_TRUE(Frame()->GetActiveViewChartStyles(selected, others, assistants));
        return onSelection ? selected : others;
    };
    const int before = current();
    ASSERT_NE(before, kTwoColumnsStyle);
    ASSERT_FALSE(document->IsModified());

    QMenu *popup = Frame()->ShowChartStylePopup(QPoint(10, 10), before);
    ASSERT_NE(popup, nullptr);
    QAction *twoColumns = itemOf(*popup, kTwoColumns);
    ASSERT_NE(twoColumns, nullptr);
    EXPECT_FALSE(twoColumns->isChecked());
    twoColumns->trigger();
    popup->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(current(), kTwoColumnsStyle);
    EXPECT_TRUE(document->IsModified());
    // One Undo takes it back.
    ASSERT_TRUE(main->Commands().Send(nmCommand::kQuickUndo));
    QCoreApplication::processEvents();
    EXPECT_EQ(current(), before);
}

TEST_F(FrameChartStyles, WithoutAChartWindowNorAWindowThatAskedNoPopupShows)
{
    EXPECT_EQ(CFrameChartStyles::ShowChartStylePopup(*main, nullptr, QPoint(10, 10), 0, nullptr),
              nullptr);
    int selected = 7, others = 7, assistants = 7;
    EXPECT_FALSE(CFrameChartStyles::GetActiveViewChartStyles(nullptr, selected, others, assistants));
    EXPECT_EQ(selected + others + assistants, 21) << "the values untouched";
}

} // namespace
} // namespace kvx::test::FrameChartStylesTest
