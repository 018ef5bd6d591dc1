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
        fast.AddRect(c.row.front());
        plain.AddRect(c.row.front());
        for (size_t i = 1; i < c.row.size(); ++i) {
            fast.AbsorbRect(c.row[i], &pool, 0, 0);
            plain.AbsorbRect(c.row[i], &pool, 0, 0);
        }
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

} // namespace kvx::test::LayoutRectsRowTest
