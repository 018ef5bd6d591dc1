// Layout outlines: the worked cases of adding, cutting and measuring, and a randomized run
// against a plain list that copies and moves every segment, which the spliced outlines with
// their pending offsets must answer alike.

#include "LayoutRectsPrint.h"
#include "Tessarin/Layout/LayoutRects.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>

namespace kvx::test::LayoutRectsTest {

using nsLayout::CBoundPool;
using nsLayout::CLayoutRects;
using nsLayout::CRect;
using Seg = CLayoutRects::CBoundSegment;
using Segs = std::vector<Seg>;

TEST(LayoutRects, TwoRectanglesGiveTheWorkedBounds)
{
    CLayoutRects outline;
    outline.AddRect({0, 0, 10, 10});
    outline.AddRect({20, 5, 30, 15});
    EXPECT_EQ(outline.Rect(), (CRect{0, 0, 30, 15}));
    EXPECT_EQ(outline.LeftBound().Segments(), (Segs{{0, 0, 10}, {20, 10, 15}}));
    EXPECT_EQ(outline.RightBound().Segments(), (Segs{{10, 0, 5}, {30, 5, 15}}));
}

TEST(LayoutRects, InsertCases)
{
    struct Row
    {
        const char *why;
        Segs start;
        Seg inserted;
        Segs left; // the left bound afterwards
    };
    const Row rows[] = {
        {"touching with the same x merges", {{5, 0, 10}}, {5, 10, 20}, {{5, 0, 20}}},
        {"a more extreme piece splits", {{5, 0, 10}}, {3, 4, 6}, {{5, 0, 4}, {3, 4, 6}, {5, 6, 10}}},
        {"a less extreme piece vanishes", {{3, 0, 10}}, {5, 2, 8}, {{3, 0, 10}}},
        {"a less extreme piece keeps its ends", {{3, 4, 6}}, {5, 0, 10},
         {{5, 0, 4}, {3, 4, 6}, {5, 6, 10}}},
        {"an empty segment is ignored", {{3, 0, 10}}, {1, 5, 5}, {{3, 0, 10}}},
        {"same x across a gap extends upwards", {{3, 10, 20}}, {3, 0, 5}, {{3, 0, 20}}},
        {"covering more extreme removes", {{3, 2, 4}, {4, 4, 6}}, {1, 0, 10}, {{1, 0, 10}}},
        {"below the end is appended", {{3, 0, 4}}, {2, 6, 8}, {{3, 0, 4}, {2, 6, 8}}},
        {"wholly above with another x goes in front", {{3, 10, 20}}, {5, 0, 10},
         {{5, 0, 10}, {3, 10, 20}}},
        {"an empty segment above is ignored", {{3, 10, 20}}, {1, 2, 2}, {{3, 10, 20}}},
        {"into an empty bound", {}, {4, 1, 3}, {{4, 1, 3}}},
        {"touching the end with another x is appended", {{5, 0, 10}}, {3, 10, 20},
         {{5, 0, 10}, {3, 10, 20}}},
        {"a less extreme piece below the end is appended", {{3, 0, 4}}, {6, 9, 12},
         {{3, 0, 4}, {6, 9, 12}}},
    };
    // Insert from the head, InsertFromHead (its first step inline) and InsertBelowEnd (the
    // walk's end inline, else Insert) alike.
    const char *const ways[] = {"", ", from the head", ", below the end"};
    for (const Row &row : rows) {
        for (int way = 0; way < 3; ++way) {
            CBoundPool pool;
            CLayoutRects::CBound bound(&nsLayout::Lefter, &pool);
            CLayoutRects::CBound::CPosition position = bound.Head();
            for (const Seg &segment : row.start)
                bound.Insert(segment, position);
            position = bound.Head();
            if (way == 1)
                bound.InsertFromHead(row.inserted);
            else if (way == 0 || !bound.InsertBelowEnd(row.inserted))
                bound.Insert(row.inserted, position);
            EXPECT_EQ(bound.Segments(), row.left) << row.why << ways[way];
            bound.Clear();
            EXPECT_EQ(pool.InUse(), 0) << row.why;
        }
    }
}

TEST(LayoutRects, RectanglesOnTopAddAsAnyOther)
{
    // A tree's bar and stem over the outline of its children: in front of the first
    // segments, joined with them, across a gap, and the ones that reach into the outline.
    const CRect rects[] = {{2, 0, 8, 4},  {4, 0, 6, 5},   {0, 1, 10, 5}, {3, -2, 3, 5},
                           {5, 0, 5, 5},  {1, -6, 9, -3}, {2, 3, 8, 7},  {-1, 6, 11, 9},
                           {4, 5, 6, 5}};
    for (const CRect &rect : rects) {
        CLayoutRects plain, onTop;
        for (CLayoutRects *outline : {&plain, &onTop}) {
            outline->AddRect({0, 5, 10, 12}); // the children below
            outline->AddRect({5, 12, 5, 20});
        }
        plain.AddRect(rect);
        onTop.AddRectOnTop(rect);
        const std::string what = std::to_string(rect.left) + "," + std::to_string(rect.top) +
                                 "," + std::to_string(rect.right) + "," +
                                 std::to_string(rect.bottom);
        EXPECT_EQ(onTop.Rect(), plain.Rect()) << what;
        EXPECT_EQ(onTop.LeftBound().Segments(), plain.LeftBound().Segments()) << what;
        EXPECT_EQ(onTop.RightBound().Segments(), plain.RightBound().Segments()) << what;
    }
    CLayoutRects empty, emptyOnTop;
    empty.AddRect({1, 1, 1, 1});
    emptyOnTop.AddRectOnTop({1, 1, 1, 1});
    EXPECT_EQ(emptyOnTop.LeftBound().Segments(), empty.LeftBound().Segments());
    EXPECT_EQ(emptyOnTop.IsEmpty(), empty.IsEmpty());
}

TEST(LayoutRects, DistanceCountsTouchingHeightsAndStopsBeyondTheGap)
{
    CLayoutRects upper;
    upper.AddRect({0, 0, 10, 10});
    CLayoutRects lower;
    lower.AddRect({12, 10, 20, 20});
    int shift = 0;
    EXPECT_TRUE(upper.Distance(lower, shift, 5)) << "touching vertically only";
    EXPECT_EQ(shift, 3);
    shift = 0;
    EXPECT_FALSE(upper.Distance(lower, shift, 2)) << "far enough already";
    EXPECT_EQ(shift, 0);
    CLayoutRects empty;
    shift = 7;
    EXPECT_FALSE(upper.Distance(empty, shift, 5));
    EXPECT_FALSE(empty.Distance(upper, shift, 5));
    EXPECT_EQ(shift, 7);
    empty.Offset(3, 3);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.Rect(), CRect());
}

TEST(LayoutRects, DistancesToARectangleOrSidesAnswerAsTheGeneralDistance)
{
    // Outlines whose right bound reaches the outline's right first, in the middle, last, at
    // two heights, or at a segment touching the measured height only at its end; each is
    // measured against rectangles and two-sided shapes above, across and below its steps.
    const std::vector<std::vector<CRect>> outlines = {
        {{0, 0, 30, 10}, {0, 10, 20, 20}, {0, 20, 25, 30}},
        {{0, 0, 10, 10}, {0, 10, 30, 20}, {0, 20, 25, 30}},
        {{0, 0, 10, 10}, {0, 10, 20, 20}, {0, 20, 30, 30}},
        {{0, 0, 30, 10}, {0, 10, 20, 20}, {0, 20, 30, 30}},
        {{0, 0, 5, 4}, {0, 4, 30, 5}, {0, 5, 28, 30}},
        {{0, 0, 30, 30}},
    };
    const std::vector<std::vector<CRect>> shapes = {
        {{40, 0, 50, 10}},
        {{40, 5, 50, 25}},
        {{40, 10, 50, 20}},
        {{40, 20, 50, 40}},
        {{40, -5, 50, 35}},
        {{40, 30, 50, 40}},
        {{40, 31, 50, 40}},
        {{40, 12, 50, 18}},
        {{45, 0, 46, 10}, {40, 10, 50, 25}},
        {{44, 2, 45, 20}, {40, 20, 50, 35}},
        {{41, 0, 42, 5}, {38, 5, 50, 12}},
    };
    for (size_t o = 0; o < outlines.size(); ++o) {
        CLayoutRects outline;
        for (const CRect &rect : outlines[o])
            outline.AddRect(rect);
        for (size_t k = 0; k < shapes.size(); ++k) {
            CLayoutRects plain;
            for (const CRect &rect : shapes[k])
                plain.AddRect(rect);
            const std::vector<Seg> side = plain.LeftBound().Segments();
            for (const int gap : {0, 5, 12, 25}) {
                const std::string what = "outline " + std::to_string(o) + ", shape " +
                                         std::to_string(k) + ", gap " + std::to_string(gap);
                int general = 0, direct = 0;
                const bool moved = outline.Distance(plain, general, gap);
                if (shapes[k].size() == 1)
                    EXPECT_EQ(outline.DistanceToRect(shapes[k][0], direct, gap), moved) << what;
                else
                    EXPECT_EQ(outline.DistanceToSide(plain.Rect(), side.data(), int(side.size()),
                                                     direct, gap),
                              moved)
                        << what;
                EXPECT_EQ(direct, general) << what;
            }
        }
    }
}

TEST(LayoutRects, NarrowTopSlidesUnderAWideBottom)
{
    CLayoutRects left; // a narrow box over a wide row
    left.AddRect({0, 0, 10, 10});
    left.AddRect({-20, 20, 30, 30});
    CLayoutRects right; // a box level with the narrow top
    right.AddRect({0, 0, 10, 12});
    int shift = 0;
    EXPECT_TRUE(left.Distance(right, shift, 4));
    EXPECT_EQ(shift, 14) << "only the narrow top counts";
}

TEST(LayoutRects, CutAtBoundariesAndAboveTheOutline)
{
    CLayoutRects outline;
    outline.AddRect({0, 0, 10, 10});
    outline.AddRect({-5, 10, 20, 20});
    CLayoutRects receiver;
    outline.CutAt(10, receiver);
    EXPECT_EQ(outline.LeftBound().Segments(), (Segs{{-5, 10, 20}}));
    EXPECT_EQ(receiver.LeftBound().Segments(), (Segs{{0, 0, 10}}));
    EXPECT_EQ(outline.Rect(), (CRect{-5, 10, 20, 20}));
    EXPECT_TRUE(receiver.IsEmpty()) << "the receiver's rectangle and flag stay";

    CLayoutRects whole;
    whole.AddRect({0, 5, 10, 15});
    CLayoutRects holder;
    whole.CutAt(0, holder);
    EXPECT_EQ(whole.Rect(), (CRect{0, 5, 10, 15}));
    EXPECT_TRUE(holder.LeftBound().IsEmpty());

    whole.CutAt(8, holder);
    EXPECT_EQ(whole.Rect(), (CRect{0, 8, 10, 15}));
    EXPECT_EQ(holder.RightBound().Segments(), (Segs{{10, 5, 8}}));
    whole.CutAt(100, holder);
    EXPECT_TRUE(whole.IsEmpty());
}

TEST(LayoutRects, AnEmptyBoundRefusesItsEnds)
{
    CBoundPool pool;
    CLayoutRects::CBound bound(&nsLayout::Righter, &pool);
    EXPECT_THROW(bound.Extreme(), std::invalid_argument);
    EXPECT_THROW(bound.First(), std::invalid_argument);
    EXPECT_THROW(bound.Last(), std::invalid_argument);
}

TEST(LayoutRects, AbsorbMovesTheOtherAndLeavesItsRectangle)
{
    CBoundPool pool;
    CLayoutRects target(&pool);
    target.AddRect({0, 0, 10, 10});
    CLayoutRects child(&pool);
    child.AddRect({0, 0, 4, 4});
    child.AddRect({-2, 4, 6, 30});
    child.Offset(1, 2);
    target.Absorb(child, 100, 0);
    EXPECT_EQ(target.Rect(), (CRect{0, 0, 107, 32}));
    EXPECT_EQ(target.LeftBound().Segments(), (Segs{{0, 0, 10}, {99, 10, 32}}));
    EXPECT_EQ(target.RightBound().Segments(), (Segs{{10, 0, 2}, {105, 2, 6}, {107, 6, 32}}));
    EXPECT_TRUE(child.LeftBound().IsEmpty());
    EXPECT_EQ(child.Rect(), (CRect{-1, 2, 7, 32}));
    EXPECT_EQ(target.LeftBound().Last(), (Seg{99, 10, 32}));
    target.Offset(-1, 1);
    EXPECT_EQ(target.RightBound().Last(), (Seg{106, 7, 33}));
}

// ---- against a plain list ------------------------------------------------------------------

/// The same rules over a vector that every operation copies and walks whole.
struct PlainBound
{
    bool left;
    Segs segs;
    int cmp(int a, int b) const { return left ? b - a : a - b; }
    void insert(Seg s, size_t &i)
    {
        if (s.top == s.bottom)
            return;
        while (i < segs.size()) {
            Seg &q = segs[i];
            if (q.bottom < s.top) {
                ++i;
                continue;
            }
            if (q.top >= s.bottom) {
                if (q.x != s.x)
                    segs.insert(segs.begin() + long(i), s);
                else
                    q.top = s.top;
                return;
            }
            const int order = cmp(s.x, q.x);
            if (order < 0) {
                if (s.top < q.top) {
                    segs.insert(segs.begin() + long(i), Seg{s.x, s.top, segs[i].top});
                    ++i;
                }
                if (segs[i].bottom >= s.bottom)
                    return;
                s.top = segs[i].bottom;
                ++i;
            } else if (order == 0) {
                const int top = std::min(s.top, q.top);
                if (q.bottom >= s.bottom) {
                    q.top = top;
                    return;
                }
                s.top = top;
                segs.erase(segs.begin() + long(i));
            } else if (q.top < s.top) {
                if (q.bottom > s.bottom) {
                    const Seg upper{q.x, q.top, s.top};
                    q.top = s.bottom;
                    segs.insert(segs.begin() + long(i), {upper, s});
                    i += 2; // on q's lower part, as the bound leaves its position
                    return;
                }
                q.bottom = s.top;
                ++i;
            } else if (q.bottom > s.bottom) {
                q.top = s.bottom;
                segs.insert(segs.begin() + long(i), s);
                return;
            } else {
                segs.erase(segs.begin() + long(i));
            }
        }
        segs.push_back(s);
    }
    int distance(const PlainBound &other, int shift, int gap) const
    {
        for (const Seg &s : other.segs)
            for (const Seg &p : segs)
                if (p.bottom >= s.top && p.top <= s.bottom)
                    shift = std::max(shift, gap + p.x - s.x);
        return shift;
    }
};

struct PlainOutline
{
    PlainBound l{true, {}};
    PlainBound r{false, {}};
    bool empty = true;
    CRect rect;
    void addRect(const CRect &c)
    {
        if (empty) {
            empty = false;
            rect = c;
            l.segs = {{c.left, c.top, c.bottom}};
            r.segs = {{c.right, c.top, c.bottom}};
            return;
        }
        rect = {std::min(rect.left, c.left), std::min(rect.top, c.top),
                std::max(rect.right, c.right), std::max(rect.bottom, c.bottom)};
        size_t i = 0, j = 0;
        l.insert({c.left, c.top, c.bottom}, i);
        r.insert({c.right, c.top, c.bottom}, j);
    }
    void add(const PlainOutline &o, int dx, int dy)
    {
        if (o.empty)
            return;
        const CRect m{o.rect.left + dx, o.rect.top + dy, o.rect.right + dx, o.rect.bottom + dy};
        rect = empty ? m
                     : CRect{std::min(rect.left, m.left), std::min(rect.top, m.top),
                             std::max(rect.right, m.right), std::max(rect.bottom, m.bottom)};
        empty = false;
        size_t i = 0, j = 0;
        for (Seg s : o.l.segs)
            l.insert({s.x + dx, s.top + dy, s.bottom + dy}, i);
        for (Seg s : o.r.segs)
            r.insert({s.x + dx, s.top + dy, s.bottom + dy}, j);
    }
    void offset(int dx, int dy)
    {
        if (empty)
            return;
        rect = {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
        for (PlainBound *b : {&l, &r})
            for (Seg &s : b->segs)
                s = {s.x + dx, s.top + dy, s.bottom + dy};
    }
};

TEST(LayoutRects, SplicedOutlinesAnswerAsPlainCopies)
{
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        std::mt19937 random(seed);
        auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        CBoundPool pool;
        constexpr int count = 8;
        std::vector<std::unique_ptr<CLayoutRects>> outlines;
        std::vector<PlainOutline> plain(count);
        for (int i = 0; i < count; ++i)
            outlines.push_back(std::make_unique<CLayoutRects>(&pool));
        for (int move = 0; move < 300; ++move) {
            const int a = pick(0, count - 1);
            const int b = (a + pick(1, count - 1)) % count;
            switch (pick(0, 5)) {
            case 0:
            case 1: {
                const int x = pick(-50, 50), y = pick(-50, 50);
                const CRect rect{x, y, x + pick(0, 20), y + pick(1, 20)};
                outlines[size_t(a)]->AddRect(rect);
                plain[size_t(a)].addRect(rect);
                break;
            }
            case 2: {
                const int dx = pick(-30, 30), dy = pick(-30, 30);
                outlines[size_t(a)]->Absorb(*outlines[size_t(b)], dx, dy);
                plain[size_t(a)].add(plain[size_t(b)], dx, dy);
                outlines[size_t(b)]->Reset(true);
                plain[size_t(b)] = PlainOutline();
                break;
            }
            case 3: {
                const int dx = pick(-30, 30), dy = pick(-30, 30);
                outlines[size_t(a)]->Offset(dx, dy);
                plain[size_t(a)].offset(dx, dy);
                break;
            }
            case 4: {
                const int dx = pick(-30, 30), dy = pick(-30, 30);
                outlines[size_t(a)]->Add(*outlines[size_t(b)], dx, dy);
                plain[size_t(a)].add(plain[size_t(b)], dx, dy);
                break;
            }
            default: {
                const int gap = pick(0, 10);
                const int mine = outlines[size_t(a)]->RightBound().Distance(
                    outlines[size_t(b)]->LeftBound(), -1000, gap);
                const int theirs = plain[size_t(a)].r.distance(plain[size_t(b)].l, -1000, gap);
                ASSERT_EQ(mine, theirs) << "seed " << seed << " move " << move;
            }
            }
            const PlainOutline &p = plain[size_t(a)];
            const CLayoutRects &o = *outlines[size_t(a)];
            ASSERT_EQ(o.IsEmpty(), p.empty) << "seed " << seed << " move " << move;
            ASSERT_EQ(o.LeftBound().Segments(), p.l.segs) << "seed " << seed << " move " << move;
            ASSERT_EQ(o.RightBound().Segments(), p.r.segs) << "seed " << seed << " move " << move;
            if (!p.empty) {
                ASSERT_EQ(o.Rect(), p.rect) << "seed " << seed << " move " << move;
                ASSERT_EQ(o.LeftBound().Last(), p.l.segs.back()) << "seed " << seed;
                ASSERT_EQ(o.RightBound().Last(), p.r.segs.back()) << "seed " << seed;
            }
        }
        outlines.clear();
        EXPECT_EQ(pool.InUse(), 0) << "every node went back to the pool, seed " << seed;
    }
}

TEST(LayoutRects, BranchesAbsorbedBesideALineAnswerAsPlainCopies)
{
    // A row's outline: the line down the middle of the row, then the branches beside it,
    // each a stack of boxes (touching, overlapping, apart, of equal sides), shorter or taller
    // than the line; rows nest as the levels of a tree do.
    for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
        std::mt19937 random(seed);
        auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        CBoundPool pool;
        CLayoutRects branch(&pool);
        PlainOutline plainBranch;
        for (int level = 0; level < 6; ++level) {
            CLayoutRects row(&pool);
            PlainOutline plainRow;
            const int lineTop = pick(-5, 5), lineBottom = lineTop + pick(0, 120);
            const CRect line{0, lineTop, 0, lineBottom};
            row.SetRect(line);
            plainRow.addRect(line);
            for (int child = 0; child < 3; ++child) {
                CLayoutRects stack(&pool);
                PlainOutline plainStack;
                int y = pick(lineTop - 5, lineTop + 20);
                int x = pick(-20, 20);
                for (int box = pick(1, 6); box-- > 0;) {
                    const int height = pick(1, 15);
                    x = pick(0, 3) == 0 ? x : x + pick(-6, 6);
                    const CRect rect{x, y, x + pick(0, 10), y + height};
                    stack.AddRect(rect);
                    plainStack.addRect(rect);
                    y += height - pick(0, 3) + (pick(0, 4) == 0 ? pick(1, 4) : 0);
                }
                if (child == 0 && level > 0) {
                    // the branch of the level below, beside this child's boxes
                    const int bx = pick(-10, 10), by = pick(0, 10);
                    stack.Absorb(branch, bx, by);
                    plainStack.add(plainBranch, bx, by);
                    ASSERT_EQ(stack.LeftBound().Segments(), plainStack.l.segs) << "seed " << seed;
                    ASSERT_EQ(stack.RightBound().Segments(), plainStack.r.segs) << "seed " << seed;
                }
                const int dx = pick(0, 1) ? pick(-40, -1) : pick(1, 40), dy = pick(-3, 3);
                row.Absorb(stack, dx, dy);
                plainRow.add(plainStack, dx, dy);
                ASSERT_EQ(row.LeftBound().Segments(), plainRow.l.segs) << "seed " << seed;
                ASSERT_EQ(row.RightBound().Segments(), plainRow.r.segs) << "seed " << seed;
                ASSERT_EQ(row.Rect(), plainRow.rect) << "seed " << seed;
                ASSERT_EQ(row.LeftBound().Last(), plainRow.l.segs.back()) << "seed " << seed;
                ASSERT_EQ(row.RightBound().Last(), plainRow.r.segs.back()) << "seed " << seed;
            }
            branch.Reset(true);
            branch.Absorb(row);
            plainBranch = plainRow;
            branch.AddRect({-2, lineTop - 10, 2, lineTop - 4}); // the owner's box above
            plainBranch.addRect({-2, lineTop - 10, 2, lineTop - 4});
            ASSERT_EQ(branch.LeftBound().Segments(), plainBranch.l.segs) << "seed " << seed;
            ASSERT_EQ(branch.RightBound().Segments(), plainBranch.r.segs) << "seed " << seed;
        }
        branch.Reset(true);
        EXPECT_EQ(pool.InUse(), 0) << "every node went back to the pool, seed " << seed;
    }
}

TEST(LayoutRects, ColumnsPlacedBesideABranchAnswerAsPlainCopies)
{
    // A branch's outline taking columns placed beside it, as a tree's row is gathered: each
    // column a stack of boxes (touching, overlapping, apart, some of the same sides) or one
    // box, moved to the distance the outlines ask and then by a unit or two either way, so
    // that the column's far side lies beyond all of the branch it meets, touches it, or
    // reaches one unit into it; on either side of the branch, level with it or a little off.
    // The column's near side then lies behind all of the branch's it meets, or not quite, and
    // reaches below the branch's end or not; the branch's own bounds may hold a gap, or a
    // segment of no height where its first box is a line, and so may the column, whose lower
    // part is at times one taken with an offset.
    for (std::uint32_t seed = 1; seed <= 6000; ++seed) {
        std::mt19937 random(seed);
        auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        auto stack = [&](CLayoutRects &outline, PlainOutline &plain, bool mayStartWithALine) {
            int y = pick(-3, 3), x = pick(-4, 4);
            for (int box = pick(1, 6); box-- > 0;) {
                const int height = pick(mayStartWithALine && outline.IsEmpty() ? 0 : 1, 12);
                x = pick(0, 3) == 0 ? x : x + pick(-4, 4);
                const CRect rect{x, y, x + pick(0, 6), y + height};
                outline.AddRect(rect);
                plain.addRect(rect);
                y += height - (pick(0, 4) == 0 ? pick(0, 2) : 0) +
                     (pick(0, 5) == 0 ? pick(1, 3) : 0);
            }
        };
        CBoundPool pool;
        CLayoutRects branch(&pool);
        PlainOutline plainBranch;
        stack(branch, plainBranch, pick(0, 4) == 0);
        const bool toTheRight = seed % 2 == 1;
        for (int column = pick(1, 8); column-- > 0;) {
            const std::string where =
                "seed " + std::to_string(seed) + " column " + std::to_string(column);
            CLayoutRects next(&pool);
            PlainOutline plainNext;
            const bool single = pick(0, 3) == 0;
            if (single) {
                const int top = pick(-3, 20);
                const CRect rect{0, top, pick(0, 6), top + pick(1, 25)};
                next.AddRect(rect);
                plainNext.addRect(rect);
            } else {
                stack(next, plainNext, pick(0, 4) == 0);
                if (pick(0, 2) == 0) {
                    // A column of two parts, the lower one taken below the upper one with an
                    // offset: the nodes handed over carry it in their links.
                    CLayoutRects lower(&pool);
                    PlainOutline plainLower;
                    stack(lower, plainLower, false);
                    const int lx = pick(-3, 3), ly = plainNext.rect.bottom + 3 + pick(-2, 2);
                    next.Absorb(lower, lx, ly);
                    plainNext.add(plainLower, lx, ly);
                }
            }
            const int gap = pick(0, 3);
            const int dy = pick(0, 2) == 0 ? pick(-3, 3) : 0;
            int shift = 0;
            next.Offset(0, dy);
            if (toTheRight)
                branch.Distance(next, shift, gap);
            else
                next.Distance(branch, shift, gap);
            next.Offset(0, -dy);
            const int dx = (toTheRight ? shift : -shift) + pick(-2, 1);
            if (single) {
                const CRect rect = next.Rect();
                next.Reset(true);
                branch.AbsorbRect(rect, &pool, dx, dy);
            } else {
                branch.Absorb(next, dx, dy);
            }
            plainBranch.add(plainNext, dx, dy);
            ASSERT_EQ(branch.LeftBound().Segments(), plainBranch.l.segs) << where;
            ASSERT_EQ(branch.RightBound().Segments(), plainBranch.r.segs) << where;
            ASSERT_EQ(branch.Rect(), plainBranch.rect) << where;
            ASSERT_EQ(branch.LeftBound().Last(), plainBranch.l.segs.back()) << where;
            ASSERT_EQ(branch.RightBound().Last(), plainBranch.r.segs.back()) << where;
        }
        branch.Reset(true);
        EXPECT_EQ(pool.InUse(), 0) << "every node went back to the pool, seed " << seed;
    }
}

} // namespace kvx::test::LayoutRectsTest
