// The final pass over the first pass's maker tree builds and lays out in one walk where every
// maker of the tree is of a class whose steps read only its branch and its owner
// (CLayoutMaker::BuildAndLayout); any other tree keeps the building walk over the whole tree
// before the laying-out walk. Each tree of the table is laid out both ways through the engine:
// the final pass over a maker tree of its own (always the two walks) and the final pass over
// the first pass's tree. Everything the engine wrote must come out the same, the invariants
// hold, and the column says whether the one walk was taken.

#include "ContourTree.h"
#include "LayoutChecks.h"
#include "Tessarin/Layout/LayoutArena.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/OutlineEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvx::test::FinalPassOneWalkTest {

/// A manager in `style` with `count` subordinates of widths growing to the right, the second
/// of them a manager of three in the same style.
std::unique_ptr<CContourTree> lopsided(int style, int count)
{
    auto tree = std::make_unique<CContourTree>();
    CContourRecord *root = tree->Add(0, nullptr, 1.5, 0.5);
    root->m_style = style;
    for (int i = 0; i < count; ++i) {
        CContourRecord *child = tree->Add(10 + i, root, 0.5 + 0.25 * i, 0.5);
        if (i == 1) {
            child->m_style = style;
            for (int j = 0; j < 3; ++j)
                tree->Add(100 + j, child, 0.75, 0.4);
        }
    }
    return tree;
}

/// As lopsided, the root's first two subordinates its assistants in the style `code`.
std::unique_ptr<CContourTree> withAssistants(int style, int code)
{
    std::unique_ptr<CContourTree> tree = lopsided(style, 6);
    tree->MakeAssistants(tree->Root(), 2, code);
    return tree;
}

/// Two managers under a group, each with a demoted group of two after its subordinates.
std::unique_ptr<CContourTree> withDemoted()
{
    auto tree = std::make_unique<CContourTree>();
    CContourRecord *root = tree->Add(0, nullptr, 0, 0);
    root->m_group = true;
    for (int branch = 1; branch <= 2; ++branch) {
        CContourRecord *top = tree->Add(branch, root, 2, 0.5);
        top->m_style = 1;
        for (int i = 0; i < 3; ++i)
            tree->Add(branch * 10 + i, top, 1 + 0.5 * i, 0.5);
        CContourRecord *group = tree->Add(branch * 10 + 5, top, 0, 0);
        group->m_group = true;
        group->m_demote = true;
        tree->Add(branch * 100, group, 1, 0.5);
        tree->Add(branch * 100 + 1, group, 1, 0.5);
    }
    return tree;
}

/// A tree whose outline is to come near a ratio of width to height, which it meets as laid
/// out (about 7.2 by 1.9 inches): the run tries no other styles and keeps its tree.
std::unique_ptr<CContourTree> withRatio()
{
    std::unique_ptr<CContourTree> tree = lopsided(1, 5);
    tree->m_ratio = 3.75;
    return tree;
}

std::unique_ptr<CContourTree> turned(int orientation)
{
    std::unique_ptr<CContourTree> tree = withAssistants(1, 53);
    tree->m_orientation = orientation;
    return tree;
}

struct SLaidOut
{
    std::vector<double> fingerprint;
    bool oneWalk = false;
};

/// The final pass alone (`overFirst` false) or over the first pass's tree.
SLaidOut layOut(CContourTree &tree, bool overFirst)
{
    tree.ClearResults();
    nsLayout::CLayoutMaker *root =
        overFirst
            ? nsLayout::MakeOutline(tree, nullptr, nsLayout::PrepareOutlineTree(tree, nullptr))
            : nsLayout::MakeOutline(tree, nullptr);
    SLaidOut answer;
    answer.oneWalk = root && root->Arena().LaidOutInOneWalk();
    nsLayout::FreeOutline(root);
    answer.fingerprint = CLayoutChecks::Fingerprint(tree);
    const std::vector<std::string> failures = CLayoutChecks::Check(tree);
    EXPECT_TRUE(failures.empty()) << failures.front();
    return answer;
}

struct SCase
{
    const char *name;
    std::function<std::unique_ptr<CContourTree>()> make;
    bool oneWalk;
};

TEST(FinalPassOneWalk, ATreeLaidOutInOneWalkEqualsTheTwoWalks)
{
    const std::vector<SCase> cases = {
        {"bar to the right", [] { return lopsided(1, 5); }, true},
        {"bar to the left", [] { return lopsided(2, 4); }, true},
        {"two rows", [] { return lopsided(4, 6); }, true},
        {"one subordinate", [] { return lopsided(1, 1); }, true},
        {"one column right", [] { return lopsided(10, 5); }, true},
        {"one column left, centred", [] { return lopsided(13, 4); }, true},
        {"outermost column", [] { return lopsided(23, 4); }, true},
        {"assistants in a column right", [] { return withAssistants(1, 53); }, true},
        {"assistants in a column left", [] { return withAssistants(4, 21); }, true},
        {"left to right", [] { return turned(1); }, true},
        {"right to left", [] { return turned(2); }, true},
        {"bottom up", [] { return turned(3); }, true},
        {"list", [] { return lopsided(14, 5); }, false},
        {"columns of lines", [] { return lopsided(6, 7); }, false},
        {"box list", [] { return lopsided(16, 5); }, false},
        {"co-managers", [] { return lopsided(20, 5); }, false},
        {"assistants on a line", [] { return withAssistants(1, 149); }, false},
        {"assistants in two columns", [] { return withAssistants(1, 85); }, false},
        {"demoted groups", [] { return withDemoted(); }, false},
        {"a ratio to reach", [] { return withRatio(); }, false},
    };
    for (const SCase &test : cases) {
        SCOPED_TRACE(test.name);
        std::unique_ptr<CContourTree> tree = test.make();
        const SLaidOut alone = layOut(*tree, false);
        const SLaidOut overFirst = layOut(*tree, true);
        EXPECT_FALSE(alone.oneWalk);
        EXPECT_EQ(overFirst.oneWalk, test.oneWalk);
        EXPECT_FALSE(alone.fingerprint.empty());
        EXPECT_EQ(overFirst.fingerprint, alone.fingerprint);
    }
}

} // namespace kvx::test::FinalPassOneWalkTest
