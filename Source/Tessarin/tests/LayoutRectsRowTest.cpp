// Layout outlines: the row's short path (a box taken right of a row of boxes, or touching
// it) against the general absorb, which must leave both bounds alike.

#include "LayoutRectsPrint.h"
#include "Tessarin/Layout/LayoutRects.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace kvx::test::LayoutRectsRowTest {

using nsLayout::CBoundPool;
using nsLayout::CLayoutRects;
using nsLayout::CRect;
using Seg = CLayoutRects::CBoundSegment;
using Segs = std::vector<Seg>;

/// The row of boxes `row` placed into `rects` left to right through the general absorb.
void buildRow(const std::vector<CRect> &row, CBoundPool &pool, CLayoutRects &rects)
{
    rects.AddRect(row.front());
    for (size_t i = 1; i < row.size(); ++i)
        rects.AbsorbRect(row[i], &pool, 0, 0);
}

TEST(LayoutRects, ABoxRightOfARowOfBoxesIsTakenAsAbsorbRectTakesIt)
{
    // A row of boxes placed left to right, each starting within the height the row's left
    // bound already covers (a bound without a gap), some right of the whole row and some not:
    // where the shortcut takes a box, both bounds are what AbsorbRect leaves; elsewhere it
    // refuses and leaves the outline as it was.
    int taken = 0, refused = 0;
    for (std::uint32_t seed = 1; seed <= 2000; ++seed) {
        std::mt19937 random(seed);
        auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        CBoundPool pool;
        CLayoutRects fast(&pool), plain(&pool);
        const int rowTop = pick(-10, 10);
        const CRect first{0, rowTop, pick(1, 12), rowTop + pick(1, 40)};
        fast.AddRect(first);
        plain.AddRect(first);
        for (int box = pick(1, 12); box-- > 0;) {
            const int bottom = plain.LeftBound().Last().bottom;
            const int top = pick(0, 2) == 0 ? rowTop : pick(rowTop, bottom);
            const CRect rect{0, top, pick(0, 12), top + pick(3, 40)};
            // Beyond the row's right side, on it, or into it; now and then a little higher.
            const int dx = plain.Rect().right + pick(-3, 6), dy = pick(0, 3) == 0 ? pick(-2, 0) : 0;
            const Segs leftBefore = fast.LeftBound().Segments();
            const CRect rectBefore = fast.Rect();
            if (fast.AbsorbRectRightOfAll(rect, &pool, dx, dy)) {
                ++taken;
            } else {
                ++refused;
                ASSERT_EQ(fast.LeftBound().Segments(), leftBefore) << "seed " << seed;
                ASSERT_EQ(fast.Rect(), rectBefore) << "seed " << seed;
                fast.AbsorbRect(rect, &pool, dx, dy);
            }
            plain.AbsorbRect(rect, &pool, dx, dy);
            ASSERT_EQ(fast.LeftBound().Segments(), plain.LeftBound().Segments()) << "seed " << seed;
            ASSERT_EQ(fast.RightBound().Segments(), plain.RightBound().Segments())
                << "seed " << seed;
            ASSERT_EQ(fast.Rect(), plain.Rect()) << "seed " << seed;
        }
    }
    EXPECT_GT(taken, 1000);
    EXPECT_GT(refused, 1000);
}

TEST(LayoutRects, ABoxTouchingARowOfBoxesIsTakenWhereNoLeftSideStandsThere)
{
    // Boxes of a row placed side by side without a gap touch the row's right: the shortcut
    // takes them, and leaves what AbsorbRect leaves; a box reaching into the row, or touching
    // it where a part of no width stands on the row's right edge, is refused unchanged.
    struct SCase
    {
        const char *name;
        std::vector<CRect> row; // the first added, the others absorbed as they stand
        CRect box;
        bool taken;
    };
    const SCase cases[] = {
        {"taller, touching", {{0, 0, 10, 20}}, {10, 0, 18, 30}, true},
        {"shorter, touching", {{0, 0, 10, 20}}, {10, 0, 18, 12}, true},
        {"as tall, touching", {{0, 0, 10, 20}, {10, 0, 14, 26}}, {14, 0, 20, 26}, true},
        {"lower top, touching", {{0, 0, 10, 20}, {10, 0, 14, 26}}, {14, 5, 20, 40}, true},
        {"right of the row", {{0, 0, 10, 20}}, {11, 0, 18, 30}, true},
        {"into a box's side", {{0, 0, 10, 10}, {10, 0, 12, 20}}, {9, 0, 20, 30}, false},
        {"one into the row", {{0, 0, 10, 10}, {10, 0, 12, 20}}, {11, 0, 20, 30}, false},
        {"a side of no width there", {{0, 0, 10, 10}, {10, 0, 10, 20}}, {10, 0, 16, 30}, false},
        {"above the row", {{0, 5, 10, 20}}, {10, 0, 18, 30}, false},
    };
    for (const SCase &c : cases) {
        CBoundPool pool;
        CLayoutRects fast(&pool), plain(&pool);
        buildRow(c.row, pool, fast);
        buildRow(c.row, pool, plain);
        const Segs leftBefore = fast.LeftBound().Segments();
        const Segs rightBefore = fast.RightBound().Segments();
        const bool taken = fast.AbsorbRectRightOfAll(c.box, &pool, 0, 0);
        EXPECT_EQ(taken, c.taken) << c.name;
        if (!taken) {
            EXPECT_EQ(fast.LeftBound().Segments(), leftBefore) << c.name;
            EXPECT_EQ(fast.RightBound().Segments(), rightBefore) << c.name;
            fast.AbsorbRect(c.box, &pool, 0, 0);
        }
        plain.AbsorbRect(c.box, &pool, 0, 0);
        EXPECT_EQ(fast.LeftBound().Segments(), plain.LeftBound().Segments()) << c.name;
        EXPECT_EQ(fast.RightBound().Segments(), plain.RightBound().Segments()) << c.name;
        EXPECT_EQ(fast.Rect(), plain.Rect()) << c.name;
    }
}

TEST(LayoutRects, ABoxRightOfARowTakesTheRowsRightBoundAsAbsorbRectDoes)
{
    // The right side of a box right of the whole row beats every segment of the row's right
    // bound: over a bound that steps in (x 30, 20, 10 down the heights 0-10, 10-20, 20-30) and
    // over a single segment, boxes starting at the first segment's top, inside it, on its
    // bottom, inside the next, at the bound's end, and ending above, on and inside each
    // segment's ends, or below the last; the shortcut leaves what AbsorbRect leaves.
    struct SCase
    {
        const char *name;
        std::vector<CRect> row;
        CRect box;
    };
    const std::vector<CRect> steps{{0, 0, 10, 30}, {10, 0, 20, 20}, {20, 0, 30, 10}};
    const SCase cases[] = {
        {"from the top, shorter than the first", steps, {30, 0, 40, 5}},
        {"from the top, as the first", steps, {30, 0, 40, 10}},
        {"from the top, into the second", steps, {30, 0, 40, 15}},
        {"from the top, to the second's end", steps, {30, 0, 40, 20}},
        {"from the top, into the last", steps, {30, 0, 40, 25}},
        {"from the top, below the end", steps, {30, 0, 40, 40}},
        {"inside the first", steps, {30, 3, 40, 8}},
        {"from inside the first to its end", steps, {30, 3, 40, 10}},
        {"from inside the first into the second", steps, {30, 5, 40, 15}},
        {"on the first's bottom", steps, {30, 10, 40, 25}},
        {"inside the second", steps, {30, 12, 40, 18}},
        {"from inside the second below the end", steps, {30, 15, 40, 35}},
        {"on the second's bottom", steps, {30, 20, 40, 30}},
        {"at the bound's end", steps, {30, 30, 40, 35}},
        {"clear of the row, from the top", steps, {33, 0, 40, 15}},
        {"one segment, as tall", {{0, 0, 10, 20}}, {10, 0, 18, 20}},
        {"one segment, shorter", {{0, 0, 10, 20}}, {10, 0, 18, 9}},
        {"one segment, at its end", {{0, 0, 10, 20}}, {10, 20, 18, 30}},
        {"one segment, from inside below it", {{0, 0, 10, 20}}, {10, 5, 18, 30}},
    };
    for (const SCase &c : cases) {
        CBoundPool pool;
        CLayoutRects fast(&pool), plain(&pool);
        buildRow(c.row, pool, fast);
        buildRow(c.row, pool, plain);
        ASSERT_GT(c.box.right, fast.Rect().right) << c.name;
        EXPECT_TRUE(fast.AbsorbRectRightOfAll(c.box, &pool, 0, 0)) << c.name;
        plain.AbsorbRect(c.box, &pool, 0, 0);
        EXPECT_EQ(fast.LeftBound().Segments(), plain.LeftBound().Segments()) << c.name;
        EXPECT_EQ(fast.RightBound().Segments(), plain.RightBound().Segments()) << c.name;
        EXPECT_EQ(fast.Rect(), plain.Rect()) << c.name;
        EXPECT_EQ(pool.InUse(), long(fast.LeftBound().Count() + fast.RightBound().Count() +
                                     plain.LeftBound().Count() + plain.RightBound().Count()))
            << c.name;
    }
}

} // namespace kvx::test::LayoutRectsRowTest
