// A pair line's row whose children stand beside the line within its heights: each child's
// outlines merged on their outer side only (the side towards the line released), against the
// same outlines absorbed whole, over randomized rows (children touching or crossing the line,
// reaching above or below it, starting at its end, of no height among them), segment for
// segment, with the rectangles, the children's outlines and the pools' nodes alike.

#include "OutlineText.h"
#include "Tessarin/Layout/LayoutArena.h"
#include "Tessarin/Layout/LayoutRects.h"
#include "Tessarin/Layout/MakerOutline.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace kvx::test::PairLineBesideTest {

using nsLayout::CLayoutArena;
using nsLayout::CLayoutRects;
using nsLayout::CMakerOutline;
using nsLayout::CRect;

/// One side of a row built twice, once in each arena: a child's box outline (a rectangle, or
/// made of a few) and its branch outline (empty, or a column of rectangles below the box).
struct SChild
{
    std::unique_ptr<CMakerOutline> box[2], branch[2];
};

/// A child left (or right) of the line from..to, in the child's own x (the caller's dx moves
/// it): mostly within the line's heights and clear of the line, now and then touching or
/// crossing it, reaching above or below it, starting at its end, or of no height.
SChild makeChild(std::mt19937 &random, CLayoutArena *arenas[2], bool left, int from, int to, int dx)
{
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    // x is given as the distance from the line outwards; `inner` 0 touches it, below crosses.
    auto rect = [&](int inner, int width, int top, int bottom) {
        const int a = inner, b = inner + width;
        return left ? CRect{-b - dx, top, -a - dx, bottom} : CRect{a - dx, top, b - dx, bottom};
    };
    auto inner = [&] { return pick(0, 14) == 0 ? pick(-2, 0) : pick(1, 4); };
    SChild child;
    std::vector<CRect> boxRects, branchRects;
    int top = from + pick(0, 2) - (pick(0, 15) == 0 ? pick(1, 2) : 0);
    if (pick(0, 25) == 0)
        top = to;
    const int boxBottom = top + (pick(0, 12) == 0 ? 0 : pick(1, 5));
    boxRects.push_back(rect(inner(), pick(0, 6), top, boxBottom));
    if (pick(0, 5) == 0) // a box made of more than its rectangle
        boxRects.push_back(rect(inner(), pick(0, 6), top + pick(0, 3), boxBottom + pick(0, 2)));
    if (pick(0, 3) != 0) {
        int y = boxBottom + pick(0, 2);
        const int count = pick(1, 6);
        for (int k = 0; k < count; ++k) {
            const int height = pick(0, 8) == 0 ? 0 : pick(1, 4);
            branchRects.push_back(rect(inner(), pick(0, 8), y, y + height));
            y += height + (pick(0, 3) == 0 ? pick(1, 2) : 0);
        }
    }
    const bool madeOfOne = branchRects.size() == 1 && pick(0, 10) == 0;
    for (int side = 0; side < 2; ++side) {
        child.box[side] = std::make_unique<CMakerOutline>(*arenas[side]);
        child.branch[side] = std::make_unique<CMakerOutline>(*arenas[side]);
        child.box[side]->SetRect(boxRects[0]);
        for (size_t k = 1; k < boxRects.size(); ++k)
            child.box[side]->AddRect(boxRects[k]);
        for (size_t k = 0; k < branchRects.size(); ++k) {
            if (k == 0)
                child.branch[side]->SetRect(branchRects[k]);
            else
                child.branch[side]->AddRect(branchRects[k]);
        }
        if (madeOfOne) // made though one rectangle
            child.branch[side]->Full();
    }
    return child;
}

TEST(PairLineBeside, RandomRowsMergeOneSideAsTheWholeOutlinesMerge)
{
    std::mt19937 random(20261229);
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    int beside = 0, declined = 0, dropped = 0;
    for (int trial = 0; trial < 600; ++trial) {
        CLayoutArena whole, oneSide;
        CLayoutArena *arenas[2] = {&whole, &oneSide};
        auto rows = std::make_unique<CLayoutRects>(&whole.Pool());
        auto rowsOneSide = std::make_unique<CLayoutRects>(&oneSide.Pool());
        int y = pick(-3, 3);
        for (int rowIndex = 0; rowIndex < 8; ++rowIndex) {
            const int from = y, to = from + (pick(0, 30) == 0 ? 0 : pick(1, 30));
            const int leftDx = -pick(1, 5), rightDx = pick(1, 5);
            const bool withLeft = pick(0, 6) != 0, withRight = !withLeft || pick(0, 3) != 0;
            SChild children[2];
            if (withLeft)
                children[0] = makeChild(random, arenas, true, from, to, leftDx);
            if (withRight)
                children[1] = makeChild(random, arenas, false, from, to, rightDx);
            CLayoutRects row(&whole.Pool()), rowOneSide(&oneSide.Pool());
            row.SetRect({0, from, 0, to});
            rowOneSide.SetRect({0, from, 0, to});
            // The line maker's test: every outline of both children beside the line.
            bool allBeside = from < to;
            for (int c = 0; c < 2; ++c)
                if (children[c].box[1])
                    allBeside =
                        allBeside &&
                        children[c].box[1]->BesideLine(c ? rightDx : leftDx, from, to, c == 0) &&
                        children[c].branch[1]->BesideLine(c ? rightDx : leftDx, from, to, c == 0);
            (allBeside ? beside : declined) += 1;
            for (int c = 0; c < 2; ++c) {
                if (!children[c].box[0])
                    continue;
                const int dx = c ? rightDx : leftDx;
                for (auto *outlines : {&children[c].box, &children[c].branch}) {
                    if ((*outlines)[0]->IsEmpty())
                        continue;
                    (*outlines)[0]->AbsorbInto(row, dx, 0);
                    if (allBeside) {
                        const long before = oneSide.Pool().InUse();
                        (*outlines)[1]->AbsorbOneSideInto(rowOneSide, dx, c == 0);
                        dropped += oneSide.Pool().InUse() < before;
                    } else {
                        (*outlines)[1]->AbsorbInto(rowOneSide, dx, 0);
                    }
                    ASSERT_EQ(OutlineText(*(*outlines)[1]), OutlineText(*(*outlines)[0]));
                }
            }
            ASSERT_EQ(OutlineText(rowOneSide), OutlineText(row))
                << "trial " << trial << " row " << rowIndex << " line " << from << "-" << to
                << (allBeside ? " one side" : " whole");
            ASSERT_EQ(oneSide.Pool().InUse(), whole.Pool().InUse());
            rows->Absorb(row);
            rowsOneSide->Absorb(rowOneSide);
            ASSERT_EQ(OutlineText(*rowsOneSide), OutlineText(*rows));
            y = std::max(to, int(rows->Rect().bottom)) + pick(0, 2);
        }
    }
    // Both ways are taken often, and the released sides held nodes.
    EXPECT_GT(beside, 1500);
    EXPECT_GT(declined, 1000);
    EXPECT_GT(dropped, 1000);
}

TEST(PairLineBeside, OutlinesNotBesideTheLineAreDeclined)
{
    CLayoutArena arena;
    struct SCase
    {
        const char *what;
        CRect rect;
        bool made;
        bool left;
        bool beside;
    };
    // The line at x 0 from 10 to 40; a dx of -2 moves left outlines, and +2 right ones.
    const SCase cases[] = {
        {"left, inside", {-9, 12, 1, 30}, false, true, true},
        {"left, touching the line", {-9, 12, 2, 30}, false, true, false},
        {"right, inside", {-1, 10, 6, 40}, true, false, true},
        {"right, touching the line", {-2, 12, 6, 30}, true, false, false},
        {"above the line", {-9, 9, -1, 30}, false, true, false},
        {"below the line", {-9, 12, -1, 41}, true, true, false},
        {"starting at the line's end", {-9, 40, -1, 40}, false, true, false},
    };
    for (const SCase &c : cases) {
        CMakerOutline outline(arena);
        outline.SetRect(c.rect);
        if (c.made)
            outline.Full();
        EXPECT_EQ(outline.BesideLine(c.left ? -2 : 2, 10, 40, c.left), c.beside) << c.what;
    }
    // Made of a rectangle of no height at the line's end and one above it: the rectangle
    // reaches up, but the bounds start at the end, where the whole merge would append them.
    CMakerOutline atTheEnd(arena);
    atTheEnd.SetRect({-9, 40, -1, 40});
    atTheEnd.AddRect({-9, 12, -1, 12});
    ASSERT_TRUE(atTheEnd.IsMade());
    EXPECT_FALSE(atTheEnd.BesideLine(-2, 10, 40, true));
    CLayoutRects row(&arena.Pool());
    row.SetRect({0, 10, 0, 40});
    atTheEnd.AbsorbInto(row, -2, 0);
    EXPECT_EQ(OutlineText(row), " L (0,10-40) (-11,40-40) R (0,10-40) (-3,40-40) [-11,10,0,40]");
    CMakerOutline empty(arena);
    EXPECT_TRUE(empty.BesideLine(-2, 10, 40, true)) << "nothing to absorb";
    CMakerOutline released(arena);
    released.SetRect({-9, 12, -1, 30});
    released.ReleaseSegments();
    EXPECT_FALSE(released.BesideLine(-2, 10, 40, true)) << "a released outline";
}

} // namespace kvx::test::PairLineBesideTest
