// Line conditions of the shared connector pieces: a column's line, a pair line, a bar and a
// stem carry the lines to several boxes, and keep a line a rule gives those boxes only where
// every box they lead to has the same. Hand-worked one-column, multi-column line and
// multi-column tree branches of three and four boxes.

#include "ContourTree.h"
#include "LayoutChecks.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/OutlineEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test::LineConditionsTest {

/// A root group over a top box of style `style` with one box per rule in `rules`.
struct SRuled
{
    CContourTree tree;
    CContourRecord *top = nullptr;
    std::vector<CContourRecord *> boxes;

    SRuled(int style, const std::vector<int> &rules)
    {
        CContourRecord *root = tree.Add(0, nullptr, 0, 0);
        root->m_group = true;
        top = tree.Add(1, root, 1.5, 0.75);
        top->m_style = style;
        top->m_lineRule = rules.front(); // the top box's own line does not count below it
        for (size_t i = 0; i < rules.size(); ++i) {
            boxes.push_back(tree.Add(10 + int(i), top, 1.25, 0.5 + 0.125 * double(i % 2)));
            boxes.back()->m_lineRule = rules[i];
        }
        tree.m_boxAlignment = 1 | (1 << 2);
        tree.ClearResults();
        nsLayout::PrepareOutline(tree, nullptr);
        nsLayout::CLayoutMaker *rootMaker = nsLayout::MakeOutline(tree, nullptr);
        nsLayout::FreeOutline(rootMaker);
    }
    /// The line of the top box's segment of `kind` for box `other` (-1 when there is none,
    /// -2 when there are several).
    int lineOf(int kind, const CContourRecord *other) const
    {
        int found = -1;
        for (const CContourSegment *segment : top->m_segments)
            if (segment->m_kind == kind && segment->m_other == other)
                found = found == -1 ? segment->m_line : -2;
        return found;
    }
    std::string checks() const
    {
        const auto failures = CLayoutChecks::Check(tree);
        return failures.empty() ? std::string() : failures.front();
    }
};

struct SCase
{
    std::vector<int> rules; ///< one per box
    std::vector<int> lines; ///< what the shared pieces keep, in the order the test reads them
};

TEST(LineConditions, AColumnsLineKeepsARuleOnlyWhereAllBoxesBelowAgree)
{
    // Right column (10) and centred column (12): the line piece of box i leads to boxes i and
    // below; the stem (and the centred column's piece across) to all three.
    const SCase cases[] = {
        {{5, 5, 5}, {5, 5, 5, 5}},
        {{5, 7, 5}, {0, 0, 5, 0}},
        {{7, 5, 5}, {0, 5, 5, 0}},
        {{5, 5, 0}, {0, 0, 0, 0}},
    };
    for (const int style : {10, 12}) {
        for (const SCase &c : cases) {
            SRuled chart(style, c.rules);
            const std::string where = "style " + std::to_string(style) + ", rules " +
                                      std::to_string(c.rules[0]) + std::to_string(c.rules[1]) +
                                      std::to_string(c.rules[2]);
            EXPECT_EQ(chart.checks(), "") << where;
            for (size_t i = 0; i < 3; ++i)
                EXPECT_EQ(chart.lineOf(2, chart.boxes[i]), c.lines[i]) << where << ", piece " << i;
            EXPECT_EQ(chart.lineOf(0, chart.top), c.lines[3]) << where << ", stem";
            if (style == 12) {
                EXPECT_EQ(chart.lineOf(3, chart.boxes[0]), c.lines[3]) << where << ", across";
            }
            // A box's own stub keeps its own line.
            for (size_t i = 0; i < 3; ++i)
                EXPECT_EQ(chart.lineOf(1, chart.boxes[i]), c.rules[i]) << where << ", stub " << i;
        }
    }
}

TEST(LineConditions, APairLineKeepsARuleOnlyWhereBothColumnsBelowAgree)
{
    // One pair (6), four boxes in two rows: the lower row's piece leads to boxes 2 and 3, the
    // upper row's and the stem to all four.
    const SCase cases[] = {
        {{5, 5, 5, 5}, {5, 5, 5}},
        {{5, 5, 5, 7}, {0, 0, 0}},
        {{7, 5, 5, 5}, {0, 5, 0}},
        {{5, 7, 5, 5}, {0, 5, 0}},
    };
    for (const SCase &c : cases) {
        SRuled chart(6, c.rules);
        const std::string where = "rules " + std::to_string(c.rules[0]) +
                                  std::to_string(c.rules[1]) + std::to_string(c.rules[2]) +
                                  std::to_string(c.rules[3]);
        EXPECT_EQ(chart.checks(), "") << where;
        EXPECT_EQ(chart.lineOf(2, chart.boxes[0]), c.lines[0]) << where << ", upper row";
        EXPECT_EQ(chart.lineOf(2, chart.boxes[2]), c.lines[1]) << where << ", lower row";
        EXPECT_EQ(chart.lineOf(0, chart.top), c.lines[2]) << where << ", stem";
    }
}

TEST(LineConditions, TwoPairsBarsAndStemKeepARuleOnlyWhereBothSidesAgree)
{
    // Two pairs in one row (8): each pair's line and bar lead to its two boxes; the stem
    // takes the left bar's line and keeps it where the right bar's matches.
    const SCase cases[] = {
        {{5, 5, 5, 5}, {5, 5, 5, 5, 5}},
        {{5, 5, 5, 7}, {5, 0, 5, 0, 0}},
        {{7, 5, 5, 5}, {0, 5, 0, 5, 0}},
        {{7, 7, 5, 5}, {7, 5, 7, 5, 0}},
    };
    for (const SCase &c : cases) {
        SRuled chart(8, c.rules);
        const std::string where = "rules " + std::to_string(c.rules[0]) +
                                  std::to_string(c.rules[1]) + std::to_string(c.rules[2]) +
                                  std::to_string(c.rules[3]);
        EXPECT_EQ(chart.checks(), "") << where;
        EXPECT_EQ(chart.lineOf(2, chart.boxes[0]), c.lines[0]) << where << ", first pair";
        EXPECT_EQ(chart.lineOf(2, chart.boxes[2]), c.lines[1]) << where << ", second pair";
        EXPECT_EQ(chart.lineOf(3, chart.boxes[0]), c.lines[2]) << where << ", first bar";
        EXPECT_EQ(chart.lineOf(3, chart.boxes[2]), c.lines[3]) << where << ", second bar";
        EXPECT_EQ(chart.lineOf(0, chart.top), c.lines[4]) << where << ", stem";
    }
}

TEST(LineConditions, ATrunkKeepsARuleOnlyWhereItsRowsAgree)
{
    // A two-column tree (7), four boxes in two rows: each bar piece leads to its box, the
    // lower row's trunk piece to boxes 2 and 3, the stem to all four.
    const SCase cases[] = {
        {{5, 5, 5, 5}, {5, 5}},
        {{5, 5, 5, 7}, {0, 0}},
        {{7, 5, 5, 5}, {5, 0}},
    };
    for (const SCase &c : cases) {
        SRuled chart(7, c.rules);
        const std::string where = "rules " + std::to_string(c.rules[0]) +
                                  std::to_string(c.rules[1]) + std::to_string(c.rules[2]) +
                                  std::to_string(c.rules[3]);
        EXPECT_EQ(chart.checks(), "") << where;
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(chart.lineOf(2, chart.boxes[i]), c.rules[i]) << where << ", bar " << i;
        EXPECT_EQ(chart.lineOf(3, chart.boxes[2]), c.lines[0]) << where << ", lower trunk";
        EXPECT_EQ(chart.lineOf(0, chart.top), c.lines[1]) << where << ", stem";
    }
}

} // namespace kvx::test::LineConditionsTest
