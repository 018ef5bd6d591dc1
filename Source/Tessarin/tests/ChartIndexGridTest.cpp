// The grid of the chart's spatial index on its own: whatever rectangle its cells divide (the
// union of the elements, found by the grid or kept by its caller, one inside it, one apart
// from them, one without area), a query answers exactly the elements whose rectangle meets
// the one asked, in rank order, with the elements that are always answered; elements over
// many cells are answered once, those across many columns (kept in the wide cells) as the
// others. Without a finite rectangle every element is answered.

#include "Tessarin/HitTest/ChartIndexGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace kvx::test::ChartIndexGridTest {

namespace {

/// Normalised rectangles of a chart's sizes: most small, some long bars, a few points and
/// lines, one not finite.
std::vector<CDRect> someRects(std::mt19937 &random)
{
    std::uniform_real_distribution<double> place(0.0, 100.0), size(0.0, 2.0), bar(5.0, 60.0);
    std::vector<CDRect> rects;
    for (int i = 0; i < 600; ++i) {
        const double x = place(random), y = place(random) / 4;
        double w = size(random), h = size(random);
        if (i % 17 == 0)
            w = bar(random);
        if (i % 23 == 0)
            h = 0.0;
        if (i % 29 == 0)
            w = h = 0.0;
        rects.emplace_back(x, y, x + w, y + h);
    }
    rects[100] = CDRect(std::numeric_limits<double>::quiet_NaN(), 0, 1, 1);
    return rects;
}

std::vector<std::uint32_t> plainAnswer(const std::vector<CDRect> &rects,
                                       const std::vector<std::uint32_t> &always, CDRect asked)
{
    std::vector<std::uint32_t> out;
    for (std::uint32_t rank = 0; rank < rects.size(); ++rank) {
        const CDRect &rect = rects[rank];
        const bool isAlways = std::find(always.begin(), always.end(), rank) != always.end();
        if (isAlways || (CChartIndexGrid::IsFinite(rect) && rect.Intersects(asked)))
            out.push_back(rank);
    }
    return out;
}

} // namespace

TEST(ChartIndexGrid, AnswersTheSameWhateverTheRectangleItsCellsDivide)
{
    /// By Make, by MakeWithin over the union kept by the caller, or laid over `over` and
    /// counted as the elements come.
    enum EHow { made, madeWithin, madeWithinOrdered, laid };
    struct Case
    {
        const char *name;
        EHow how;
        CDRect over;
    };
    const Case cases[] = {
        {"made over the union", made, CDRect()},
        {"made within the union kept as the elements came", madeWithin, CDRect()},
        // The rectangles are normalised: their cells are found from their edges as they stand.
        {"made within the union, the edges known to be in order", madeWithinOrdered, CDRect()},
        {"laid over the union's middle", laid, CDRect(30, 5, 70, 20)},
        {"laid apart from the elements", laid, CDRect(500, 500, 600, 520)},
        {"laid over a rectangle without area", laid, CDRect(10, 10, 10, 10)},
        // Taller than wide: the cells of a row lie together instead of those of a column.
        {"laid over a tall rectangle", laid, CDRect(45, 0, 47, 25)},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        std::mt19937 random(75);
        CChartIndexGrid grid;
        grid.rects = someRects(random);
        std::vector<std::uint32_t> notFinite;
        if (each.how == made) {
            grid.always = {100};
            grid.Make();
        } else if (each.how == madeWithin || each.how == madeWithinOrdered) {
            // Only the elements that are not finite join those always answered.
            grid.always = {7};
            CDRect finite;
            bool any = false;
            for (const CDRect &rect : grid.rects) {
                if (!CChartIndexGrid::IsFinite(rect))
                    continue;
                if (!any)
                    finite = rect;
                finite.left = std::min(finite.left, rect.left);
                finite.top = std::min(finite.top, rect.top);
                finite.right = std::max(finite.right, rect.right);
                finite.bottom = std::max(finite.bottom, rect.bottom);
                any = true;
            }
            grid.MakeWithin(finite, any, each.how == madeWithinOrdered);
            EXPECT_EQ(grid.always, (std::vector<std::uint32_t>{7, 100}));
            grid.always = {100};
        } else {
            grid.Lay(each.over, grid.rects.size() + 10);
            CChartIndexGrid::CCounter counter(grid);
            for (std::size_t rank = 0; rank < grid.rects.size(); ++rank)
                if (!counter.Add(rank, grid.rects[rank]))
                    notFinite.push_back(std::uint32_t(rank));
            counter.Finish();
            grid.Place(grid.rects.size());
            EXPECT_EQ(notFinite, std::vector<std::uint32_t>{100});
            grid.always = notFinite;
        }
        ASSERT_GT(grid.columns, 0);
        std::uniform_real_distribution<double> place(-10.0, 110.0), size(0.0, 8.0);
        std::vector<std::uint32_t> answer;
        for (int i = 0; i < 400; ++i) {
            const double x = place(random), y = place(random) / 4;
            const double w = i % 3 == 0 ? 0.0 : size(random), h = i % 5 == 0 ? 0.0 : size(random);
            const CDRect asked(x, y, x + w, y + h);
            grid.Query(asked, answer);
            EXPECT_EQ(answer, plainAnswer(grid.rects, grid.always, asked)) << "query " << i;
        }
        // A query far from every element still answers the ones always answered.
        grid.Query(CDRect(1e6, 1e6, 1e6 + 1, 1e6 + 1), answer);
        EXPECT_EQ(answer, std::vector<std::uint32_t>{100});
    }
}

TEST(ChartIndexGrid, ElementsAcrossManyColumnsAnswerAsTheOthers)
{
    // A wide chart's row of boxes with the bars over their children: bars across a few
    // columns, across more than a wide cell, across the whole grid and over several rows, at
    // its edges and beyond them, mixed with the small elements in rank order.
    std::mt19937 random(2075);
    std::uniform_real_distribution<double> place(0.0, 1000.0), size(0.1, 1.5), bar(1.0, 400.0);
    std::uniform_int_distribution<int> level(0, 5);
    CChartIndexGrid grid;
    for (int i = 0; i < 3000; ++i) {
        const double x = place(random), y = level(random) * 2.0;
        if (i % 7 == 0) {
            const double w = i % 70 == 0 ? 1200.0 : bar(random);
            const double h = i % 49 == 0 ? 5.0 : 0.0;
            grid.rects.emplace_back(x - w / 2, y, x + w / 2, y + h);
        } else {
            grid.rects.emplace_back(x, y, x + size(random), y + size(random));
        }
    }
    struct Case
    {
        const char *name;
        bool made;
        CDRect over;
        /// The grid has one row of cells (both its steps are 1).
        bool oneRow;
    };
    const Case cases[] = {
        {"made over the union", true, CDRect(), false},
        {"laid over the boxes' middle", false, CDRect(200, 0, 800, 11), false},
        {"laid over the whole row", false, CDRect(0, 0, 1000, 11.5), false},
        {"laid over a line across the row", false, CDRect(0, 2, 1000, 2.01), true},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        CChartIndexGrid laid;
        laid.rects = grid.rects;
        if (each.made) {
            laid.Make();
        } else {
            laid.Lay(each.over, laid.rects.size());
            CChartIndexGrid::CCounter counter(laid);
            for (std::size_t rank = 0; rank < laid.rects.size(); ++rank)
                ASSERT_TRUE(counter.Add(rank, laid.rects[rank]));
            counter.Finish();
            laid.Place(laid.rects.size());
        }
        ASSERT_GT(laid.columns, 4 * CChartIndexGrid::wideColumns);
        if (each.oneRow) {
            ASSERT_EQ(laid.rows, 1);
        } else {
            ASSERT_GT(laid.rows, 1);
        }
        // The long bars went to the wide cells, each into a few of them.
        ASSERT_FALSE(laid.wideItems.empty());
        // (Laid over a thin line, the cells are much narrower than the elements' spread asks.)
        if (!each.oneRow) {
            EXPECT_LT(laid.wideItems.size() + laid.cellItems.size(), 4 * laid.rects.size());
        }
        std::uniform_real_distribution<double> at(-50.0, 1050.0), span(0.0, 120.0);
        std::vector<std::uint32_t> answer;
        for (int i = 0; i < 600; ++i) {
            const double x = at(random), y = at(random) / 80;
            const double w = i % 3 == 0 ? 0.0 : span(random) * (i % 4 == 0 ? 1.0 : 0.05);
            const double h = i % 5 == 0 ? 0.0 : span(random) / 40;
            const CDRect asked(x, y, x + w, y + h);
            laid.Query(asked, answer);
            EXPECT_EQ(answer, plainAnswer(laid.rects, laid.always, asked)) << "query " << i;
        }
        // Queries across the whole grid and beyond its edges.
        for (const CDRect &asked : {CDRect(-100, -5, 1100, 20), CDRect(-30, 4, -10, 4),
                                    CDRect(1020, 0, 1030, 10), CDRect(500, -3, 500, -1)}) {
            laid.Query(asked, answer);
            EXPECT_EQ(answer, plainAnswer(laid.rects, laid.always, asked));
        }
    }
}

TEST(ChartIndexGrid, WithoutAFiniteRectangleEveryElementIsAnsweredAlways)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    CChartIndexGrid grid;
    grid.rects = {CDRect(nan, 0, 1, 1), CDRect(0, 0, inf, 1), CDRect(0, -inf, 1, 1)};
    grid.always = {1};
    grid.MakeWithin(CDRect(), false);
    EXPECT_EQ(grid.columns, 0);
    EXPECT_EQ(grid.always, (std::vector<std::uint32_t>{0, 1, 2}));
    std::vector<std::uint32_t> answer;
    grid.Query(CDRect(0, 0, 1, 1), answer);
    EXPECT_EQ(answer, (std::vector<std::uint32_t>{0, 1, 2}));
}

} // namespace kvx::test::ChartIndexGridTest
