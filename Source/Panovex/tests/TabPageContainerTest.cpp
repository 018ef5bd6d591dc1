// The tab page container with chart views of generated charts, offscreen: the grip dragged
// with the mouse, the shared scroll bars serving whichever page is active with each page's
// scroll state kept across switches, a layout that moves nothing when nothing changed, page
// ids and the selection of pages.

#include "Panovex/Tabs/ScrollTab.h"
#include "Panovex/Tabs/SpinButton.h"
#include "Panovex/Tabs/ZTExtScrollBar.h"
#include "Panovex/Tabs/ZTExtTabOneNoteWnd.h"
#include "TabTestPages.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabBar>

#include <gtest/gtest.h>

#include <array>

namespace kvx::test::TabPageContainerTest {

using nmZTUI::View::CZTTabPageContainer;

/// What a bar shows: range, page step and position.
struct SBarState
{
    int minimum, maximum, pageStep, value;
    bool operator==(const SBarState &) const = default;
};

SBarState stateOf(const QScrollBar *bar)
{
    return {bar->minimum(), bar->maximum(), bar->pageStep(), bar->value()};
}

std::ostream &operator<<(std::ostream &out, const SBarState &state)
{
    return out << "[" << state.minimum << ".." << state.maximum << " page " << state.pageStep
               << " at " << state.value << "]";
}

struct SBothBars
{
    SBarState horizontal, vertical;
};

SBothBars barsOf(const CZTTabPageContainer &container)
{
    return {stateOf(container.GetScrollBarCtrl(Qt::Horizontal)),
            stateOf(container.GetScrollBarCtrl(Qt::Vertical))};
}

TEST(TabPageContainer, DraggingTheGripLeftRaisesTheBarsShareAndReportsEachMove)
{
    CTabTestPages pages;
    CZTView *view = pages.AddChartPage(30, QStringLiteral("Sales"));
    ASSERT_NE(view, nullptr);
    auto *row = pages.container->GetTabRow();
    ASSERT_EQ(row->width(), 600);
    pages.container->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pages.container.get()));
    view->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), view);
    auto *grip = row->GetSpinButton();
    // The grip moves as it is dragged: each point is where the mouse is on the screen.
    const QPoint start = grip->mapToGlobal(QPoint(2, 5));
    QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(2, 5));
    EXPECT_TRUE(grip->IsDragging());
    EXPECT_EQ(QApplication::focusWidget(), grip) << "the pressed grip takes the focus";
    for (int step = 1; step <= 3; ++step)
        QTest::mouseMove(grip, grip->mapFromGlobal(start - QPoint(10 * step, 0)));
    QTest::mouseRelease(grip, Qt::LeftButton, {}, grip->mapFromGlobal(start - QPoint(30, 0)));
    EXPECT_FALSE(grip->IsDragging());
    EXPECT_NEAR(row->GetSpinPos(), 0.75, 1e-9);
    EXPECT_EQ(pages.container->spinMoves, 3);
    EXPECT_EQ(row->GetScrollWidth(), 450);
    EXPECT_EQ(grip->geometry().left(), 600 - 450 - 5) << "the grip follows the share";
    EXPECT_EQ(QApplication::focusWidget(), view) << "the page gets the focus back";
}

TEST(TabPageContainer, EachPageGetsItsScrollStateBackOnBothBars)
{
    CTabTestPages pages;
    CZTView *a = pages.AddChartPage(80, QStringLiteral("A"));
    CZTView *b = pages.AddChartPage(40, QStringLiteral("B"));
    ASSERT_TRUE(a && b);
    CZTTabPageContainer &container = *pages.container;
    QScrollBar *horizontal = container.GetScrollBarCtrl(Qt::Horizontal);
    QScrollBar *vertical = container.GetScrollBarCtrl(Qt::Vertical);
    ASSERT_TRUE(horizontal && vertical);
    int index = -1;
    ASSERT_TRUE(container.GetActiveTab(index));
    ASSERT_EQ(index, 0);
    ASSERT_GT(horizontal->maximum(), 0) << "the chart is wider than the window";
    ASSERT_GT(vertical->maximum(), 0) << "the chart is higher than the window";

    // The user scrolls A through the container's bars: the view follows.
    horizontal->triggerAction(QAbstractSlider::SliderPageStepAdd);
    vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    const SBothBars leftA = barsOf(container);
    EXPECT_GT(leftA.horizontal.value, 0);
    EXPECT_GT(leftA.vertical.value, 0);
    EXPECT_EQ(a->GetDeviceScrollPosition().x, leftA.horizontal.value);
    EXPECT_EQ(a->GetDeviceScrollPosition().y, leftA.vertical.value);

    ASSERT_TRUE(container.ActivateTab(1));
    EXPECT_EQ(container.GetActiveViewHwnd(), b);
    // B scrolled by its own keys: the bars show B.
    b->OnScroll(0xFF01, true);
    b->OnScroll(0x01FF, true);
    const SBothBars leftB = barsOf(container);
    EXPECT_EQ(b->GetDeviceScrollPosition().x, leftB.horizontal.value);
    EXPECT_EQ(b->GetDeviceScrollPosition().y, leftB.vertical.value);
    EXPECT_NE(leftB.horizontal, leftA.horizontal);
    EXPECT_NE(leftB.vertical, leftA.vertical);

    ASSERT_TRUE(container.ActivateTab(a));
    EXPECT_EQ(stateOf(horizontal), leftA.horizontal);
    EXPECT_EQ(stateOf(vertical), leftA.vertical);
    EXPECT_EQ(a->GetDeviceScrollPosition().x, leftA.horizontal.value);
    EXPECT_EQ(a->GetDeviceScrollPosition().y, leftA.vertical.value);
    // A's bars serve A again, not B.
    horizontal->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(a->GetDeviceScrollPosition().x, 0);
    EXPECT_EQ(b->GetDeviceScrollPosition().x, leftB.horizontal.value);

    ASSERT_TRUE(container.ActivateTab(b));
    EXPECT_EQ(stateOf(horizontal), leftB.horizontal);
    EXPECT_EQ(stateOf(vertical), leftB.vertical);
}

TEST(TabPageContainer, APageShownForTheFirstTimeKeepsTheBarsState)
{
    CTabTestPages pages;
    CZTView *a = pages.AddChartPage(60, QStringLiteral("A"));
    CZTView *b = pages.AddChartPage(60, QStringLiteral("B"));
    ASSERT_TRUE(a && b);
    CZTTabPageContainer &container = *pages.container;
    QScrollBar *horizontal = container.GetScrollBarCtrl(Qt::Horizontal);
    QScrollBar *vertical = container.GetScrollBarCtrl(Qt::Vertical);
    horizontal->triggerAction(QAbstractSlider::SliderPageStepAdd);
    vertical->triggerAction(QAbstractSlider::SliderPageStepAdd);
    const SBothBars shown = barsOf(container);
    ASSERT_GT(shown.horizontal.value, 0);
    // B opened on its own top box, not where the bars stand.
    ASSERT_NE(b->GetDeviceScrollPosition().x, shown.horizontal.value)
        << "B has not been scrolled to the bars";

    ASSERT_TRUE(container.ActivateTab(1));
    EXPECT_EQ(stateOf(horizontal), shown.horizontal);
    EXPECT_EQ(stateOf(vertical), shown.vertical);
    EXPECT_EQ(b->GetDeviceScrollPosition().x, shown.horizontal.value);
    EXPECT_EQ(b->GetDeviceScrollPosition().y, shown.vertical.value);
}

/// Counts the moves and resizes of every window under the container.
class CMoveCounter final : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            ++moves;
        return false;
    }
    int moves = 0;
};

TEST(TabPageContainer, ASecondLayoutWithTheSameSizesMovesNothing)
{
    CTabTestPages pages;
    ASSERT_TRUE(pages.AddChartPage(20, QStringLiteral("A")));
    ASSERT_TRUE(pages.AddChartPage(20, QStringLiteral("B")));
    CZTTabPageContainer &container = *pages.container;
    container.RecalcLayout();
    CMoveCounter counter;
    const auto children = container.findChildren<QWidget *>();
    for (QWidget *child : children)
        child->installEventFilter(&counter);
    container.RecalcLayout();
    EXPECT_EQ(counter.moves, 0);

    // The layout itself: the row at the bottom, the bar on the right above it.
    const auto *row = container.GetTabRow();
    const QScrollBar *vertical = container.GetScrollBarCtrl(Qt::Vertical);
    EXPECT_EQ(row->geometry(), QRect(0, 400 - row->height(), 600, row->height()));
    EXPECT_EQ(vertical->geometry().right(), 599);
    EXPECT_EQ(vertical->geometry().top(), 0);
    EXPECT_EQ(vertical->geometry().bottom() + 1, row->geometry().top());
    // What a page shows ends at the bars.
    const auto *view = dynamic_cast<CZTView *>(container.GetPage(0));
    ASSERT_NE(view, nullptr);
    const QRect shown(view->viewport()->mapTo(&container, QPoint(0, 0)), view->viewport()->size());
    EXPECT_LE(shown.right(), vertical->geometry().left() - 1 + 2);
    EXPECT_LE(shown.bottom(), row->geometry().top() - 1 + 2);

    // A new size moves what it must.
    container.resize(640, 420);
    EXPECT_GT(counter.moves, 0);
    for (QWidget *child : children)
        child->removeEventFilter(&counter);
}

TEST(TabPageContainer, PagesAreNumberedAndOnlyPagesCanBeSelected)
{
    CTabTestPages pages;
    std::array<CZTView *, 3> made{};
    for (int at = 0; at < 3; ++at)
        made[at] = pages.AddChartPage(10, QStringLiteral("Page %1").arg(at));
    CZTTabPageContainer &container = *pages.container;
    ASSERT_EQ(container.GetPageCount(), 3);
    EXPECT_EQ(container.GetPageId(made[0]), 0xEB00);
    EXPECT_EQ(container.GetPageId(made[2]), 0xEB02);
    EXPECT_EQ(container.GetTabRow()->GetTabBar()->count(), 3);

    ASSERT_TRUE(container.ActivateTab(made[2]));
    QWidget foreign;
    EXPECT_FALSE(container.ActivateTab(&foreign));
    EXPECT_FALSE(container.ActivateTab(-1));
    EXPECT_FALSE(container.ActivateTab(3));
    EXPECT_EQ(container.GetPageId(&foreign), -1);
    QWidget *active = nullptr;
    ASSERT_TRUE(container.GetActiveTab(active));
    EXPECT_EQ(active, made[2]);
    EXPECT_TRUE(made[2]->isVisible());
    EXPECT_FALSE(made[0]->isVisible());
}

TEST(TabPageContainer, TheBarsStepByTheActiveViewsLinesAndPages)
{
    CTabTestPages pages;
    CZTView *view = pages.AddChartPage(80, QStringLiteral("A"));
    ASSERT_NE(view, nullptr);
    auto *horizontal = dynamic_cast<nmZTUI::View::CZTExtScrollBar *>(
        pages.container->GetScrollBarCtrl(Qt::Horizontal));
    auto *vertical = dynamic_cast<nmZTUI::View::CZTExtScrollBar *>(
        pages.container->GetScrollBarCtrl(Qt::Vertical));
    ASSERT_TRUE(horizontal && vertical);
    ASSERT_NE(horizontal->GetScrollData(), nullptr);
    EXPECT_EQ(horizontal->GetScrollData(), vertical->GetScrollData());
    EXPECT_EQ(horizontal->StepFor(QAbstractSlider::SliderSingleStepAdd),
              view->GetLineDeviceSize().cx);
    EXPECT_EQ(vertical->StepFor(QAbstractSlider::SliderPageStepSub),
              std::min(view->GetPageDeviceSize().cy, vertical->maximum() + 1));
    vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(view->GetDeviceScrollPosition().y, view->GetLineDeviceSize().cy);

    // A bar without a source steps by one and by its page.
    nmZTUI::View::CZTExtScrollBar plain(Qt::Horizontal);
    plain.setRange(0, 500);
    plain.setPageStep(120);
    EXPECT_EQ(plain.StepFor(QAbstractSlider::SliderSingleStepAdd), 1);
    EXPECT_EQ(plain.StepFor(QAbstractSlider::SliderPageStepAdd), 120);
}

TEST(TabPageContainer, AMovedTabTakesItsPageAlongAndThePageShownStaysShown)
{
    CTabTestPages pages;
    CZTView *a = pages.AddChartPage(20, QStringLiteral("A"));
    CZTView *b = pages.AddChartPage(20, QStringLiteral("B"));
    CZTView *c = pages.AddChartPage(20, QStringLiteral("C"));
    ASSERT_TRUE(a && b && c);
    CZTTabPageContainer &container = *pages.container;
    ASSERT_TRUE(container.ActivateTab(1)); // B shown
    QTabBar *bar = container.GetTabRow()->GetTabBar();

    struct SMove
    {
        int from, to;
        std::array<CZTView *, 3> order;
        std::array<const char *, 3> texts;
    };
    const SMove moves[] = {
        {0, 2, {b, c, a}, {"B", "C", "A"}}, // through the container
        {2, 0, {a, b, c}, {"A", "B", "C"}}, // and back
        {1, 1, {a, b, c}, {"A", "B", "C"}}, // in place: nothing moves
    };
    for (const SMove &move : moves) {
        SCOPED_TRACE(testing::Message() << move.from << " to " << move.to);
        ASSERT_TRUE(container.MoveTab(move.from, move.to));
        for (int index = 0; index < 3; ++index) {
            EXPECT_EQ(container.GetPage(index), move.order[std::size_t(index)]);
            EXPECT_EQ(bar->tabText(index), QString::fromLatin1(move.texts[std::size_t(index)]));
            EXPECT_EQ(container.GetPageId(container.GetPage(index)),
                      container.GetPageId(container.GetPage(0)) + index);
        }
        QWidget *shown = nullptr;
        ASSERT_TRUE(container.GetActiveTab(shown));
        EXPECT_EQ(shown, b);
        EXPECT_EQ(container.GetActiveViewHwnd(), b);
    }
    // A tab the row moves itself (a drag) takes its page along the same way.
    bar->moveTab(1, 0);
    EXPECT_EQ(container.GetPage(0), b);
    EXPECT_EQ(container.GetPage(1), a);
    QWidget *shown = nullptr;
    ASSERT_TRUE(container.GetActiveTab(shown));
    EXPECT_EQ(shown, b);
    EXPECT_FALSE(container.MoveTab(0, 3));
    EXPECT_FALSE(container.MoveTab(-1, 0));
}

} // namespace kvx::test::TabPageContainerTest
