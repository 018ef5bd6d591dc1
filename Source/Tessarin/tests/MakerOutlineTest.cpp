// A maker's outline kept as a rectangle: a randomized run against plain outlines (every step
// applied to both, answers and bounds compared, the rectangle made into a full outline at
// random points), rows of stretched boxes against plain ones, and the leaves of a laid-out
// tree that never make one; a maker's child array.

#include "ContourTree.h"
#include "Tessarin/Layout/LayoutArena.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/MakerChildren.h"
#include "Tessarin/Layout/MakerOutline.h"
#include "Tessarin/Layout/OutlineEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace kvx::test::MakerOutlineTest {

using nsLayout::CLayoutArena;
using nsLayout::CLayoutMaker;
using nsLayout::CLayoutRects;
using nsLayout::CMakerOutline;
using nsLayout::CRect;
using Segs = std::vector<CLayoutRects::CBoundSegment>;

/// The same outlines twice: as maker outlines and as plain outlines of the same pool, with
/// plain outlines as the scratch targets makers gather into.
struct SWorld
{
    static constexpr int count = 4;
    CLayoutArena arena;
    std::vector<std::unique_ptr<CMakerOutline>> makers;
    std::vector<std::unique_ptr<CLayoutRects>> plain;   // plain[i] answers as makers[i]
    std::vector<std::unique_ptr<CLayoutRects>> scratch; // gathered into from makers
    std::vector<std::unique_ptr<CLayoutRects>> scratchPlain;
    std::unique_ptr<CLayoutRects> backing; ///< where the maker outline 1 is made

    SWorld()
    {
        for (int i = 0; i < count; ++i) {
            makers.emplace_back();
            plain.emplace_back();
            Renew(i);
            // The last scratch outlines have pools of their own: the nodes are copied.
            const bool ownPool = i == count - 1;
            scratch.push_back(std::make_unique<CLayoutRects>(ownPool ? nullptr : &arena.Pool()));
            scratchPlain.push_back(
                std::make_unique<CLayoutRects>(ownPool ? nullptr : &arena.Pool()));
        }
    }
    ~SWorld()
    {
        scratch.clear();
        scratchPlain.clear();
        plain.clear();
        makers.clear();
        backing.reset();
    }
    /// A fresh maker outline and its twin: back to the rectangle form.
    void Renew(int i)
    {
        if (i == 1) {
            makers[1].reset();
            backing = std::make_unique<CLayoutRects>(&arena.Pool());
            makers[1] = std::make_unique<CMakerOutline>(*backing);
        } else {
            makers[size_t(i)] = std::make_unique<CMakerOutline>(arena);
        }
        plain[size_t(i)] = std::make_unique<CLayoutRects>(&arena.Pool());
    }
};

CRect randomRect(std::mt19937 &random)
{
    std::uniform_int_distribution<int> coordinate(-20, 20), size(0, 12), kind(0, 9);
    const int left = coordinate(random), top = coordinate(random);
    const int width = kind(random) == 0 ? 0 : size(random);
    const int height = kind(random) == 0 ? 0 : size(random);
    return {left, top, left + width, top + height};
}

/// A rectangle inside `outer` (a line of no width or height now and then), or anywhere.
CRect insideOrAnywhere(std::mt19937 &random, const CRect &outer)
{
    if (random() % 2 == 0 || outer.right < outer.left || outer.bottom < outer.top)
        return randomRect(random);
    std::uniform_int_distribution<int> x(outer.left, outer.right), y(outer.top, outer.bottom);
    int l = x(random), r = x(random), t = y(random), b = y(random);
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    return {l, t, r, b};
}

std::string describe(const CLayoutRects &outline)
{
    std::string text = outline.IsEmpty() ? "empty" : "rect";
    const CRect &r = outline.Rect();
    text += " " + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
            std::to_string(r.right) + "," + std::to_string(r.bottom) + " L";
    for (const auto &s : outline.LeftBound().Segments())
        text += " " + std::to_string(s.x) + ":" + std::to_string(s.top) + "-" +
                std::to_string(s.bottom);
    text += " R";
    for (const auto &s : outline.RightBound().Segments())
        text += " " + std::to_string(s.x) + ":" + std::to_string(s.top) + "-" +
                std::to_string(s.bottom);
    return text;
}

TEST(MakerOutline, AnswersAsThePlainOutlineItStandsFor)
{
    int made = 0, stillRects = 0, steps = 0;
    for (std::uint32_t seed = 1; seed <= 600; ++seed) {
        std::mt19937 random(seed);
        SWorld world;
        auto pick = [&] { return int(random() % SWorld::count); };
        for (int step = 0; step < 60; ++step) {
            const int i = pick(), j = (i + 1 + int(random() % (SWorld::count - 1))) % SWorld::count;
            CMakerOutline &a = *world.makers[size_t(i)];
            CLayoutRects &b = *world.plain[size_t(i)];
            CMakerOutline &otherA = *world.makers[size_t(j)];
            CLayoutRects &otherB = *world.plain[size_t(j)];
            const int dx = int(random() % 21) - 10, dy = int(random() % 21) - 10;
            const int gap = int(random() % 6);
            const int op = int(random() % 20);
            std::string what = "seed " + std::to_string(seed) + " step " + std::to_string(step) +
                               " op " + std::to_string(op);
            switch (op) {
            case 0: {
                const CRect r = randomRect(random);
                a.SetRect(r);
                b.SetRect(r);
                break;
            }
            case 1:
            case 2: {
                const CRect r = insideOrAnywhere(random, b.Rect());
                a.AddRect(r);
                b.AddRect(r);
                break;
            }
            case 3: {
                const CRect r = insideOrAnywhere(random, b.Rect());
                const bool left = random() % 2 == 0;
                a.AddSide(r, left);
                b.AddSide(r, left);
                break;
            }
            case 4:
                a.Offset(dx, dy);
                b.Offset(dx, dy);
                break;
            case 5: {
                const bool empty = random() % 3 != 0;
                a.Reset(empty);
                b.Reset(empty);
                break;
            }
            case 6:
                a.ReleaseSegments();
                b.ReleaseSegments();
                break;
            case 7:
                a.Absorb(otherA, dx, dy);
                b.Absorb(otherB, dx, dy);
                break;
            case 8:
                a.Add(otherA, dx, dy);
                b.Add(otherB, dx, dy);
                break;
            case 9: {
                CLayoutRects &target = *world.scratch[size_t(i)];
                CLayoutRects &targetB = *world.scratchPlain[size_t(i)];
                a.AbsorbInto(target, dx, dy);
                targetB.Absorb(b, dx, dy);
                EXPECT_EQ(describe(target), describe(targetB)) << what;
                break;
            }
            case 10: {
                CLayoutRects &target = *world.scratch[size_t(i)];
                CLayoutRects &targetB = *world.scratchPlain[size_t(i)];
                a.AddInto(target, dx, dy);
                targetB.Add(b, dx, dy);
                EXPECT_EQ(describe(target), describe(targetB)) << what;
                break;
            }
            case 11: {
                int shiftA = int(random() % 9) - 4, shiftB = shiftA;
                EXPECT_EQ(a.Distance(otherA, shiftA, gap), b.Distance(otherB, shiftB, gap)) << what;
                EXPECT_EQ(shiftA, shiftB) << what;
                break;
            }
            case 12: {
                const CLayoutRects &right = *world.scratch[size_t(j)];
                const CLayoutRects &rightB = *world.scratchPlain[size_t(j)];
                int shiftA = int(random() % 9) - 4, shiftB = shiftA;
                EXPECT_EQ(a.Distance(right, shiftA, gap), b.Distance(rightB, shiftB, gap)) << what;
                EXPECT_EQ(shiftA, shiftB) << what;
                break;
            }
            case 13: {
                const CLayoutRects &left = *world.scratch[size_t(j)];
                const CLayoutRects &leftB = *world.scratchPlain[size_t(j)];
                int shiftA = int(random() % 9) - 4, shiftB = shiftA;
                EXPECT_EQ(a.DistanceFrom(left, shiftA, gap), leftB.Distance(b, shiftB, gap))
                    << what;
                EXPECT_EQ(shiftA, shiftB) << what;
                break;
            }
            case 14:
                ++made;
                EXPECT_EQ(describe(a.Full()), describe(b)) << what;
                break;
            case 15:
                world.Renew(i);
                break;
            case 17: {
                // A line of no width down onto the top (a drop line onto a lower box).
                const CRect &r = b.Rect();
                const int span = std::max(0, int(r.right - r.left));
                const int x = int(r.left) + (span > 0 ? int(random() % unsigned(span + 1)) : 0);
                const int top = int(r.top) - 1 - int(random() % 8);
                const CRect line{x, top, x, r.top};
                a.AddRect(line);
                b.AddRect(line);
                break;
            }
            case 18: {
                // A line or a narrower piece down from the bottom (a box stretched to its row).
                const CRect &r = b.Rect();
                const int span = std::max(0, int(r.right - r.left));
                int x1 = int(r.left) + int(random() % unsigned(span + 1));
                int x2 = int(r.left) + int(random() % unsigned(span + 1));
                if (random() % 4 == 0)
                    x1 = int(r.left);
                if (random() % 4 == 0)
                    x2 = int(r.right);
                const CRect piece{std::min(x1, x2), r.bottom, std::max(x1, x2),
                                  r.bottom + 1 + int(random() % 8)};
                a.AddRect(piece);
                b.AddRect(piece);
                break;
            }
            case 19: {
                // A box of the same row beside this outline, stretched to its bottom, merged.
                const CRect r = b.Rect();
                if (b.IsEmpty() || r.top >= r.bottom)
                    break;
                const int width = int(random() % 8);
                const int apart = int(random() % 4) - 1;
                const bool onLeft = random() % 2 == 0;
                const int left = onLeft ? int(r.left) - apart - width : int(r.right) + apart;
                const int boxBottom = int(r.top) + 1 + int(random() % unsigned(r.bottom - r.top));
                const CRect box{left - dx, r.top - dy, left + width - dx, boxBottom - dy};
                otherA.SetRect(box);
                otherB.SetRect(box);
                if (boxBottom < r.bottom) {
                    const int x = box.left + int(random() % unsigned(width + 1));
                    const CRect piece{x, box.bottom, x, r.bottom - dy};
                    otherA.AddRect(piece);
                    otherB.AddRect(piece);
                }
                a.Absorb(otherA, dx, dy);
                b.Absorb(otherB, dx, dy);
                break;
            }
            default: {
                // A rectangle into a scratch outline, so that the scratch ones have shapes.
                const CRect r = randomRect(random);
                world.scratch[size_t(i)]->AddRect(r);
                world.scratchPlain[size_t(i)]->AddRect(r);
                break;
            }
            }
            const CMakerOutline &nowA = *world.makers[size_t(i)]; // renewed by op 15
            const CLayoutRects &nowB = *world.plain[size_t(i)];
            EXPECT_EQ(nowA.IsEmpty(), nowB.IsEmpty()) << what;
            EXPECT_EQ(nowA.Rect(), nowB.Rect()) << what;
            CRect ra, rb;
            EXPECT_EQ(nowA.GetRect(ra), nowB.GetRect(rb)) << what;
            EXPECT_EQ(otherA.Rect(), otherB.Rect()) << what;
            if (!nowA.IsMade())
                ++stillRects;
            // After a piece below or a level merge, an outline neither made, a rectangle nor
            // empty is a step one (a stem one is made by a piece below).
            if ((op == 18 || op == 19) && !nowA.IsMade() && !nowA.IsRect() && !nowA.IsEmpty())
                ++steps;
            if (testing::Test::HasFailure())
                return;
        }
        for (int k = 0; k < SWorld::count; ++k)
            EXPECT_EQ(describe(world.makers[size_t(k)]->Full()), describe(*world.plain[size_t(k)]))
                << "seed " << seed << " outline " << k;
    }
    EXPECT_GT(made, 0);
    EXPECT_GT(stillRects, 1000) << "the rectangle form was hardly tried";
    EXPECT_GT(steps, 60) << "the step form was hardly tried";
}

/// A row of boxes level at the top, each stretched to the row's bottom by a line, a narrower
/// piece or its full width, gathered from left to right or from right to left, as a maker
/// outline and as a plain one: a box stands at (dx, dy) before it is merged at that offset,
/// and now and then touches or overlaps the one before.
void buildRow(std::mt19937 &random, CLayoutArena &arena, CMakerOutline &row, CLayoutRects &plain)
{
    const int top = int(random() % 21) - 10, bottom = top + 1 + int(random() % 12);
    const int count = 1 + int(random() % 4);
    const bool fromLeft = random() % 2 == 0;
    int edge = int(random() % 21) - 10; // where the next box starts (or ends, from the right)
    for (int k = 0; k < count; ++k) {
        const int width = int(random() % 9);
        const int boxBottom = top + 1 + int(random() % unsigned(bottom - top));
        const int left = fromLeft ? edge : edge - width;
        const int dx = int(random() % 11) - 5, dy = int(random() % 11) - 5;
        CMakerOutline box(arena);
        CLayoutRects boxPlain(&arena.Pool());
        const CRect rect{left - dx, top - dy, left + width - dx, boxBottom - dy};
        box.SetRect(rect);
        boxPlain.SetRect(rect);
        if (boxBottom < bottom) {
            // A line, a narrower piece, one from a side, or one as wide as the box.
            int x1 = rect.left + int(random() % unsigned(width + 1)), x2 = x1;
            const int kind = int(random() % 5);
            if (kind == 1)
                x2 = rect.left + int(random() % unsigned(width + 1));
            if (kind == 2 || kind == 4)
                x1 = rect.left;
            if (kind == 3 || kind == 4)
                x2 = rect.right;
            const CRect piece{std::min(x1, x2), rect.bottom, std::max(x1, x2), bottom - dy};
            box.AddRect(piece);
            boxPlain.AddRect(piece);
        }
        row.Absorb(box, dx, dy);
        plain.Absorb(boxPlain, dx, dy);
        const int apart = random() % 8 == 0 ? int(random() % 3) - 2 : 1 + int(random() % 4);
        edge = fromLeft ? left + width + apart : left - apart;
    }
}

TEST(MakerOutline, RowsOfStretchedBoxesAnswerAsTheirBounds)
{
    // Every answer of a row (most of them step outlines) against rows, rectangles, made
    // outlines and plain outlines on either side, moved around it, is the plain row's.
    int steps = 0;
    for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
        std::mt19937 random(seed);
        CLayoutArena arena;
        CMakerOutline row(arena), other(arena);
        CLayoutRects rowPlain(&arena.Pool()), otherPlain(&arena.Pool());
        buildRow(random, arena, row, rowPlain);
        if (!row.IsMade() && !row.IsRect())
            ++steps;
        if (random() % 2 == 0) {
            // Stretched again: a piece from the bottom of the sides (now and then off by one).
            const CRect &r = rowPlain.Rect();
            const int left = rowPlain.LeftBound().Last().x, right = rowPlain.RightBound().Last().x;
            const int off = random() % 4 == 0 ? int(random() % 3) - 1 : 0;
            const CRect piece{left + off, r.bottom, std::max(left + off, right),
                              r.bottom + 1 + int(random() % 5)};
            row.AddRect(piece);
            rowPlain.AddRect(piece);
        }
        const int kind = int(random() % 4);
        if (kind == 0) {
            const CRect r = randomRect(random);
            other.SetRect(r);
            otherPlain.SetRect(r);
        } else {
            buildRow(random, arena, other, otherPlain);
        }
        if (kind == 2) {
            other.Full(); // a made outline
        } else if (kind == 3) {
            const CRect r = insideOrAnywhere(random, otherPlain.Rect());
            other.AddRect(r);
            otherPlain.AddRect(r);
        }
        const std::string what = "seed " + std::to_string(seed);
        for (int probe = 0; probe < 12; ++probe) {
            const int dx = int(random() % 31) - 15, dy = int(random() % 17) - 8;
            other.Offset(dx, dy);
            otherPlain.Offset(dx, dy);
            const int gap = int(random() % 6), shift = int(random() % 9) - 4;
            int sa = shift, sb = shift, sc = shift, sd = shift;
            EXPECT_EQ(row.Distance(other, sa, gap), rowPlain.Distance(otherPlain, sb, gap));
            EXPECT_EQ(other.Distance(row, sc, gap), otherPlain.Distance(rowPlain, sd, gap));
            EXPECT_EQ(sa, sb) << what;
            EXPECT_EQ(sc, sd) << what;
            sa = sb = sc = sd = shift;
            EXPECT_EQ(row.Distance(otherPlain, sa, gap), rowPlain.Distance(otherPlain, sb, gap));
            EXPECT_EQ(row.DistanceFrom(otherPlain, sc, gap),
                      otherPlain.Distance(rowPlain, sd, gap));
            EXPECT_EQ(sa, sb) << what;
            EXPECT_EQ(sc, sd) << what;
            if (testing::Test::HasFailure())
                return;
        }
        EXPECT_EQ(row.Rect(), rowPlain.Rect()) << what;
        CLayoutRects target(&arena.Pool()), targetPlain(&arena.Pool());
        const CRect r = randomRect(random);
        target.SetRect(r);
        targetPlain.SetRect(r);
        row.AbsorbInto(target, 3, -2);
        targetPlain.Absorb(rowPlain, 3, -2);
        EXPECT_EQ(describe(target), describe(targetPlain)) << what;
        EXPECT_EQ(describe(row.Full()), describe(rowPlain)) << what;
        EXPECT_EQ(describe(other.Full()), describe(otherPlain)) << what;
        if (testing::Test::HasFailure())
            return;
    }
    EXPECT_GT(steps, 1000) << "the step form was hardly tried";
}

TEST(MakerOutline, StemAndStepFormsAreMadeAsTheirRectanglesWouldBe)
{
    // The stem and step forms are filled in with their segments when made: at the edges (a
    // line or a piece on a side of the box, a box of no height, a piece as wide as the box) the
    // segments must join or not as adding the same rectangles to a plain outline leaves them,
    // and the rectangle must be the one they unite.
    struct SCase
    {
        const char *name;
        std::vector<CRect> added; // to an empty outline in turn
        bool levelPair;           // the last two absorbed beside the first ones, as a row's
    };
    const SCase cases[] = {
        {"a drop line onto the middle", {{0, 10, 20, 30}, {5, 0, 5, 10}}, false},
        {"a drop line onto the left edge", {{0, 10, 20, 30}, {0, 0, 0, 10}}, false},
        {"a drop line onto the right edge", {{0, 10, 20, 30}, {20, 0, 20, 10}}, false},
        {"a drop line onto a box of no height", {{0, 10, 20, 10}, {5, 0, 5, 10}}, false},
        {"a drop line onto a flat box's edge", {{0, 10, 20, 10}, {0, 0, 0, 10}}, false},
        {"a narrower piece below", {{0, 0, 20, 10}, {5, 10, 15, 30}}, false},
        {"a piece flush left", {{0, 0, 20, 10}, {0, 10, 15, 30}}, false},
        {"a piece flush right", {{0, 0, 20, 10}, {5, 10, 20, 30}}, false},
        {"a line below", {{0, 0, 20, 10}, {8, 10, 8, 30}}, false},
        {"a line on the left edge", {{0, 0, 20, 10}, {0, 10, 0, 30}}, false},
        {"two stretched boxes level",
         {{0, 0, 20, 10}, {5, 10, 15, 30}, {0, 0, 10, 10}, {4, 10, 4, 30}},
         true},
        {"a stretched box beside a plain one",
         {{0, 0, 20, 10}, {5, 10, 15, 30}, {0, 0, 10, 30}, {0, 0, 10, 30}},
         true},
    };
    for (const SCase &c : cases) {
        CLayoutArena arena;
        CMakerOutline outline(arena), other(arena);
        CLayoutRects plain(&arena.Pool()), otherPlain(&arena.Pool());
        const size_t own = c.levelPair ? c.added.size() - 2 : c.added.size();
        for (size_t i = 0; i < c.added.size(); ++i) {
            CMakerOutline &to = i < own ? outline : other;
            CLayoutRects &toPlain = i < own ? plain : otherPlain;
            to.AddRect(c.added[i]);
            toPlain.AddRect(c.added[i]);
        }
        if (c.levelPair) {
            outline.Absorb(other, 40, 0);
            plain.Absorb(otherPlain, 40, 0);
        }
        ASSERT_FALSE(outline.IsMade()) << c.name;
        EXPECT_FALSE(outline.IsRect()) << c.name << ": a stem or step form";
        EXPECT_EQ(describe(outline.Full()), describe(plain)) << c.name;
    }
}

/// Counts the makers of a laid-out tree, and the childless ones whose outlines were made.
void countLeaves(const CLayoutMaker &root, int &leaves, int &madeLeaves, int &all)
{
    std::vector<const CLayoutMaker *> stack{&root};
    while (!stack.empty()) {
        const CLayoutMaker *maker = stack.back();
        stack.pop_back();
        ++all;
        if (maker->ChildCount() == 0 && !maker->Assistant()) {
            ++leaves;
            if (maker->BoxOutline().IsMade() || maker->BranchOutline().IsMade())
                ++madeLeaves;
        }
        if (maker->Assistant())
            stack.push_back(maker->Assistant());
        for (int i = 0; i < maker->ChildCount(); ++i)
            stack.push_back(maker->ChildAt(i));
    }
}

TEST(MakerOutline, LeavesOfTheDefaultTreeKeepTheirRectangles)
{
    // Top, centred and bottom alignment: a box lower than its row's top takes a drop line
    // onto it and still keeps the rectangle form.
    for (const int alignment : {1, 2, 3}) {
        // A top box over three managers with four subordinates each of four heights, in the
        // default tree style.
        CContourTree tree;
        tree.m_boxAlignment = alignment | (alignment << 2);
        CContourRecord *root = tree.Add(0, nullptr, 0, 0);
        root->m_group = true;
        CContourRecord *top = tree.Add(1, root, 1.5, 0.75);
        int id = 2;
        for (int m = 0; m < 3; ++m) {
            CContourRecord *manager = tree.Add(id++, top, 1.25 + 0.25 * m, 0.6);
            for (int s = 0; s < 4; ++s)
                tree.Add(id++, manager, 1 + 0.1 * s, 0.5 + 0.1 * s);
        }
        tree.SetStyleEverywhere(0);
        nsLayout::PrepareOutline(tree, nullptr);
        CLayoutMaker *maker = nsLayout::MakeOutline(tree, nullptr);
        ASSERT_NE(maker, nullptr);
        int leaves = 0, madeLeaves = 0, all = 0;
        countLeaves(*maker, leaves, madeLeaves, all);
        nsLayout::FreeOutline(maker);
        EXPECT_EQ(all, 17);
        EXPECT_EQ(leaves, 12);
        EXPECT_EQ(madeLeaves, 0) << "alignment " << alignment
                                 << ": a subordinate's outline is its rectangle";
    }
}

TEST(MakerOutline, BoxOverItsBranchTakesTheBranchOutline)
{
    // A box's rectangle absorbing the made outline of the branch below it takes that outline
    // over; the result is the plain outlines' segment for segment, and the branch keeps its
    // rectangle and no segments. A branch that reaches above the box's bottom, or a box of no
    // height, goes the general way.
    struct SCase
    {
        const char *what;
        CRect box;
        CRect first, second; ///< the branch outline: first set, second added
        int dx, dy;
        bool takenOver;
    };
    const SCase cases[] = {
        {"touching, the same x on the left: joined",
         {0, 0, 10, 5},
         {0, 5, 4, 9},
         {2, 9, 8, 14},
         0,
         0,
         true},
        {"touching, other x", {0, 0, 10, 5}, {2, 5, 6, 9}, {-3, 9, 12, 14}, 0, 0, true},
        {"a gap, moved", {0, 0, 10, 5}, {1, 6, 5, 9}, {0, 9, 9, 12}, 3, 2, true},
        {"moved to touch, the same x on the right",
         {0, 0, 10, 5},
         {6, 2, 10, 6},
         {0, 6, 9, 8},
         0,
         3,
         true},
        {"a first segment of no height", {0, 0, 10, 5}, {3, 5, 7, 5}, {0, 7, 9, 11}, 0, 0, true},
        {"reaching above the box's bottom",
         {0, 0, 10, 5},
         {2, 4, 6, 9},
         {0, 9, 9, 12},
         0,
         0,
         false},
        {"moved up into the box", {0, 0, 10, 5}, {2, 5, 6, 9}, {0, 9, 9, 12}, 1, -1, false},
        {"a box of no height", {0, 5, 10, 5}, {2, 5, 6, 9}, {0, 9, 9, 12}, 0, 0, false},
    };
    for (const SCase &c : cases) {
        CLayoutArena arena;
        CMakerOutline box(arena), branch(arena);
        CLayoutRects boxPlain(&arena.Pool()), branchPlain(&arena.Pool());
        box.SetRect(c.box);
        boxPlain.SetRect(c.box);
        branch.SetRect(c.first);
        branchPlain.SetRect(c.first);
        branch.AddRect(c.second);
        branchPlain.AddRect(c.second);
        ASSERT_TRUE(branch.IsMade()) << c.what;
        box.Absorb(branch, c.dx, c.dy);
        boxPlain.Absorb(branchPlain, c.dx, c.dy);
        EXPECT_EQ(branch.IsMade(), !c.takenOver) << c.what;
        EXPECT_EQ(branch.IsEmpty(), branchPlain.IsEmpty()) << c.what;
        EXPECT_EQ(branch.Rect(), branchPlain.Rect()) << c.what;
        EXPECT_EQ(box.Rect(), boxPlain.Rect()) << c.what;
        EXPECT_EQ(describe(box.Full()), describe(boxPlain)) << c.what;
        EXPECT_EQ(describe(branch.Full()), describe(branchPlain)) << c.what;
        // Both go on as the plain ones: a rectangle more, and the distance to another.
        const CRect more{-4, 3, 1, 20};
        box.AddRect(more);
        boxPlain.AddRect(more);
        EXPECT_EQ(describe(box.Full()), describe(boxPlain)) << c.what;
        int shift = 0, shiftPlain = 0;
        CLayoutRects right(&arena.Pool());
        right.SetRect({0, 0, 3, 30});
        box.Distance(right, shift, 2);
        boxPlain.Distance(right, shiftPlain, 2);
        EXPECT_EQ(shift, shiftPlain) << c.what;
    }
}

TEST(MakerOutline, ChildArraysGrowInTheArenaAndKeepTheirOrder)
{
    CLayoutArena arena;
    nsLayout::CMakerChildren children;
    EXPECT_TRUE(children.empty());
    // Stand-ins: the array only keeps the pointers.
    std::vector<CLayoutMaker *> makers;
    for (int i = 0; i < 11; ++i)
        makers.push_back(reinterpret_cast<CLayoutMaker *>(std::uintptr_t(16 * (i + 1))));
    children.reserve(2, *arena.Resource());
    for (CLayoutMaker *maker : makers)
        children.push_back(maker, *arena.Resource()); // grows past 2, 4 and 8
    ASSERT_EQ(children.size(), makers.size());
    EXPECT_TRUE(std::equal(children.begin(), children.end(), makers.begin()));
    children.erase(children.begin());
    children.erase(children.begin() + 4);
    std::vector<CLayoutMaker *> left(children.begin(), children.end());
    std::vector<CLayoutMaker *> expected(makers.begin() + 1, makers.end());
    expected.erase(expected.begin() + 4);
    EXPECT_EQ(left, expected);
    EXPECT_EQ(children.front(), makers[1]);
    EXPECT_EQ(children.back(), makers.back());
    EXPECT_EQ(*children.rbegin(), makers.back());
}

} // namespace kvx::test::MakerOutlineTest
