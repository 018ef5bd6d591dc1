// Layout outlines: the distance between two made outlines against the pairs of their bounds'
// segments that overlap in height, taken one by one.

#include "LayoutRectsPrint.h"
#include "Tessarin/Layout/LayoutRects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kvx::test::LayoutRectsDistanceTest {

using nsLayout::CLayoutRects;
using nsLayout::CRect;
using Seg = CLayoutRects::CBoundSegment;

void make(CLayoutRects &outline, const std::vector<CRect> &rects)
{
    for (const CRect &rect : rects)
        outline.AddRect(rect);
}

TEST(LayoutRects, DistanceBetweenOutlinesIsTheLargestOverTheirOverlappingSegments)
{
    // Left outlines whose right bound reaches the outline's right first, in the middle,
    // last, at two heights, or only in a segment of no more than a touching height; right
    // outlines of one or more steps above, across and below them.
    const std::vector<std::vector<CRect>> lefts = {
        {{0, 0, 30, 10}, {0, 10, 20, 20}, {0, 20, 25, 30}},
        {{0, 0, 10, 10}, {0, 10, 30, 20}, {0, 20, 25, 30}},
        {{0, 0, 10, 10}, {0, 10, 20, 20}, {0, 20, 30, 30}},
        {{0, 0, 30, 10}, {0, 10, 20, 20}, {0, 20, 30, 30}},
        {{0, 0, 5, 4}, {0, 4, 30, 5}, {0, 5, 28, 30}},
        {{0, 0, 30, 30}},
    };
    const std::vector<std::vector<CRect>> rights = {
        {{40, 0, 50, 10}},
        {{40, 5, 50, 25}},
        {{40, -5, 50, 35}},
        {{40, 30, 50, 40}},
        {{40, 31, 50, 40}},
        {{45, 0, 46, 10}, {40, 10, 50, 25}},
        {{44, 2, 45, 20}, {40, 20, 50, 35}},
        {{41, 0, 42, 5}, {38, 5, 50, 12}},
        {{36, -4, 50, 2}, {44, 2, 50, 12}, {38, 12, 50, 40}},
    };
    int moves = 0;
    for (size_t l = 0; l < lefts.size(); ++l) {
        CLayoutRects left;
        make(left, lefts[l]);
        const std::vector<Seg> mine = left.RightBound().Segments();
        for (size_t r = 0; r < rights.size(); ++r) {
            CLayoutRects right;
            make(right, rights[r]);
            const std::vector<Seg> theirs = right.LeftBound().Segments();
            for (const int gap : {0, 5, 12, 25}) {
                int expected = 0;
                for (const Seg &v : mine)
                    for (const Seg &s : theirs)
                        if (v.top <= s.bottom && s.top <= v.bottom)
                            expected = std::max(expected, gap + v.x - s.x);
                const std::string what = "left " + std::to_string(l) + ", right " +
                                         std::to_string(r) + ", gap " + std::to_string(gap);
                int shift = 0;
                EXPECT_EQ(left.Distance(right, shift, gap), expected > 0) << what;
                EXPECT_EQ(shift, expected) << what;
                moves += expected > 0 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(moves, 0);
}

} // namespace kvx::test::LayoutRectsDistanceTest
