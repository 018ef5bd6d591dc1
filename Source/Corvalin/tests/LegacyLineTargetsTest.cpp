// Which lines of a branch an older box's line style record styles: the whole branch (link 0)
// by the layout's code, or one link through the three steps of the row layouts.

#include "Corvalin/ChartLegacy/LegacyLineTargets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test::LegacyLineTargetsTest {

using Targets = ZTX::CLegacyLineTargets;

/// The lines as "link.role" (the owner as "o.0"), in order.
std::string text(const std::vector<Targets::CLine> &lines)
{
    std::string out;
    for (const Targets::CLine &line : lines) {
        if (!out.empty())
            out += ' ';
        out += (line.link == Targets::owner ? std::string("o") : std::to_string(line.link)) +
               "." + std::to_string(line.role);
    }
    return out;
}

struct CCase
{
    int code;
    int link;
    int rowSize;
    int links;
    int firstLinkAnswer;
    const char *expected;
};

TEST(LegacyLineTargets, TheWholeBranchByLayoutCode)
{
    const CCase cases[] = {
        // Code 3 with three links: line 2 of links 0 and 1, line 3 of links 2, 1, 0, the owner.
        {3, 0, 0, 3, 0, "0.2 1.2 2.3 1.3 0.3 o.0"},
        {25, 0, 0, 1, 0, "0.2 0.3 o.0"},
        {2, 0, 0, 2, 0, "0.2 1.3 0.3 o.0"},
        {6, 0, 0, 2, 0, "0.2 0.1 1.3 0.3 o.0"},
        // Codes 0, 1 and 34 reach link 0's lines only while the branch has fewer than two.
        {0, 0, 0, 1, 0, "0.2 0.1 0.3 o.0"},
        {34, 0, 0, 2, 0, "1.3 0.3 o.0"},
        // Code 8 styles four links at most, code 15 two.
        {8, 0, 0, 6, 0, "3.3 2.3 1.3 0.3 o.0"},
        {15, 0, 0, 6, 0, "1.3 0.3 o.0"},
        {40, 0, 0, 2, 0, "1.3 0.3 o.0"},
        {2, 0, 0, 0, 0, "o.0"},
    };
    for (const CCase &c : cases)
        EXPECT_EQ(text(Targets::Lines(c.code, c.link, c.rowSize, c.links, c.firstLinkAnswer)),
                  c.expected)
            << "code " << c.code << " links " << c.links;
}

TEST(LegacyLineTargets, OneLinkThroughTheThreeSteps)
{
    const CCase cases[] = {
        // p 3, row size 1, code 2: line 1 of link 2 and line 2 of link 2.
        {2, 3, 1, 3, 0, "2.1 2.2"},
        {2, 3, 1, 2, 0, ""},
        // Code 3: line 2 of link 2 (p - h doubled), then the next link's line 2.
        {3, 2, 1, 4, 0, "1.1 2.2 3.2"},
        // Codes 7 and 9 take link p, skipped past the first.
        {7, 1, 1, 3, 0, "1.1"},
        {9, 2, 1, 3, 0, ""},
        // Code 6 skips the first two steps and the third.
        {6, 1, 1, 3, 0, ""},
        // Code 0: line 1 of link p - 1, line 2 of link p - h - 1.
        {0, 3, 1, 4, 0, "2.1 1.2"},
        // Code 15: line 3 of link p - 2h when past 1, and then of the next one.
        {15, 5, 1, 5, 0, "4.1 3.2 3.3 4.3"},
        // Code 34 counts the pair its first link heads; lines 4 and 5 in the third step.
        {34, 3, 1, 6, 1, "3.1 2.2 1.4"},
        {34, 4, 1, 6, 0, "3.1 2.2 1.4 0.5"},
        {34, 3, 1, 6, 0, "2.1 1.2 0.4"},
        // Another code: link p itself in every step that keeps it.
        {40, 1, 1, 3, 0, "1.1 1.2 1.3"},
        {12, 2, 1, 3, 0, "1.1 1.2 1.3"},
    };
    for (const CCase &c : cases)
        EXPECT_EQ(text(Targets::Lines(c.code, c.link, c.rowSize, c.links, c.firstLinkAnswer)),
                  c.expected)
            << "code " << c.code << " p " << c.link << " links " << c.links;
}

} // namespace kvx::test::LegacyLineTargetsTest
