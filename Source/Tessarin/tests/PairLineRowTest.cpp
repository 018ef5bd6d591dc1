// A one-pair line's row put below the rows above straight from its rectangles: a worked row,
// and randomized rows (ties, rows reaching into the rows above, boxes of no height or across
// the line among them) against the row's outline merged as the bounds merge it, segment for
// segment, with the rectangle and the pool's nodes alike.

#include "OutlineText.h"
#include "Tessarin/Layout/LayoutRects.h"
#include "Tessarin/Layout/PairLineRow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace kvx::test::PairLineRowTest {

using nsLayout::CBoundPool;
using nsLayout::CLayoutRects;
using nsLayout::CPairLineRow;
using nsLayout::CRect;
using Seg = CLayoutRects::CBoundSegment;
using Segs = std::vector<Seg>;

/// The row as the line's maker gathered it before: an outline of the line absorbing the
/// boxes' one-rectangle outlines, absorbed into the rows above.
void mergedRow(CLayoutRects &rows, const CRect &line, const CRect &left, const CRect *right)
{
    CLayoutRects row(rows.Pool());
    row.SetRect(line);
    row.AbsorbRect(left, rows.Pool(), 0, 0);
    if (right)
        row.AbsorbRect(*right, rows.Pool(), 0, 0);
    rows.Absorb(row);
}

TEST(PairLineRow, TwoBoxesBesideTheLineGiveTheWorkedBounds)
{
    CBoundPool pool;
    CLayoutRects rows(&pool);
    rows.AddRect({0, 0, 0, 10}); // the line above, from the superior's bar
    const CRect left{-30, 12, -5, 20}, right{5, 12, 40, 24};
    ASSERT_TRUE(CPairLineRow::Append(rows, {0, 10, 0, 24}, left, &right));
    // The line above the boxes joins the line above the row; below the shorter left box the
    // line shows again.
    EXPECT_EQ(rows.LeftBound().Segments(), (Segs{{0, 0, 12}, {-30, 12, 20}, {0, 20, 24}}));
    EXPECT_EQ(rows.RightBound().Segments(), (Segs{{0, 0, 12}, {40, 12, 24}}));
    EXPECT_EQ(rows.Rect(), (CRect{-30, 0, 40, 24}));
}

TEST(PairLineRow, RandomRowsAppendAsTheMergesPutThem)
{
    std::mt19937 random(20261229);
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    int appended = 0, declined = 0;
    for (int trial = 0; trial < 400; ++trial) {
        CBoundPool pool;
        CLayoutRects fast(&pool), merged(&pool);
        int y = pick(-3, 3);
        for (int rowIndex = 0; rowIndex < 12; ++rowIndex) {
            // Mostly the maker's rows: the line from the end of the rows above past the boxes;
            // now and then a row that starts above that end, boxes of other tops, no height,
            // on or across the line, a line ending above the boxes' top or at it.
            const int from = y - (pick(0, 9) == 0 ? pick(1, 3) : 0);
            const int top = from + pick(0, 3) - (pick(0, 12) == 0 ? 1 : 0);
            const CRect left{-pick(0, 3) - pick(1, 6), top, -pick(0, 3) + (pick(0, 15) == 0),
                             top + pick(0, 6) + (pick(0, 20) != 0)};
            const bool withRight = pick(0, 4) != 0;
            const int rightTop = pick(0, 12) == 0 ? top + pick(-1, 1) : top;
            const CRect right{pick(0, 3) + (pick(0, 15) != 0), rightTop, pick(0, 3) + pick(1, 6),
                              rightTop + pick(0, 6) + (pick(0, 20) != 0)};
            const int deepest = std::max(left.bottom, withRight ? right.bottom : left.bottom);
            int to = pick(0, 2) == 0 ? top + pick(-1, 3) : deepest + pick(0, 3);
            if (pick(0, 30) == 0)
                to = from;
            const CRect line{0, from, 0, to};
            const CRect *rightBox = withRight ? &right : nullptr;
            const std::string before = OutlineText(fast);
            const long nodes = pool.InUse();
            if (CPairLineRow::Append(fast, line, left, rightBox)) {
                ++appended;
                mergedRow(merged, line, left, rightBox);
            } else {
                ++declined;
                ASSERT_EQ(OutlineText(fast), before) << "a declined row changes nothing";
                ASSERT_EQ(pool.InUse(), nodes);
                mergedRow(fast, line, left, rightBox);
                mergedRow(merged, line, left, rightBox);
            }
            ASSERT_EQ(OutlineText(fast), OutlineText(merged))
                << "trial " << trial << " row " << rowIndex << " line " << from << "-" << to
                << " left " << left.left << "," << left.top << "," << left.right << ","
                << left.bottom << " right " << (withRight ? std::to_string(right.left) : "-") << ","
                << right.top << "," << right.right << "," << right.bottom;
            y = std::max(to, int(fast.Rect().bottom)) + pick(0, 2);
        }
        fast.Reset(true);
        merged.Reset(true);
        EXPECT_EQ(pool.InUse(), 0);
    }
    // Both ways are taken often: the comparison covers the appends, not only the declines.
    EXPECT_GT(appended, 1500);
    EXPECT_GT(declined, 300);
}

} // namespace kvx::test::PairLineRowTest
